/*
 * Builds a menu with one checkable entry for each paste mode plus Quit, and mirrors the view
 * model's mode in the icon, tooltip and check marks. A click only calls selectMode; the display
 * follows when the change subscription runs render. The callback captures this object, so the
 * destructor unsubscribes first.
 */
#include "ui/TrayIcon.h"

#include "app/ClipmaraViewModel.h"
#include "ui/ModePresentation.h"

#include <QActionGroup>
#include <QMenu>

namespace clipmara {

namespace {

const char* modeLabel(PasteMode mode)
{
    // Indexed by the enum's value, so the order must follow PasteMode.
    static constexpr const char* labels[] = {"Disabled", "Plain Text", "Cuewise"};
    return labels[static_cast<std::size_t>(mode)];
}

}  // namespace

TrayIcon::TrayIcon(ClipmaraViewModel& viewModel, std::function<void()> quit, QObject* parent)
    : QObject(parent), viewModel(viewModel), menu(new QMenu)
{
    auto* group = new QActionGroup(menu);
    for (const PasteMode mode : PasteModes::allCases) {
        QAction* action = menu->addAction(ModePresentation::icon(mode), QString::fromLatin1(modeLabel(mode)));
        action->setCheckable(true);
        // The stored number lets render match the entry to the current mode.
        action->setData(static_cast<int>(mode));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] { this->viewModel.selectMode(mode); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Quit")), &QAction::triggered, this, std::move(quit));
    tray.setContextMenu(menu);
    subscription = viewModel.changes().subscribe([this] { render(); });
    render();
}

TrayIcon::~TrayIcon()
{
    viewModel.changes().unsubscribe(subscription);
    // setContextMenu takes no ownership, and the menu has no parent.
    delete menu;
}

void TrayIcon::render()
{
    const PasteMode mode = viewModel.mode();
    tray.setIcon(ModePresentation::icon(mode));
    tray.setToolTip(QStringLiteral("Clipmara — %1").arg(QString::fromLatin1(modeLabel(mode))));
    for (QAction* action : menu->actions())
        if (action->isCheckable())
            action->setChecked(action->data().toInt() == static_cast<int>(mode));
}

}  // namespace clipmara
