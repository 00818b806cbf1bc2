#include "ui/history/HistoryWindowController.h"

#include "app/HistoryWindowModel.h"
#include "localization/L10n.h"
#include "ports/Preferences.h"
#include "ports/SettingKeys.h"
#include "ui/history/HistoryView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <memory>

namespace clipmara {

namespace {

// Saves the frame whenever the window is hidden (closed).
class FrameKeeper final : public QObject {
public:
    FrameKeeper(QObject* parent, std::function<void()> save) : QObject(parent), save(std::move(save)) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is only observed: the base call returns false, so the window still handles its
        // own hiding.
        if (event->type() == QEvent::Hide)
            save();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> save;
};

}  // namespace

HistoryWindowController::HistoryWindowController(HistoryWindowModel& state, Preferences& settings)
    : state(state),
      settings(settings)
{ }

HistoryWindowController::~HistoryWindowController()
{
    // Null once the event loop has carried out the deleteLater() from closeWindow(); deleting null
    // does nothing.
    delete closing.data();
    if (!view)
        return;
    // A hidden window already saved its frame when it was hidden.
    if (view->isVisible())
        saveFrame();
    HistoryView* window = view;
    // Cleared before the delete, so a Hide event sent during destruction makes saveFrame() return
    // early.
    view = nullptr;
    delete window;
}

void HistoryWindowController::show()
{
    state.opening(hasVisibleWindow());
    if (!view) {
        view = new HistoryView(state);
        // A floating tool window: above ordinary windows, no taskbar entry, closable and resizable.
        view->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
            Qt::WindowCloseButtonHint);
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
    // Closing a visible window sends Hide, which saves the frame through view; clearing the
    // pointer first would lose it.
    view->close();
    view->deleteLater();
    closing = view;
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
    if (!view)
        return;
    const std::string frame = view->saveGeometry().toStdString();
    if (settings.bytes(SettingKeys::historyWindowFrame) != frame)
        settings.setBytes(SettingKeys::historyWindowFrame, frame);
}

void HistoryWindowController::restoreFrame()
{
    const QByteArray frame = QByteArray::fromStdString(settings.bytes(SettingKeys::historyWindowFrame).value_or(""));
    if (!frame.isEmpty() && view->restoreGeometry(frame))
        return;
    view->resize(HistoryView::contentWidth, HistoryView::contentHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        view->setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, view->size(), screen->availableGeometry()));
}

}  // namespace clipmara
