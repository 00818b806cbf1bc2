#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace clipmara {

// An Xvfb of the test's own, on a display number it chooses itself (-displayfd) and serving local
// clients only; it ends with the object. `arguments` go to Xvfb as well ("-extension", "XFIXES").
class PrivateXServer {
public:
    explicit PrivateXServer(const std::vector<std::string>& arguments = {});
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N" once the server accepts connections; empty when it did not start (with the reason).
    const std::string& display() const { return name; }
    const std::string& failure() const { return why; }

private:
    pid_t pid = -1;
    std::string name;
    std::string why;
};

}  // namespace clipmara
