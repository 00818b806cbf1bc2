#include "platform/desktops/kde/KWinFocus.h"

#include "platform/desktops/kde/KWinScript.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace clipmara {

namespace {

// Plasma 5 names the active window activeClient, Plasma 6 activeWindow; resource names are byte
// arrays in 5 (an ArrayBuffer to the script) and strings in 6; 5.27 has no stacking order to show.
const char* const focusScript = R"(var ours = %1;
function text(value) {
    if (value === undefined || value === null) return "";
    if (typeof value === "string") return value;
    try { return String.fromCharCode.apply(null, new Uint8Array(value)); } catch (e) { return String(value); }
}
function describe(window) {
    if (!window) return "";
    return JSON.stringify({id: String(window.internalId), pid: Number(window.pid), appId: text(window.resourceClass)});
}
var active = workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
var other = null;
// Bottom to top where KWin says the stacking order; else in the order the windows came.
var order = workspace.stackingOrder || (workspace.windowList ? workspace.windowList() : workspace.clientList());
for (var i = order.length - 1; i >= 0 && !other; --i) {
    var window = order[i];
    if (window.pid !== ours && window.normalWindow && !window.minimized && window.onCurrentDesktop !== false)
        other = window;
}
%REPORT%(describe(active), describe(other));
)";

}  // namespace

std::unique_ptr<KWinFocus> KWinFocus::connect(const QString& scriptFolder, std::int64_t ownPid)
{
    auto question =
        KWinScript::create(scriptFolder, QStringLiteral("focus"), QString::fromLatin1(focusScript).arg(ownPid));
    if (!question)
        return nullptr;
    return std::unique_ptr<KWinFocus>(new KWinFocus(std::move(question)));
}

KWinFocus::KWinFocus(std::unique_ptr<KWinScript> script) : script(std::move(script)) { }

KWinFocus::~KWinFocus() = default;

std::optional<FocusedWindow> KWinFocus::described(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject window = document.object();
    const QString id = window.value(QLatin1String("id")).toString();
    if (id.isEmpty())
        return std::nullopt;
    return FocusedWindow{id.toStdString(), window.value(QLatin1String("pid")).toInteger(0),
        window.value(QLatin1String("appId")).toString().toStdString()};
}

std::optional<FocusedWindow> KWinFocus::focused()
{
    const auto reported = script->run();
    if (!reported || reported->size() != 2)
        return std::nullopt;
    return described((*reported)[0]);
}

std::optional<FocusedWindow> KWinFocus::userWindow(std::int64_t ownPid)
{
    const auto reported = script->run();
    if (!reported || reported->size() != 2)
        return std::nullopt;
    auto active = described((*reported)[0]);
    if (!active || active->pid != ownPid)
        return active;
    return described((*reported)[1]);
}

}  // namespace clipmara
