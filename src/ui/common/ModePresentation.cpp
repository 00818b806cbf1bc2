#include "ui/common/ModePresentation.h"

#include "ui/common/SymbolIcons.h"

#include <array>

namespace clipmara::ModePresentation {

namespace {

struct Presentation {
    const char* icon;
    QRgb color;
};

// In the order of PasteMode; the colours are the desktop-neutral forms of gray, blue and teal.
constexpr std::array<Presentation, 3> presentations{{
    {"clipboard", 0xff8e8e93},
    {"list.clipboard", 0xff0a84ff},
    {"sparkles", 0xff30b0c7},
}};

const Presentation& of(PasteMode mode)
{
    return presentations[static_cast<std::size_t>(mode)];
}

}  // namespace

QString iconName(PasteMode mode)
{
    return QString::fromLatin1(of(mode).icon);
}

QColor color(PasteMode mode)
{
    return QColor::fromRgba(of(mode).color);
}

QIcon icon(PasteMode mode)
{
    return SymbolIcons::icon(iconName(mode), color(mode));
}

}  // namespace clipmara::ModePresentation
