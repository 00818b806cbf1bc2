#include "ui/menu/TrayMenu.h"

#include "app/MenuModel.h"
#include "ui/common/ModePresentation.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/SymbolIcons.h"
#include "ui/dialogs/Dialogs.h"

#include <QActionGroup>

namespace clipmara {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Passes the length explicitly, since a string_view need not be null-terminated.
QString raw(std::string_view value)
{
    return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

// A section caption: an inert item with the same height and insets as the others (a section
// header would sit flush on the menu's edge), in a smaller, bold type.
QAction* addCaption(QMenu& menu)
{
    // Added without text, as render() supplies it; being disabled, it cannot be chosen.
    QAction* caption = menu.addAction(QString());
    caption->setEnabled(false);
    QFont font = menu.font();
    font.setBold(true);
    // A font set in pixels reports a point size of -1, which must not be scaled. A 10 point font
    // becomes 8.5 points.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    caption->setFont(font);
    return caption;
}

}  // namespace

TrayMenu::TrayMenu(MenuModel& model, QWidget* parent) : QMenu(parent), model(model)
{
    const QColor primary = SemanticColors::primary(palette());
    // The preferences and the history row say what they do on hovering.
    setToolTipsVisible(true);
    modeCaption = addCaption(*this);
    auto* modes = new QActionGroup(this);
    for (const PasteMode mode : PasteModes::allCases) {
        QAction* action = addAction(ModePresentation::icon(mode), QString());
        action->setCheckable(true);
        modes->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] { this->model.selectMode(mode); });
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
    connect(launchAtLogin, &QAction::triggered, this, [this](bool on) { this->model.setLaunchAtLogin(on); });
    copyBack = addAction(SymbolIcons::icon(QStringLiteral("arrow.up.to.line"), primary), QString());
    copyBack->setCheckable(true);
    connect(copyBack, &QAction::triggered, this, [this](bool on) { this->model.setCopyBackMovesEntry(on); });
    expiryMenu = addMenu(SymbolIcons::icon(QStringLiteral("hourglass"), primary), QString());
    expiryMenu->setToolTipsVisible(true);
    connect(expiryMenu, &QMenu::triggered, this,
        [this](QAction* action) { this->model.setExpiryDays(action->data().toInt()); });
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
    for (const MenuModel::CommandRow& row : MenuModel::commandRows) {
        QAction* action = addAction(SymbolIcons::icon(raw(row.symbol), primary), QString());
        connect(action, &QAction::triggered, this, [this, command = row.command] { this->model.run(command); });
        commandActions.emplace_back(action, row.command);
    }
    subscription = model.changes().subscribe([this] { render(); });
    render();
}

TrayMenu::~TrayMenu()
{
    // The callback captures this menu, so it has to be cancelled while the model is still alive.
    model.changes().unsubscribe(subscription);
}

void TrayMenu::render()
{
    modeCaption->setText(text(model.modeCaption()));
    for (std::size_t i = 0; i < modeActions.size(); ++i) {
        const PasteMode mode = PasteModes::allCases[i];
        modeActions[i]->setText(text(MenuModel::modeName(mode)));
        modeActions[i]->setChecked(mode == model.mode());
    }
    recentCaption->setText(text(model.recentCaption()));
    const auto& last = model.lastConversion();
    // A menu item is one line; '&' would turn into a mnemonic.
    QString shown =
        last ? text(*last).simplified().replace(QLatin1Char('&'), QStringLiteral("&&")) : text(model.waitingText());
    preview->setText(shown);
    // The done-mark only once something was carried out; a copy only recognised shows sparkles.
    preview->setIcon(!last ? SymbolIcons::icon(QStringLiteral("clock"), SemanticColors::secondary(palette()))
            : model.lastConversionDone()
            ? SymbolIcons::icon(QStringLiteral("checkmark.circle.fill"), SemanticColors::green())
            : SymbolIcons::icon(QStringLiteral("sparkles"), SemanticColors::secondary(palette())));
    nonText->setText(text(model.nonTextText()));
    nonText->setVisible(model.lastCopyWasNonText());
    launchAtLogin->setText(text(model.launchAtLoginLabel()));
    launchAtLogin->setChecked(model.launchAtLogin());
    launchAtLogin->setEnabled(model.canLaunchAtLogin());
    launchAtLogin->setToolTip(text(model.launchAtLoginHint()));
    copyBack->setText(text(model.copyBackLabel()));
    copyBack->setToolTip(text(model.copyBackHint()));
    copyBack->setChecked(model.copyBackMovesEntry());
    renderExpiry();
    recentCaption->setToolTip(text(model.historyAbout()));
    languageMenu->setTitle(text(model.languageLabel()));
    const Language preferred = model.preferredLanguage();
    for (std::size_t i = 0; i < languageActions.size(); ++i) {
        const Language language = Language::allCases()[i];
        languageActions[i]->setText(text(language.displayName()));
        languageActions[i]->setChecked(language == preferred);
    }
    for (const auto& [action, command] : commandActions)
        action->setText(text(model.commandLabel(command)));
    commandActions.front().first->setToolTip(text(model.historyAbout()));
    // After a tab the menu shows the keys in its shortcut column.
    if (const std::string keys = model.historyShortcut(); !keys.empty()) {
        QAction* history = commandActions.front().first;
        history->setText(history->text() + QLatin1Char('\t') + text(keys));
    }
}

void TrayMenu::renderExpiry()
{
    expiryMenu->setTitle(text(model.expiryLabel()));
    expiryMenu->menuAction()->setToolTip(text(model.expiryHint()));
    expiryMenu->clear();
    auto* choices = new QActionGroup(expiryMenu);
    const int stored = model.expiryDays();
    for (const int days : model.expiryChoices()) {
        QAction* action = expiryMenu->addAction(text(MenuModel::expiryChoiceName(days)));
        action->setCheckable(true);
        action->setChecked(days == stored);
        action->setData(days);
        choices->addAction(action);
    }
}

void TrayMenu::chooseLanguage(QAction* action)
{
    const Language language =
        Language::fromRawValue(action->data().toString().toStdString()).value_or(Language::automatic);
    if (model.chooseLanguage(language))
        Dialogs::openRestartAlert(nullptr, [this] { model.restart(); });
}

}  // namespace clipmara
