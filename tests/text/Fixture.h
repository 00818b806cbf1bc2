#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace clipmara::test {

// A file of tests/fixtures as it is, or empty when it is missing.
inline std::string fixture(const std::string& name)
{
    std::ifstream file(std::filesystem::path(CLIPMARA_FIXTURES) / name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace clipmara::test
