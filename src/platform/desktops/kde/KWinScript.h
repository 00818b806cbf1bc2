#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace clipmara {

// A question put to KWin as a script, on a Plasma Wayland session where KWin tells clients little
// itself but runs scripts it is handed over its scripting interface: each run loads the script,
// runs it and unloads it, and the script reports its answer back over the session bus. The report
// arrives on a connection of our own served by a thread of its own, so the asking thread simply
// waits (briefly) and no event loop runs inside another. Reports from anyone but KWin are ignored.
class KWinScript {
public:
    // `body` is the script's text, with %REPORT% where the call goes that reports its arguments
    // (strings) back: "%REPORT%(String(workspace.cursorPos.x));". Null when KWin's scripting
    // interface is not on the session bus, or the script cannot be written into the folder.
    static std::unique_ptr<KWinScript> create(const QString& folder, const QString& purpose, const QString& body);
    ~KWinScript();
    KWinScript(const KWinScript&) = delete;
    KWinScript& operator=(const KWinScript&) = delete;

    // Runs the script once; what it reported, or nothing when KWin does not answer within a bound
    // short enough not to be noticed.
    std::optional<QStringList> run() const;

    class Receiver;

private:
    KWinScript() = default;

    std::unique_ptr<Receiver> receiver;
    QString scriptFile;
    QString pluginName;
};

}  // namespace clipmara
