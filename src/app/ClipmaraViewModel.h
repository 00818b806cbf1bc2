#pragma once

#include "app/ActionPanel.h"
#include "app/ClipboardMonitor.h"
#include "app/HistoryExpiry.h"
#include "base/PasteMode.h"
#include "base/ChangeNotifier.h"
#include "base/Lifetime.h"
#include "base/Uuid.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {

class Clipboard;
class ClipboardWriter;
class CopyBackNote;
class DetectorRegistry;
class HistoryStore;
class LoginItem;
class Notifier;
class Pointer;
class Preferences;
class Scheduler;

// The application's state and its main loop: reacts to every copy the monitor reports, according
// to the mode, and publishes what the menu shows. Observers are told after every change of an
// observable value (mode, lastConversionPreview, isProcessing, lastCopyWasNonText, launchAtLogin).
class ClipmaraViewModel {
public:
    // The desktop services the view model works through; all outlive it.
    struct Services {
        Clipboard& clipboard;
        ClipboardWriter& writer;  // every write, the rewrite of plain-text mode included
        Scheduler& scheduler;
        const Pointer& pointer;
        Preferences& preferences;
        LoginItem& loginItem;
        std::ostream& output;  // the failure line of the login item
        Notifier& notifier;  // an action that could not be carried out
    };

    static constexpr std::size_t recognisedPreviewLength = 40;
    static constexpr std::size_t plainTextPreviewLength = 50;

    // Starts the monitor and schedules the login-item synchronisation and the history's expiry. With
    // the history window's copy-back note, a copy-back can move its entry up (copyBackMovesEntry).
    ClipmaraViewModel(Services services, const DetectorRegistry& registry, ActionPanel& panelController,
        HistoryStore& historyStore, CopyBackNote* copyBacks = nullptr);
    ClipmaraViewModel(const ClipmaraViewModel&) = delete;
    ClipmaraViewModel& operator=(const ClipmaraViewModel&) = delete;

    PasteMode mode() const { return currentMode; }
    // Only the mode; nothing else happens.
    void setMode(PasteMode mode);
    // What a mode row of the menu does: the mode, and what the clipboard holds now counts as seen.
    void selectMode(PasteMode mode);

    const std::optional<std::string>& lastConversionPreview() const { return preview; }
    // Whether something was done with it: the copy was rewritten as plain text, or an action the
    // panel offered for it was carried out. A recognised copy alone is not yet done.
    bool lastConversionDone() const { return previewDone; }
    bool isProcessing() const { return processing; }
    bool lastCopyWasNonText() const { return nonText; }

    // The programs whose copies are never handled or recorded (read afresh from the preferences).
    std::vector<std::string> ignoredApplications() const;
    // Whether this desktop's clipboard says which program copied, so that the list can be honoured.
    bool ignoredApplicationsHonoured() const;

    bool launchAtLogin() const;
    // Whether this copy may touch the login item at all (it is installed, not run from a build tree).
    bool canLaunchAtLogin() const;
    // Stores the setting and schedules updateLoginItem, also when the value is unchanged.
    void setLaunchAtLogin(bool value);

    // Whether an entry copied back from the history moves to the top instead of being recorded anew.
    bool copyBackMovesEntry() const;
    void setCopyBackMovesEntry(bool value);
    // After how many days unpinned entries are forgotten; 0: never. Setting it forgets at once.
    int historyExpiryDays() const;
    void setHistoryExpiryDays(int days);

    ClipboardMonitor& monitor() { return clipboardMonitor; }
    ChangeNotifier& changes() { return notifier; }

private:
    void handleClipboardChange(const ClipboardSnapshot& copy);
    void handleNonTextChange();
    void actionExecuted(CuewiseAction action, ActionOutcome outcome);
    void handleCuewise(const ClipboardSnapshot& copy);
    // Where the next panel goes: the user's `panelPlacement` and the pointer, where the desktop tells it.
    PanelSpot panelSpot() const;
    void handlePlainText(const ClipboardSnapshot& copy);
    // Records the copy; or, where it is an entry copied back from the history and the user wants
    // that entry moved up, moves it and returns its id.
    std::optional<Uuid> record(const ClipboardSnapshot& copy, PasteMode mode, std::optional<ContentKind> kind);
    void setProcessing(bool value);

    void updateLoginItem();
    void syncLoginItemState();
    void loginItemFailed(const std::string& description, bool afterUnregistering);
    void storeLaunchAtLogin(bool value);

    Services services;
    const DetectorRegistry& registry;
    ActionPanel& panelController;
    HistoryStore& historyStore;
    CopyBackNote* copyBacks;
    ClipboardMonitor clipboardMonitor;
    // The entry the panel shows, where a copy-back moved it rather than recording it anew.
    std::optional<Uuid> movedEntry;

    PasteMode currentMode = PasteMode::cuewise;
    std::optional<std::string> preview;
    bool previewDone = false;
    bool processing = false;
    bool nonText = false;
    ChangeNotifier notifier;
    Lifetime lifetime;
    HistoryExpiry expiry;
};

}  // namespace clipmara
