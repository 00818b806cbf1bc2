#pragma once

#include "app/MenuCommands.h"
#include "base/PasteMode.h"
#include "base/ChangeNotifier.h"
#include "localization/Language.h"
#include "localization/MenuTexts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

class ClipmaraViewModel;
class LanguageManager;

// What the menu window and the tray's context menu both show and do, in the current language. Its
// observers are told after every change of the view model or of the interface language.
class MenuModel {
public:
    enum class Command { toggleHistory, showHelp, showAbout, quit };
    struct CommandRow {
        Command command;
        std::string_view symbol;
        L10n::MenuText label;
    };
    // In menu order, which is the order of Command.
    static constexpr std::array<CommandRow, 4> commandRows{{
        {Command::toggleHistory, "clock.arrow.circlepath", L10n::MenuText::clipboardHistory},
        {Command::showHelp, "questionmark.circle", L10n::MenuText::help},
        {Command::showAbout, "info.circle", L10n::MenuText::about},
        {Command::quit, "xmark.square", L10n::MenuText::quit},
    }};

    MenuModel(ClipmaraViewModel& viewModel, LanguageManager& languages, MenuCommands commands);
    ~MenuModel();
    MenuModel(const MenuModel&) = delete;
    MenuModel& operator=(const MenuModel&) = delete;

    ChangeNotifier& changes() { return notifier; }

    PasteMode mode() const;
    bool isProcessing() const;
    std::string modeCaption() const;
    static std::string modeName(PasteMode mode);
    void selectMode(PasteMode mode);

    // The line atop a menu window shown because no tray holds the icon.
    std::string noTrayNote() const;
    std::string recentCaption() const;
    // The most recent conversion, when there was one.
    const std::optional<std::string>& lastConversion() const;
    // Whether it was carried out (the done-mark), not only recognised.
    bool lastConversionDone() const;
    std::string waitingText() const;
    bool lastCopyWasNonText() const;
    std::string nonTextText() const;

    std::string preferencesCaption() const;
    std::string launchAtLoginLabel() const;
    bool launchAtLogin() const;
    bool canLaunchAtLogin() const;
    // Why the box is greyed out; empty while it can be used.
    std::string launchAtLoginHint() const;
    void setLaunchAtLogin(bool value);

    // The programs whose copies are left out: the row's label, its note (which programs, where the
    // list is kept, which desktops honour it), and a word beside the label where this one cannot
    // (empty where it can).
    std::string ignoredApplicationsLabel() const;
    std::string ignoredApplicationsNote() const;
    std::string ignoredApplicationsUnavailable() const;
    // Whether an entry copied back from the history moves up instead of being recorded anew.
    std::string copyBackLabel() const;
    std::string copyBackHint() const;
    bool copyBackMovesEntry() const;
    void setCopyBackMovesEntry(bool value);

    // After how many days unpinned entries are forgotten (0: never), and the choices offered: the
    // usual ones, and the stored one where it is none of them.
    static constexpr std::array<int, 6> expiryDayChoices{0, 1, 7, 30, 90, 365};
    std::string expiryLabel() const;
    std::string expiryHint() const;
    int expiryDays() const;
    void setExpiryDays(int days);
    std::vector<int> expiryChoices() const;
    static std::string expiryChoiceName(int days);

    // What the history does, for the recent section and the history row.
    std::string historyAbout() const;

    std::string languageLabel() const;
    Language preferredLanguage() const;
    // Stores the language when it differs from the stored choice; true when it did, and the
    // restart alert is due.
    bool chooseLanguage(Language language);
    void restart();

    std::string commandLabel(Command command) const;
    void run(Command command) const;
    // The keys that open the history, with a word when they cannot be had; empty when there are none.
    std::string historyShortcut() const;
    bool historyShortcutAvailable() const { return commands.historyShortcutAvailable; }
    // Known not to work: shown so (else, when nobody can tell, shown plainly with the advice).
    bool historyShortcutUnavailable() const
    {
        return commands.historyShortcutKnown && !commands.historyShortcutAvailable;
    }
    const std::string& historyShortcutAdvice() const { return commands.historyShortcutAdvice; }
    // The desktop answered later about the keys.
    void setHistoryShortcut(std::string keys, bool available, std::string advice, bool known = true);

private:
    ClipmaraViewModel& viewModel;
    LanguageManager& languages;
    MenuCommands commands;
    ChangeNotifier notifier;
    std::size_t viewModelSubscription;
    std::size_t languageSubscription;
};

}  // namespace clipmara
