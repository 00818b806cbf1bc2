#include "localization/StartupTexts.h"

#include "localization/LocalizedText.h"

namespace clipmara::L10n {

namespace {

constexpr LocalizedText message{
    "🔵 Blue = Plain Text | 🩵 Teal = Cuewise | ⚫ Gray = Disabled",
    "🔵 蓝色 = 纯文本 | 🩵 青色 = Cuewise | ⚫ 灰色 = 停用",
    "🔵 青 = テキスト | 🩵 水色 = Cuewise | ⚫ 灰色 = 無効",
    "🔵 Bleu = Texte | 🩵 Cyan = Cuewise | ⚫ Gris = Désactivé",
    "🔵 Blau = Text | 🩵 Türkis = Cuewise | ⚫ Grau = Deaktiviert",
};

}  // namespace

std::string startupMessage()
{
    return std::string(message.current());
}

}  // namespace clipmara::L10n
