#include "ui/history/HistoryWindowController.h"

#include "history/HistoryStore.h"
#include "localization/L10n.h"
#include "platform/qt/SettingsPreferences.h"
#include "ui/history/HistoryView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>

#include <memory>

namespace clipmara {

namespace {

std::unique_ptr<QSettings> openSettings(const QString& file)
{
    if (file.isEmpty())
        return std::make_unique<QSettings>(SettingsPreferences::defaultFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// Saves the frame whenever the window is hidden, moved or resized by the user.
class FrameKeeper final : public QObject {
public:
    FrameKeeper(QObject* parent, std::function<void()> save) : QObject(parent), save(std::move(save)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            save();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> save;
};

}  // namespace

HistoryWindowController::HistoryWindowController(HistoryStore& store, Clipboard& clipboard, QString settingsFile)
    : store(store), clipboard(clipboard), settingsFile(std::move(settingsFile))
{
}

HistoryWindowController::~HistoryWindowController()
{
    if (!view)
        return;
    if (view->isVisible())
        saveFrame();
    HistoryView* window = view;
    view = nullptr;
    delete window;
}

void HistoryWindowController::show()
{
    // Each opening starts from the whole list: a search left from last time would hide it.
    if (!hasVisibleWindow())
        store.setSearchText("");
    if (!view) {
        view = new HistoryView(store, clipboard);
        // A floating tool window: above ordinary windows, no taskbar entry, closable and resizable.
        view->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint);
        view->setWindowTitle(QString::fromStdString(L10n::historyTitle()));
        view->installEventFilter(new FrameKeeper(view, [this] { saveFrame(); }));
        restoreFrame();
    }
    view->show();
    view->raise();
    view->activateWindow();
}

HistoryView* HistoryWindowController::window() const
{
    return view;
}

bool HistoryWindowController::hasVisibleWindow() const
{
    return view && view->isVisible();
}

void HistoryWindowController::closeWindow()
{
    if (!view)
        return;
    view->close();
    view->deleteLater();
    view = nullptr;
}

void HistoryWindowController::toggle()
{
    if (hasVisibleWindow())
        closeWindow();
    else
        show();
}

void HistoryWindowController::saveFrame()
{
    if (view)
        openSettings(settingsFile)->setValue(QString::fromLatin1(frameKey), view->saveGeometry());
}

void HistoryWindowController::restoreFrame()
{
    const QByteArray frame = openSettings(settingsFile)->value(QString::fromLatin1(frameKey)).toByteArray();
    if (!frame.isEmpty() && view->restoreGeometry(frame))
        return;
    view->resize(HistoryView::contentWidth, HistoryView::contentHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        view->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, view->size(), screen->availableGeometry()));
}

}  // namespace clipmara
