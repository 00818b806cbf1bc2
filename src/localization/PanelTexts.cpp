#include "localization/PanelTexts.h"

#include "localization/LocalizedText.h"

namespace clipmara::L10n {

namespace {

// English, Chinese, Japanese, French, German
constexpr LocalizedText closingOnWaylandText{
    "On this Wayland desktop Clipmara cannot see the keys and clicks meant for other programs: Escape, typing "
    "or a click elsewhere leave the panel as it is. It closes with its × button, or by itself five seconds after "
    "it appeared (while the pointer rests on it, five seconds after the pointer left).",
    "在此 Wayland 桌面上，Clipmara 无法得知发给其他程序的按键和点击：按 Esc、继续输入或点击别处都不会关闭面板。"
    "面板可通过其 × 按钮关闭，或在出现五秒后自动关闭（鼠标停留在面板上时，于鼠标离开五秒后关闭）。",
    "この Wayland デスクトップでは、Clipmara は他のプログラム宛てのキーやクリックを知ることができません。Esc、"
    "入力、ほかの場所のクリックではパネルは閉じません。パネルは × ボタンで閉じるか、表示から 5 秒後に自動で"
    "閉じます（ポインターがパネル上にある間は、離れてから 5 秒後）。",
    "Sur ce bureau Wayland, Clipmara ne voit pas les touches et les clics destinés aux autres programmes : Échap, "
    "la frappe ou un clic ailleurs laissent le panneau tel quel. Il se ferme avec son bouton ×, ou de lui-même "
    "cinq secondes après son apparition (si le pointeur est dessus, cinq secondes après que le pointeur l'a quitté).",
    "Auf diesem Wayland-Desktop sieht Clipmara keine Tasten und Klicks, die anderen Programmen gelten: Esc, Tippen "
    "oder ein Klick woandershin lassen das Panel stehen. Es schließt sich mit seiner ×-Schaltfläche oder von selbst "
    "fünf Sekunden nach dem Erscheinen (ruht der Zeiger darauf, fünf Sekunden nachdem er es verlassen hat).",
};
constexpr LocalizedText closingTipText{
    "Closes with × or by itself after five seconds",
    "点 × 关闭，或五秒后自动关闭",
    "× で閉じるか、5 秒後に自動で閉じます",
    "Se ferme avec × ou de lui-même après cinq secondes",
    "Schließt mit × oder von selbst nach fünf Sekunden",
};

}  // namespace

std::string panelClosingOnWayland()
{
    return std::string(closingOnWaylandText.current());
}

std::string panelClosingTip()
{
    return std::string(closingTipText.current());
}

}  // namespace clipmara::L10n
