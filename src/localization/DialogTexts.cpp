#include "localization/DialogTexts.h"
#include "localization/CurrentLanguage.h"
#include "localization/LocalizedText.h"

#include <array>
#include <span>

namespace clipmara::L10n {

namespace {

// English, Chinese, Japanese, French, German
constexpr LocalizedText helpTitleText{"Clipmara Help", "Clipmara 使用帮助", "Clipmara ヘルプ", "Aide Clipmara", "Clipmara Hilfe"};
constexpr LocalizedText helpButtonText{"Got it", "知道了", "了解", "Compris", "Verstanden"};
constexpr LocalizedText aboutOKText{"OK", "确定", "OK", "OK", "OK"};
constexpr LocalizedText restartTitleText{"Language Changed", "语言已更改", "言語が変更されました", "Langue modifiée", "Sprache geändert"};
constexpr LocalizedText restartNowText{"Restart Now", "立即重启", "今すぐ再起動", "Redémarrer", "Jetzt neustarten"};
constexpr LocalizedText restartLaterText{"Later", "稍后", "後で", "Plus tard", "Später"};
constexpr LocalizedText restartMessageText{"Please restart Clipmara for the language change to take effect.",
    "请重启 Clipmara 使语言设置生效。", "再起動して言語変更を反映してください。", "Redémarrez Clipmara pour appliquer.",
    "Starten Sie Clipmara neu."};

// A body text in its two versions, line by line; the feedback and author lines are added at the end.
struct BodyLine {
    std::string_view english;
    std::string_view chinese;
};

constexpr std::array<BodyLine, 19> helpLines{{
    {"Modes:", "模式说明："},
    {"🔵 Plain Text — Auto strip formatting, clean whitespace & CJK spacing",
        "🔵 纯文本模式 — 自动剥离复制内容的富文本格式，清理多余空白和 CJK 空格，写回剪贴板"},
    {"🩵 Cuewise  — Detect content type, pop up action panel near cursor",
        "🩵 Cuewise   — 智能识别复制内容类型，在鼠标旁弹出操作面板，一键直达"},
    {"", ""},
    {"Cuewise Detection:", "Cuewise 识别类型："},
    // Only the kinds the detectors recognise.
    {"URL / Image Link / Email / Phone / Date", "URL / 图片链接 / 邮箱 / 电话 / 日期"},
    {"Color / Math / Coordinates / Rich HTML / JSON", "颜色值 / 数学算式 / 经纬度 / 富文本 / JSON"},
    {"", ""},
    {"Tips:", "操作提示："},
    {"· Press Enter to trigger when only one action is shown", "· 面板仅一个按钮时，按 Enter 直接触发"},
    {"· Press ESC or click outside to dismiss the panel", "· 按 ESC 或点击面板外部关闭面板"},
    {"· Tray icon color reflects current mode", "· 托盘图标颜色随模式变化，一眼知状态"},
    {"", ""},
    {"History:", "历史记录："},
    {"· Click \"Clipboard History\" in the menu to open", "· 点击菜单「剪贴板历史」打开独立窗口"},
    {"· 🟢 Fulfilled  🟠 Detected  ⚪ Plain", "· 🟢 意图完成  🟠 识别未操作  ⚪ 普通复制"},
    {"· Filter by type, mode, or keyword", "· 支持按类型、模式、关键词筛选"},
    {"", ""},
    {"Privacy: All processing is local. Your data never leaves this machine.", "隐私声明：所有处理均在本地完成，数据永不上传。"},
}};

// The product runs on the Linux desktop, so its description names that desktop.
constexpr std::array<BodyLine, 6> aboutLines{{
    {"Linux smart clipboard assistant.", "Linux 智能剪贴板助手。"},
    {"Plain text purification + Cuewise intent detection + intent history.", "纯文本净化 + Cuewise 智能识别 + 意图历史回溯。"},
    {"", ""},
    {"Privacy: All processing is local. Your data never leaves this machine.", "隐私声明："},
    {"", "所有处理均在本地完成，数据永不上传。"},
    {"", ""},
}};
// The English about text has one line fewer before its closing lines.
constexpr std::size_t englishAboutLines = 5;

constexpr BodyLine feedbackLabel{"Feedback: ", "问题反馈："};
constexpr BodyLine authorLabel{"Author: ", "作者："};

std::string_view pick(const BodyLine& line, bool chinese) { return chinese ? line.chinese : line.english; }

std::string body(std::span<const BodyLine> lines, bool chinese)
{
    std::string text;
    for (const BodyLine& line : lines) {
        text += pick(line, chinese);
        text += '\n';
    }
    text += pick(feedbackLabel, chinese);
    text += feedbackAddress;
    text += '\n';
    text += pick(authorLabel, chinese);
    text += authorName;
    return text;
}

std::string current(const LocalizedText& text) { return std::string(text.current()); }

}  // namespace

std::string helpTitle() { return current(helpTitleText); }
std::string helpButton() { return current(helpButtonText); }
std::string aboutOK() { return current(aboutOKText); }
std::string languageRestartTitle() { return current(restartTitleText); }
std::string languageRestartMsg() { return current(restartMessageText); }
std::string languageRestartNow() { return current(restartNowText); }
std::string languageRestartLater() { return current(restartLaterText); }

std::string helpText()
{
    return body(helpLines, CurrentLanguage::code() == "zh-Hans");
}

std::string aboutText()
{
    const bool chinese = CurrentLanguage::code() == "zh-Hans";
    return body(std::span(aboutLines).first(chinese ? aboutLines.size() : englishAboutLines), chinese);
}

}  // namespace clipmara::L10n
