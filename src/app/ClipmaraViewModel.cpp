#include "app/ClipmaraViewModel.h"

#include "app/ClipboardWriter.h"
#include "app/IgnoredApplications.h"
#include "app/CopyBackNote.h"
#include "base/Graphemes.h"
#include "detection/DetectorRegistry.h"
#include "history/HistoryStore.h"
#include "localization/ActionFailureTexts.h"
#include "ports/LoginItem.h"
#include "ports/Notifier.h"
#include "ports/Pointer.h"
#include "ports/Preferences.h"
#include "ports/Scheduler.h"
#include "ports/SettingKeys.h"
#include "text/TextProcessor.h"

#include <ostream>

namespace clipmara {

namespace {

constexpr std::string_view loginItemFailurePrefix = "Clipmara: 开机启动设置失败 - ";

}  // namespace

ClipmaraViewModel::ClipmaraViewModel(Services services, const DetectorRegistry& registry, ActionPanel& panelController,
    HistoryStore& historyStore, CopyBackNote* copyBacks)
    : services(services),
      registry(registry),
      panelController(panelController),
      historyStore(historyStore),
      copyBacks(copyBacks),
      clipboardMonitor(services.clipboard),
      expiry(historyStore, services.scheduler, [this] { return historyExpiryDays(); })
{
    clipboardMonitor.onClipboardChange =
        lifetime.guard([this](const ClipboardSnapshot& copy) { handleClipboardChange(copy); });
    clipboardMonitor.onNonTextChange = lifetime.guard([this] { handleNonTextChange(); });
    // Copies from the programs the user left out are treated as secret ones.
    clipboardMonitor.ignores = [this](const ClipboardSnapshot& copy) {
        return copy.source && IgnoredApplications::lists(ignoredApplications(), *copy.source);
    };
    clipboardMonitor.start();
    services.scheduler.post(lifetime.guard([this] { syncLoginItemState(); }));
}

void ClipmaraViewModel::setMode(PasteMode mode)
{
    currentMode = mode;
    notifier.notify();
}

void ClipmaraViewModel::selectMode(PasteMode mode)
{
    setMode(mode);
    clipboardMonitor.markSeen(services.clipboard.changeCount());
}

void ClipmaraViewModel::handleClipboardChange(const ClipboardSnapshot& copy)
{
    // The monitor has already counted this copy, so switching the mode on later does not bring it
    // back.
    if (currentMode == PasteMode::disabled)
        return;
    // Needs no notification of its own, as setProcessing sends one right after.
    nonText = false;
    setProcessing(true);
    if (currentMode == PasteMode::cuewise)
        handleCuewise(copy);
    else
        handlePlainText(copy);
}

void ClipmaraViewModel::handleNonTextChange()
{
    if (currentMode == PasteMode::disabled)
        return;
    nonText = true;
    notifier.notify();
}

void ClipmaraViewModel::handleCuewise(const ClipboardSnapshot& copy)
{
    const std::string& text = *copy.text;
    const std::optional<std::string_view> html = copy.html ? std::optional<std::string_view>(*copy.html) : std::nullopt;
    const std::optional<DetectedContent> content = registry.detect(text, html);
    if (!content) {
        record(copy, PasteMode::cuewise, std::nullopt);
    } else {
        panelController.setOnActionExecuted(
            lifetime.guard([this](CuewiseAction action, ActionOutcome outcome) { actionExecuted(action, outcome); }));
        panelController.show(*content, panelSpot(), copy.changeCount);
        const std::string label = content->displayType();
        const std::string previewText = content->previewText();
        preview = "[" + label + "] " + std::string(Graphemes::prefix(previewText, recognisedPreviewLength));
        previewDone = false;
        notifier.notify();
        movedEntry = record(copy, PasteMode::cuewise, content->kind());
    }
    setProcessing(false);
}

std::optional<Uuid> ClipmaraViewModel::record(
    const ClipboardSnapshot& copy, PasteMode mode, std::optional<ContentKind> kind)
{
    const std::optional<Uuid> copiedBack = copyBacks ? copyBacks->take(copy.changeCount) : std::nullopt;
    // Only this change is the copy-back; the same text copied elsewhere is a copy of its own.
    if (copiedBack && copyBackMovesEntry() && historyStore.moveToTop(*copiedBack))
        return copiedBack;
    historyStore.addEntry(*copy.text, mode, kind);
    return std::nullopt;
}

PanelSpot ClipmaraViewModel::panelSpot() const
{
    const std::optional<std::string> named = services.preferences.string(SettingKeys::panelPlacement);
    const PanelAnchor chosen =
        PanelPlacement::anchorNamed(named.value_or(std::string(SettingKeys::panelPlacementDefault)))
            .value_or(PanelAnchor::pointer);
    return PanelPlacement::spotFor(chosen, services.pointer.location());
}

// An action the desktop would not carry out leaves the entry open, and the user hears why nothing happened.
void ClipmaraViewModel::actionExecuted(CuewiseAction action, ActionOutcome outcome)
{
    if (outcome == ActionOutcome::notOpened)
        services.notifier.notify(L10n::NotOpened::text(action), {});
    else {
        // A moved entry is no longer the newest unfulfilled one, if it ever was: it is marked itself.
        if (movedEntry)
            historyStore.markIntentFulfilled(*movedEntry, action.displayName());
        else
            historyStore.markLastIntentFulfilled(action.displayName());
        movedEntry.reset();
        previewDone = true;
        notifier.notify();
    }
}

void ClipmaraViewModel::handlePlainText(const ClipboardSnapshot& copy)
{
    const std::string& text = *copy.text;
    // Rewritten as text, a copy of files or of an image would lose them: it is only recorded.
    if (!copy.carriesFilesOrImage) {
        const std::string purified = TextProcessor::plainText(text);
        // Dropped when a newer copy came meanwhile; that copy is handled in its turn.
        if (const auto written = services.writer.write(purified, copy.changeCount)) {
            // The rewrite is no copy of the user's, so the monitor passes over it; every other write
            // (an action's result, a history entry copied back) is taken as a copy like any other.
            clipboardMonitor.markSeen(*written);
            preview = std::string(Graphemes::prefix(purified, plainTextPreviewLength));
            previewDone = true;
        }
    }
    setProcessing(false);
    record(copy, PasteMode::plainText, std::nullopt);
}

bool ClipmaraViewModel::copyBackMovesEntry() const
{
    return services.preferences.boolean(SettingKeys::copyBackMovesEntry)
        .value_or(SettingKeys::copyBackMovesEntryDefault);
}

void ClipmaraViewModel::setCopyBackMovesEntry(bool value)
{
    services.preferences.setBool(SettingKeys::copyBackMovesEntry, value);
    services.preferences.synchronize();
    notifier.notify();
}

int ClipmaraViewModel::historyExpiryDays() const
{
    return HistoryExpiry::daysFrom(services.preferences.string(SettingKeys::historyExpiryDays));
}

void ClipmaraViewModel::setHistoryExpiryDays(int days)
{
    services.preferences.setString(SettingKeys::historyExpiryDays, std::to_string(std::max(days, 0)));
    services.preferences.synchronize();
    notifier.notify();
    expiry.run();
}

void ClipmaraViewModel::setProcessing(bool value)
{
    processing = value;
    notifier.notify();
}

std::vector<std::string> ClipmaraViewModel::ignoredApplications() const
{
    return IgnoredApplications::load(services.preferences);
}

bool ClipmaraViewModel::ignoredApplicationsHonoured() const
{
    return services.clipboard.tellsSource();
}

bool ClipmaraViewModel::canLaunchAtLogin() const
{
    return services.loginItem.isInstalled();
}

bool ClipmaraViewModel::launchAtLogin() const
{
    return services.preferences.boolean(SettingKeys::launchAtLogin).value_or(SettingKeys::launchAtLoginDefault);
}

void ClipmaraViewModel::setLaunchAtLogin(bool value)
{
    storeLaunchAtLogin(value);
    // The posted step reads the stored value when it runs, so after two quick changes both steps
    // apply the latest one.
    services.scheduler.post(lifetime.guard([this] { updateLoginItem(); }));
}

void ClipmaraViewModel::storeLaunchAtLogin(bool value)
{
    services.preferences.setBool(SettingKeys::launchAtLogin, value);
    services.preferences.synchronize();
    notifier.notify();
}

void ClipmaraViewModel::updateLoginItem()
{
    if (!services.loginItem.isInstalled())
        return;
    if (launchAtLogin()) {
        // Registering gives its error at once, while unregistering answers through a callback.
        if (const LoginItem::Error error = services.loginItem.registerItem())
            loginItemFailed(*error, false);
        return;
    }
    services.loginItem.unregisterItem(lifetime.guard([this](const LoginItem::Error& error) {
        if (error)
            loginItemFailed(*error, true);
    }));
}

// Either way the preference ends as false. A failed registration also schedules an unregistration;
// if that fails too, the second call only stores the value and the chain ends.
void ClipmaraViewModel::loginItemFailed(const std::string& description, bool afterUnregistering)
{
    // A failed unregistration must not schedule another one: it would fail again, without end.
    if (afterUnregistering)
        storeLaunchAtLogin(false);
    else
        setLaunchAtLogin(false);
    services.output << loginItemFailurePrefix << description << std::endl;
}

void ClipmaraViewModel::syncLoginItemState()
{
    if (!services.loginItem.isInstalled())
        return;
    // The system's state wins over the stored preference, since the user may have changed it
    // outside the program. Going through the setter also posts an update that applies the same
    // state again.
    setLaunchAtLogin(services.loginItem.isEnabled());
}

}  // namespace clipmara
