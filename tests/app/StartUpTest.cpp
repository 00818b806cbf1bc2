#include "base/PasteMode.h"
#include "app/StartUp.h"
#include "detection/DetectorRegistry.h"
#include "detectors/StartupDetectors.h"

#include "ScopedLanguage.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace clipmara;

namespace {

const std::string separator = "━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━";

TEST(StartUp, WritesTheBannerAndTheRegistryHoldsTheDetectorsInOrder)
{
    const struct {
        const char* language;
        const char* message;
    } cases[] = {
        {"english", "🔵 Blue = Plain Text | 🩵 Teal = Cuewise | ⚫ Gray = Disabled"},
        {"chinese", "🔵 蓝色 = 纯文本 | 🩵 青色 = Cuewise | ⚫ 灰色 = 停用"},
        {"japanese", "🔵 青 = テキスト | 🩵 水色 = Cuewise | ⚫ 灰色 = 無効"},
        {"french", "🔵 Bleu = Texte | 🩵 Cyan = Cuewise | ⚫ Gris = Désactivé"},
        {"german", "🔵 Blau = Text | 🩵 Türkis = Cuewise | ⚫ Grau = Deaktiviert"},
    };
    for (const auto& [language, message] : cases) {
        clipmara::testing::ScopedLanguage scoped(language);
        const DetectorRegistry registry(makeStartupDetectors());
        std::ostringstream output;
        StartUp::writeBanner(output);
        EXPECT_EQ(output.str(),
            separator + "\n  ✅ Clipmara 已启动\n  📋 查看屏幕右上角菜单栏的剪贴板图标\n  " + message + "\n" + separator +
                "\n")
            << language;
        std::vector<std::string> order;
        for (const auto& detector : registry.detectors())
            order.push_back(detector->identifier());
        EXPECT_EQ(order,
            (std::vector<std::string>{
                "color", "email", "url", "imageURL", "phone", "json", "math", "geo", "datetime", "richHTML"}));
    }
}

TEST(PasteMode, RawValuesRoundTripExactly)
{
    for (const PasteMode mode : PasteModes::allCases)
        EXPECT_EQ(PasteModes::fromRawValue(PasteModes::rawValue(mode)), mode);
    EXPECT_EQ(PasteModes::rawValue(PasteMode::plainText), "plainText");
    // Raw values match byte for byte: other letter case, empty text and a trailing space all give
    // no mode.
    for (const char* wrong : {"PlainText", "plaintext", "", "cuewise ", "enabled"})
        EXPECT_FALSE(PasteModes::fromRawValue(wrong)) << wrong;
}

}  // namespace
