#include "app/MenuModel.h"

#include "app/ClipmaraViewModel.h"
#include "localization/DesktopTexts.h"
#include "localization/IgnoredApplicationsTexts.h"
#include "ports/SettingKeys.h"
#include "localization/LanguageManager.h"
#include "localization/MenuTexts.h"

#include <algorithm>

namespace clipmara {

namespace {

using L10n::MenuText;

// Evaluated at compile time, so reordering commandRows or Command alone stops the build instead of
// giving rows the wrong label in commandLabel.
constexpr bool rowsInCommandOrder()
{
    for (std::size_t i = 0; i < MenuModel::commandRows.size(); ++i)
        if (static_cast<std::size_t>(MenuModel::commandRows[i].command) != i)
            return false;
    return true;
}
static_assert(rowsInCommandOrder(), "commandRows is looked up by Command");

}  // namespace

MenuModel::MenuModel(ClipmaraViewModel& viewModel, LanguageManager& languages, MenuCommands commands)
    : viewModel(viewModel),
      languages(languages),
      commands(std::move(commands)),
      viewModelSubscription(viewModel.changes().subscribe([this] { notifier.notify(); })),
      languageSubscription(languages.changes().subscribe([this] { notifier.notify(); }))
{ }

MenuModel::~MenuModel()
{
    // Both sources must still be alive here, so they have to outlive the model.
    viewModel.changes().unsubscribe(viewModelSubscription);
    languages.changes().unsubscribe(languageSubscription);
}

PasteMode MenuModel::mode() const
{
    return viewModel.mode();
}
bool MenuModel::isProcessing() const
{
    return viewModel.isProcessing();
}
std::string MenuModel::modeCaption() const
{
    return L10n::Menu::text(MenuText::modeSelection);
}
std::string MenuModel::modeName(PasteMode mode)
{
    return L10n::Mode::text(mode);
}
void MenuModel::selectMode(PasteMode mode)
{
    viewModel.selectMode(mode);
}

std::string MenuModel::noTrayNote() const
{
    return L10n::noTrayMenuNote();
}
std::string MenuModel::recentCaption() const
{
    return L10n::Menu::text(MenuText::recentConversion);
}
const std::optional<std::string>& MenuModel::lastConversion() const
{
    return viewModel.lastConversionPreview();
}
bool MenuModel::lastConversionDone() const
{
    return viewModel.lastConversionDone();
}
std::string MenuModel::waitingText() const
{
    return L10n::Menu::text(MenuText::waitingFirstCopy);
}
bool MenuModel::lastCopyWasNonText() const
{
    return viewModel.lastCopyWasNonText();
}
std::string MenuModel::nonTextText() const
{
    return L10n::Menu::text(MenuText::lastCopyNonText);
}

std::string MenuModel::preferencesCaption() const
{
    return L10n::Menu::text(MenuText::preferences);
}
std::string MenuModel::launchAtLoginLabel() const
{
    return L10n::Menu::text(MenuText::launchAtLogin);
}
bool MenuModel::launchAtLogin() const
{
    return viewModel.launchAtLogin();
}
bool MenuModel::canLaunchAtLogin() const
{
    return viewModel.canLaunchAtLogin();
}

std::string MenuModel::launchAtLoginHint() const
{
    return viewModel.canLaunchAtLogin() ? std::string() : L10n::launchAtLoginUnavailable();
}

void MenuModel::setLaunchAtLogin(bool value)
{
    viewModel.setLaunchAtLogin(value);
}

std::string MenuModel::ignoredApplicationsLabel() const
{
    return L10n::IgnoredApplications::label();
}

std::string MenuModel::ignoredApplicationsNote() const
{
    std::string programs;
    for (const std::string& name : viewModel.ignoredApplications())
        programs += (programs.empty() ? "" : ", ") + name;
    return L10n::IgnoredApplications::note(programs, SettingKeys::ignoredApplications, commands.settingsFile);
}

std::string MenuModel::ignoredApplicationsUnavailable() const
{
    return viewModel.ignoredApplicationsHonoured() ? std::string() : L10n::IgnoredApplications::notHere();
}

std::string MenuModel::copyBackLabel() const
{
    return L10n::copyBackMovesEntryLabel();
}
std::string MenuModel::copyBackHint() const
{
    return L10n::copyBackMovesEntryHint();
}
bool MenuModel::copyBackMovesEntry() const
{
    return viewModel.copyBackMovesEntry();
}
void MenuModel::setCopyBackMovesEntry(bool value)
{
    viewModel.setCopyBackMovesEntry(value);
}

std::string MenuModel::expiryLabel() const
{
    return L10n::historyExpiryLabel();
}
std::string MenuModel::expiryHint() const
{
    return L10n::historyExpiryHint();
}
int MenuModel::expiryDays() const
{
    return viewModel.historyExpiryDays();
}
void MenuModel::setExpiryDays(int days)
{
    viewModel.setHistoryExpiryDays(days);
}
std::vector<int> MenuModel::expiryChoices() const
{
    std::vector<int> choices(expiryDayChoices.begin(), expiryDayChoices.end());
    if (const int stored = expiryDays(); std::find(choices.begin(), choices.end(), stored) == choices.end())
        choices.insert(std::upper_bound(choices.begin(), choices.end(), stored), stored);
    return choices;
}
std::string MenuModel::expiryChoiceName(int days)
{
    return L10n::historyExpiryChoice(days);
}

std::string MenuModel::historyAbout() const
{
    return L10n::historyAbout();
}

std::string MenuModel::languageLabel() const
{
    return L10n::languageLabel();
}
Language MenuModel::preferredLanguage() const
{
    return languages.preferredLanguage();
}

bool MenuModel::chooseLanguage(Language language)
{
    if (language == languages.preferredLanguage())
        return false;
    languages.setPreferredLanguage(language);
    return true;
}

void MenuModel::restart()
{
    languages.restart();
}

std::string MenuModel::commandLabel(Command command) const
{
    // at() throws std::out_of_range for a value outside Command instead of reading past the table.
    return L10n::Menu::text(commandRows.at(static_cast<std::size_t>(command)).label);
}

void MenuModel::run(Command command) const
{
    const std::array<const std::function<void()>*, 4> actions{
        &commands.toggleHistory, &commands.showHelp, &commands.showAbout, &commands.quit};
    if (const auto& action = *actions.at(static_cast<std::size_t>(command)))
        action();
}

void MenuModel::setHistoryShortcut(std::string keys, bool available, std::string advice, bool known)
{
    commands.historyShortcut = std::move(keys);
    commands.historyShortcutAvailable = available;
    commands.historyShortcutKnown = known;
    commands.historyShortcutAdvice = std::move(advice);
    notifier.notify();
}

std::string MenuModel::historyShortcut() const
{
    if (commands.historyShortcut.empty() || !historyShortcutUnavailable())
        return commands.historyShortcut;
    return commands.historyShortcut + " (" + L10n::shortcutUnavailable() + ")";
}

}  // namespace clipmara
