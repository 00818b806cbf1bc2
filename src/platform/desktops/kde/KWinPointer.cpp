#include "platform/desktops/kde/KWinPointer.h"

#include "platform/desktops/kde/KWinScript.h"
#include "platform/qt/QtPointer.h"

namespace clipmara {

std::unique_ptr<KWinPointer> KWinPointer::connect(const QString& scriptFolder)
{
    auto script = KWinScript::create(scriptFolder, QStringLiteral("pointer"),
        QStringLiteral("%REPORT%(String(workspace.cursorPos.x), String(workspace.cursorPos.y));\n"));
    if (!script)
        return nullptr;
    return std::unique_ptr<KWinPointer>(new KWinPointer(std::move(script)));
}

KWinPointer::KWinPointer(std::unique_ptr<KWinScript> script) : script(std::move(script)) { }

KWinPointer::~KWinPointer() = default;

std::optional<ScreenPoint> KWinPointer::location() const
{
    const std::optional<QStringList> reported = script->run();
    if (!reported || reported->size() != 2)
        return std::nullopt;
    bool xOk = false, yOk = false;
    const double x = (*reported)[0].toDouble(&xOk);
    const double y = (*reported)[1].toDouble(&yOk);
    if (!xOk || !yOk)
        return std::nullopt;
    return QtPointer::desktop().flip(ScreenPoint{x, y});
}

}  // namespace clipmara
