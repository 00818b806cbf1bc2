/*
 * Writes a start banner to the caller's stream: three indented lines between two rules, each line
 * flushed by its own endl.
 */
#include "app/StartUp.h"

#include "localization/StartupTexts.h"

#include <ostream>
#include <string>

namespace clipmara::StartUp {

namespace {

std::string separator()
{
    // The rule character takes several bytes in UTF-8, so it is appended as a string, not as a
    // repeated char.
    std::string line;
    for (int i = 0; i < 34; ++i)
        line += "━";
    return line;
}

}  // namespace

void writeBanner(std::ostream& output)
{
    output << separator() << std::endl;
    output << "  ✅ Clipmara 已启动" << std::endl;
    output << "  📋 查看屏幕右上角菜单栏的剪贴板图标" << std::endl;
    output << "  " << L10n::startupMessage() << std::endl;
    output << separator() << std::endl;
}

}  // namespace clipmara::StartUp
