#pragma once

#include "platform/linux/PasteKeyboard.h"

#include <QObject>
#include <QVariantMap>

namespace clipmara {

class Preferences;

// Types through the desktop portal's RemoteDesktop interface (GNOME, KDE): a session with the
// keyboard alone is made for each paste and closed after it. The first time the desktop asks the
// user once; the token it hands back (kept in the settings) starts the next session without asking.
class RemoteDesktopKeyboard final : public QObject, public PasteKeyboard {
    Q_OBJECT
public:
    // Whether the session bus has (or can start) a desktop portal.
    static bool offered();

    explicit RemoteDesktopKeyboard(Preferences& settings, QObject* parent = nullptr);

    // False once the portal has said it has no RemoteDesktop keyboard.
    bool usable() const override { return !refused; }

    void prepare(std::function<void(bool ready)> ready) override;
    bool type(PasteKeys::Chord chord) override;
    void release() override;
    std::string name() const override { return "the RemoteDesktop portal"; }

    // The options of SelectDevices: the keyboard only, kept until revoked, with the last token.
    static QVariantMap deviceOptions(const QString& handleToken, const QString& restoreToken);

private slots:
    void answered(uint response, const QVariantMap& results);

private:
    enum class Step { idle, creating, selecting, starting, started, typing };
    // Asks and listens on the request's path for the one answer.
    void request(const QString& method, const QVariantList& arguments, const QString& handleToken);
    void fail();
    void closeSession();
    void finishPreparing(bool ok);

    Preferences& settings;
    Step step = Step::idle;
    QString session;
    QString pendingPath;
    bool refused = false;
    std::function<void(bool)> whenReady;
};

}  // namespace clipmara
