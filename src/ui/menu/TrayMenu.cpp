#include "ui/menu/TrayMenu.h"

#include "app/ClipmaraViewModel.h"
#include "localization/L10n.h"
#include "localization/LanguageManager.h"
#include "ui/common/ModePresentation.h"
#include "ui/common/SymbolIcons.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/menu/LanguageChoice.h"
#include "ui/common/SemanticColors.h"

#include <QActionGroup>

namespace clipmara {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString raw(std::string_view value)
{
    return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

// A section caption: an inert item with the same height and insets as the others (a section
// header would sit flush on the menu's edge), in a smaller, bold type.
QAction* addCaption(QMenu& menu)
{
    QAction* caption = menu.addAction(QString());
    caption->setEnabled(false);
    QFont font = menu.font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    caption->setFont(font);
    return caption;
}

}  // namespace

TrayMenu::TrayMenu(ClipmaraViewModel& viewModel, MenuCommands commands, QWidget* parent)
    : QMenu(parent), viewModel(viewModel), commands(std::move(commands))
{
    const QColor primary = SemanticColors::primary(palette());
    modeCaption = addCaption(*this);
    auto* modes = new QActionGroup(this);
    for (const PasteMode mode : PasteModes::allCases) {
        QAction* action = addAction(ModePresentation::icon(mode), QString());
        action->setCheckable(true);
        modes->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] { this->viewModel.selectMode(mode); });
        modeActions.push_back(action);
    }
    addSeparator();
    recentCaption = addCaption(*this);
    preview = addAction(QString());
    preview->setEnabled(false);
    nonText = addAction(SymbolIcons::icon(QStringLiteral("info.circle"), SemanticColors::orange()), QString());
    nonText->setEnabled(false);
    addSeparator();
    launchAtLogin = addAction(SymbolIcons::icon(QStringLiteral("power"), primary), QString());
    launchAtLogin->setCheckable(true);
    connect(launchAtLogin, &QAction::triggered, this, [this](bool on) { this->viewModel.setLaunchAtLogin(on); });
    languageMenu = addMenu(SymbolIcons::icon(QStringLiteral("globe"), primary), QString());
    auto* languages = new QActionGroup(this);
    for (const Language language : Language::allCases()) {
        QAction* action = languageMenu->addAction(QString());
        action->setCheckable(true);
        action->setData(raw(language.rawValue()));
        languages->addAction(action);
        languageActions.push_back(action);
    }
    connect(languageMenu, &QMenu::triggered, this, &TrayMenu::chooseLanguage);
    addSeparator();
    const std::array<std::tuple<const char*, const char*, std::function<void()>>, 4> rows{{
        {"clock.arrow.circlepath", "clipboardHistory", this->commands.toggleHistory},
        {"questionmark.circle", "help", this->commands.showHelp},
        {"info.circle", "about", this->commands.showAbout},
        {"xmark.square", "quit", this->commands.quit},
    }};
    for (const auto& [symbol, key, command] : rows) {
        QAction* action = addAction(SymbolIcons::icon(QString::fromLatin1(symbol), primary), QString());
        connect(action, &QAction::triggered, this, [command] {
            if (command)
                command();
        });
        commandActions.emplace_back(action, key);
    }
    viewModelSubscription = viewModel.changes().subscribe([this] { render(); });
    languageSubscription = LanguageManager::shared().changes().subscribe([this] { render(); });
    render();
}

TrayMenu::~TrayMenu()
{
    viewModel.changes().unsubscribe(viewModelSubscription);
    LanguageManager::shared().changes().unsubscribe(languageSubscription);
}

void TrayMenu::render()
{
    modeCaption->setText(text(L10n::Menu::text("modeSelection")));
    for (std::size_t i = 0; i < modeActions.size(); ++i) {
        const PasteMode mode = PasteModes::allCases[i];
        modeActions[i]->setText(text(L10n::Mode::text(PasteModes::rawValue(mode))));
        modeActions[i]->setChecked(mode == viewModel.mode());
    }
    recentCaption->setText(text(L10n::Menu::text("recentConversion")));
    const auto& last = viewModel.lastConversionPreview();
    // A menu item is one line; '&' would turn into a mnemonic.
    QString shown = last ? text(*last).simplified().replace(QLatin1Char('&'), QStringLiteral("&&"))
                         : text(L10n::Menu::text("waitingFirstCopy"));
    preview->setText(shown);
    preview->setIcon(last ? SymbolIcons::icon(QStringLiteral("checkmark.circle.fill"), SemanticColors::green())
                          : SymbolIcons::icon(QStringLiteral("clock"), SemanticColors::secondary(palette())));
    nonText->setText(text(L10n::Menu::text("lastCopyNonText")));
    nonText->setVisible(viewModel.lastCopyWasNonText());
    launchAtLogin->setText(text(L10n::Menu::text("launchAtLogin")));
    launchAtLogin->setChecked(viewModel.launchAtLogin());
    launchAtLogin->setEnabled(viewModel.canLaunchAtLogin());
    launchAtLogin->setToolTip(viewModel.canLaunchAtLogin() ? QString() : text(L10n::launchAtLoginUnavailable()));
    languageMenu->setTitle(text(L10n::languageLabel()));
    const Language preferred = LanguageManager::shared().preferredLanguage();
    for (std::size_t i = 0; i < languageActions.size(); ++i) {
        const Language language = Language::allCases()[i];
        languageActions[i]->setText(text(language.displayName()));
        languageActions[i]->setChecked(language == preferred);
    }
    for (const auto& [action, key] : commandActions)
        action->setText(text(L10n::Menu::text(key)));
    // After a tab the menu shows the keys in its shortcut column.
    if (!commands.historyShortcut.empty()) {
        QString keys = text(commands.historyShortcut);
        if (!commands.historyShortcutAvailable)
            keys = QStringLiteral("%1 (%2)").arg(keys, text(L10n::shortcutUnavailable()));
        QAction* history = commandActions.front().first;
        history->setText(history->text() + QLatin1Char('\t') + keys);
    }
}

void TrayMenu::chooseLanguage(QAction* action)
{
    if (!LanguageChoice::choose(action->data().toString().toStdString()))
        return;
    Dialogs::openRestartAlert(nullptr, [] { LanguageManager::shared().restart(); });
}

}  // namespace clipmara
