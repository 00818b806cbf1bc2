#include "app/ClipboardWriter.h"
#include "app/ClipmaraViewModel.h"
#include "app/CopyBackNote.h"
#include "app/HistoryWindowModel.h"
#include "ports/SettingKeys.h"
#include "detection/DetectorRegistry.h"
#include "detectors/StartupDetectors.h"
#include "history/HistoryStore.h"
#include "localization/DetectionTexts.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryNotifier.h"
#include "fakes/MemoryPreferences.h"

#include "AppFakes.h"
#include "history/EntryTexts.h"
#include "ScopedLanguage.h"
#include "history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace clipmara;
using clipmara::testing::RecordingPanel;
using clipmara::testing::textsOf;

namespace {

class ClipmaraViewModelTest : public ::testing::Test {
protected:
    // Held for the whole test, as previews and history labels such as "Email" are made in the
    // current language.
    clipmara::testing::ScopedLanguage language{"english"};
    clipmara::testing::TemporaryDirectory directory;
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    clipmara::testing::FixedPointer pointer;
    MemoryPreferences preferences;
    clipmara::testing::ScriptedLoginItem loginItem;
    std::ostringstream output;
    MemoryNotifier notifier;
    DetectorRegistry registry{makeStartupDetectors()};
    RecordingPanel panel;
    // Labelled as the application labels them: in the language of the moment.
    HistoryStore history{HistoryLocation{directory.path / "Clipmara" / "history.json", false}, HistoryTime::now,
        [](ContentKind kind) { return L10n::Detected::text(kind); }};
    // Built from references to the members above and declared last, so it is destroyed before
    // them.
    std::unique_ptr<ClipmaraViewModel> viewModel;

    void SetUp() override
    {
        viewModel = std::make_unique<ClipmaraViewModel>(ClipmaraViewModel::Services{clipboard, writer, scheduler,
                                                            pointer, preferences, loginItem, output, notifier},
            registry, panel, history);
    }

    // Runs the scheduler too, so the copy has been handled on return. Tests that need an unhandled
    // copy, or two at once, use clipboard.copy() directly.
    void copy(std::string text, std::optional<std::string> html = std::nullopt)
    {
        clipboard.copy(std::move(text), std::move(html));
        scheduler.runPending();
    }

    // Entries are appended, so the last is the newest. The history must not be empty here: back()
    // on an empty container is undefined.
    const HistoryEntry& newest() const { return history.entries().back(); }
};

TEST_F(ClipmaraViewModelTest, StartsInCuewiseModeWithNothingToShow)
{
    EXPECT_EQ(viewModel->mode(), PasteMode::cuewise);
    EXPECT_FALSE(viewModel->lastConversionPreview());
    EXPECT_FALSE(viewModel->isProcessing());
    EXPECT_FALSE(viewModel->lastCopyWasNonText());
}

TEST_F(ClipmaraViewModelTest, TheContentPresentAtLaunchIsNotProcessed)
{
    clipboard.copy("https://example.org/present-at-launch");
    viewModel = std::make_unique<ClipmaraViewModel>(
        ClipmaraViewModel::Services{clipboard, writer, scheduler, pointer, preferences, loginItem, output, notifier},
        registry, panel, history);
    scheduler.advance(std::chrono::seconds(2));
    EXPECT_TRUE(history.entries().empty());
    EXPECT_TRUE(panel.shown.empty());
}

TEST_F(ClipmaraViewModelTest, CuewiseShowsThePanelAtThePointerPreviewsAndRecords)
{
    pointer.at = {123, 456};
    copy("someone@example.org");
    ASSERT_EQ(panel.shown.size(), 1u);
    EXPECT_EQ(panel.shown[0].content.kind(), DetectedContent::Case::email);
    EXPECT_EQ(panel.shown[0].at, (PanelSpot{PanelAnchor::pointer, {123, 456}}));
    EXPECT_EQ(viewModel->lastConversionPreview(), "[Email] someone@example.org");
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(newest().text(), "someone@example.org");
    EXPECT_EQ(newest().mode(), "cuewise");
    EXPECT_EQ(newest().detectedType(), "Email");
    EXPECT_FALSE(viewModel->isProcessing());
}

TEST_F(ClipmaraViewModelTest, ThePanelGoesWhereThePlacementSettingSaysAndNeverToAnUnknownPointer)
{
    const struct {
        std::optional<std::string> setting;
        std::optional<ScreenPoint> pointer;
        PanelSpot expected;
    } cases[] = {
        {std::nullopt, ScreenPoint{10, 20}, {PanelAnchor::pointer, {10, 20}}},
        {"pointer", ScreenPoint{10, 20}, {PanelAnchor::pointer, {10, 20}}},
        {std::nullopt, std::nullopt, {PanelAnchor::bottomRight, {}}},
        {"topRight", std::nullopt, {PanelAnchor::topRight, {}}},
        {"bottomCenter", ScreenPoint{10, 20}, {PanelAnchor::bottomCenter, {}}},
        {"bottomRight", std::nullopt, {PanelAnchor::bottomRight, {}}},
        {"topRight", ScreenPoint{10, 20}, {PanelAnchor::topRight, {}}},
        {"middle", ScreenPoint{10, 20}, {PanelAnchor::pointer, {10, 20}}},
    };
    for (const auto& c : cases) {
        if (c.setting)
            preferences.setString(SettingKeys::panelPlacement, *c.setting);
        else
            preferences.remove(SettingKeys::panelPlacement);
        pointer.at = c.pointer;
        panel.shown.clear();
        copy("someone@example.org");
        ASSERT_EQ(panel.shown.size(), 1u);
        EXPECT_EQ(panel.shown[0].at, c.expected) << c.setting.value_or("(absent)");
    }
}

TEST_F(ClipmaraViewModelTest, CuewisePreviewKeepsFortyCharactersAfterTheLabel)
{
    // 20 characters of address and 60 letters make 80. The preview keeps 40 of them, the address
    // and 20 letters, and the label is not counted in the 40.
    const std::string link = "https://example.org/" + std::string(60, 'a');
    copy(link);
    EXPECT_EQ(viewModel->lastConversionPreview(), "[URL] " + link.substr(0, 40));
}

TEST_F(ClipmaraViewModelTest, CuewiseRecordsUnrecognisedTextWithoutPanelOrPreview)
{
    copy("just some words");
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_FALSE(viewModel->lastConversionPreview());
    // The history gets every text handled in this mode; an entry without a detected type is one
    // that no detector recognised.
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(newest().mode(), "cuewise");
    EXPECT_FALSE(newest().detectedType());
}

TEST_F(ClipmaraViewModelTest, PlainTextWritesBackHidesItsWriteAndRecordsTheCopiedText)
{
    viewModel->selectMode(PasteMode::plainText);
    // Runs of spaces shrink to one, line ends are trimmed, and the four CRLF breaks become a
    // single blank line. The history keeps this raw text, not the cleaned one.
    const std::string copied = "  hello   world  \r\n\r\n\r\n\r\nnext  ";
    copy(copied);
    ASSERT_EQ(clipboard.writes().size(), 1u);
    EXPECT_EQ(clipboard.snapshot().text, "hello world\n\nnext");
    EXPECT_FALSE(clipboard.snapshot().html);
    EXPECT_EQ(viewModel->lastConversionPreview(), "hello world\n\nnext");
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(newest().text(), copied);
    EXPECT_EQ(newest().mode(), "plainText");

    scheduler.advance(std::chrono::seconds(2));  // our own write is not a copy
    EXPECT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(clipboard.writes().size(), 1u);
}

TEST_F(ClipmaraViewModelTest, PlainTextWritesBackEvenAnAlreadyPlainTextAndPreviewsFiftyCharacters)
{
    viewModel->selectMode(PasteMode::plainText);
    const std::string plain(70, 'x');
    copy(plain);
    EXPECT_EQ(clipboard.writes(), std::vector<std::string>{plain});
    // Only the preview is cut, at 50 characters and with no label; all 70 were written.
    EXPECT_EQ(viewModel->lastConversionPreview(), plain.substr(0, 50));
    EXPECT_EQ(history.entries().size(), 1u);
}

TEST_F(ClipmaraViewModelTest, PlainTextNeverOverwritesANewerCopyStillBeingRead)
{
    viewModel->selectMode(PasteMode::plainText);
    clipboard.copy("  older  ");
    ClipboardSnapshot newer;
    newer.hasContent = true;
    newer.text = "  newer  ";
    // The change counts from the moment it is announced, before its text is there. The rewrite of
    // "older" is aimed at the change before it and is dropped, which would otherwise destroy a
    // copy the user has just made.
    const std::int64_t newerChange = clipboard.announce(newer);  // its source answers slowly
    scheduler.runPending();
    EXPECT_TRUE(clipboard.writes().empty());
    EXPECT_EQ(clipboard.droppedWrites(), 1);
    EXPECT_FALSE(viewModel->lastConversionPreview());
    // The older copy is still recorded, but without a preview, as nothing was converted on the
    // clipboard.
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(newest().text(), "  older  ");

    clipboard.completeRead(newerChange);
    scheduler.runPending();
    EXPECT_EQ(clipboard.writes(), std::vector<std::string>{"newer"});
    EXPECT_EQ(viewModel->lastConversionPreview(), "newer");
    ASSERT_EQ(history.entries().size(), 2u);
    EXPECT_EQ(newest().text(), "  newer  ");
}

TEST_F(ClipmaraViewModelTest, PlainTextRecordsButNeverRewritesACopyOfFilesOrAnImage)
{
    viewModel->selectMode(PasteMode::plainText);
    // The path is offered as text, yet the copy is marked as carrying files. Writing the text back
    // would leave only the path on the clipboard.
    clipboard.copyFiles("/home/me/report.pdf");
    scheduler.runPending();
    EXPECT_TRUE(clipboard.writes().empty());
    EXPECT_FALSE(viewModel->lastConversionPreview());
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(newest().text(), "/home/me/report.pdf");
    EXPECT_EQ(newest().mode(), "plainText");
}

TEST_F(ClipmaraViewModelTest, ThePanelIsToldWhichChangeItShows)
{
    // Makes a first change that opens no panel, so the number passed along has to be that of the
    // second copy. It is the number an action's write is later aimed at.
    clipboard.copy("unrecognised words");
    copy("someone@example.org");
    ASSERT_EQ(panel.shown.size(), 1u);
    EXPECT_EQ(panel.shown[0].change, clipboard.changeCount());
}

TEST_F(ClipmaraViewModelTest, DisabledChangesNothingAtAll)
{
    viewModel->selectMode(PasteMode::disabled);
    copy("someone@example.org");
    // Covers the other kind of event too: the hint for copies without text stays off in this mode.
    clipboard.copyNonText();
    scheduler.runPending();
    EXPECT_TRUE(history.entries().empty());
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_FALSE(viewModel->lastConversionPreview());
    EXPECT_FALSE(viewModel->lastCopyWasNonText());
}

TEST_F(ClipmaraViewModelTest, SelectingAModeTakesTheCurrentClipboardAsSeenSettingItDoesNot)
{
    clipboard.copy("copied before the switch");
    // The copy above is still unhandled here, and selectMode() marks it as seen. setMode() further
    // down changes the mode alone, so the copy waiting there is handled under the new mode.
    viewModel->selectMode(PasteMode::plainText);
    scheduler.advance(std::chrono::seconds(1));
    EXPECT_TRUE(history.entries().empty());

    clipboard.copy("copied before a plain set");
    viewModel->setMode(PasteMode::cuewise);
    scheduler.advance(std::chrono::seconds(1));
    EXPECT_EQ(history.entries().size(), 1u);
}

TEST_F(ClipmaraViewModelTest, ACopyWithoutTextRaisesTheHintUntilTheNextTextCopy)
{
    clipboard.copyNonText();
    scheduler.runPending();
    EXPECT_TRUE(viewModel->lastCopyWasNonText());
    EXPECT_TRUE(history.entries().empty());
    copy("text again");
    EXPECT_FALSE(viewModel->lastCopyWasNonText());
}

TEST_F(ClipmaraViewModelTest, SecretCopiesLeaveNoTraceInAnyMode)
{
    for (const PasteMode mode : {PasteMode::cuewise, PasteMode::plainText}) {
        // Selected before the copy is made: selecting it afterwards would hide the copy anyway,
        // and the test would prove nothing about secrets.
        viewModel->selectMode(mode);
        clipboard.copySecret("someone@example.org");
        scheduler.runPending();
    }
    EXPECT_TRUE(history.entries().empty());
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_TRUE(clipboard.writes().empty());
    EXPECT_FALSE(viewModel->lastConversionPreview());
}

// A copy from a program on the list is a secret copy: nothing handled, recorded or shown, in any
// mode, text or not, and the change is seen all the same. Other programs' copies go on as before.
TEST_F(ClipmaraViewModelTest, CopiesFromProgramsLeftOutLeaveNoTrace)
{
    const ClipboardSource keePassXC{"keepassxc", "KeePassXC", "keepassxc"};
    const ClipboardSource editor{"mousepad", "Mousepad", "mousepad"};
    for (const PasteMode mode : {PasteMode::cuewise, PasteMode::plainText}) {
        viewModel->selectMode(mode);
        clipboard.copyFrom(keePassXC, "someone@example.org");
        clipboard.copyFrom(keePassXC, std::nullopt);  // an image
        scheduler.runPending();
        EXPECT_EQ(viewModel->monitor().lastChangeCount(), clipboard.changeCount());
    }
    EXPECT_TRUE(history.entries().empty());
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_TRUE(clipboard.writes().empty());
    EXPECT_FALSE(viewModel->lastConversionPreview());
    EXPECT_FALSE(viewModel->lastCopyWasNonText());

    viewModel->selectMode(PasteMode::cuewise);
    clipboard.copyFrom(editor, "someone@example.org");
    scheduler.runPending();
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(panel.shown.size(), 1u);

    // The user's own list replaces the defaults; an empty one leaves nobody out.
    preferences.setStringList(SettingKeys::ignoredApplications, {" Mousepad "});
    clipboard.copyFrom(editor, "mousepad's copy");
    clipboard.copyFrom(keePassXC, "now recorded");
    scheduler.runPending();
    preferences.setStringList(SettingKeys::ignoredApplications, {});
    clipboard.copyFrom(editor, "recorded again");
    scheduler.runPending();
    std::vector<std::string> texts;
    for (const HistoryEntry& entry : history.entries())
        texts.push_back(entry.text());
    EXPECT_EQ(texts, (std::vector<std::string>{"someone@example.org", "now recorded", "recorded again"}));

    // Marked secret stays secret, whoever copied and whatever the list.
    clipboard.copySecret("hunter2");
    scheduler.runPending();
    EXPECT_EQ(history.entries().size(), 3u);
}

TEST_F(ClipmaraViewModelTest, AClickMarksTheNewestRecognisedEntryInTheLanguageOfTheClick)
{
    copy("#FF8000");
    copy("nothing to recognise here");  // copied while the panel is still open
    // The type label was stored with the copy and stays the English "Color"; the action's name is
    // taken at the click and so comes out in German.
    language.manager.setPreferredLanguage(Language::german);
    // Marks the newest entry with a detected type, here the first one, and passes over the later
    // text that was not recognised.
    panel.click(CuewiseAction::copyColorHex);
    ASSERT_EQ(history.entries().size(), 2u);
    const HistoryEntry& colour = history.entries()[0];
    EXPECT_EQ(colour.detectedType(), "Color");
    EXPECT_TRUE(colour.isIntentFulfilled());
    EXPECT_EQ(colour.action(), CuewiseAction(CuewiseAction::copyColorHex).displayName());
    // Makes sure that the name really is translated; the line above would also hold if both sides
    // were English.
    EXPECT_NE(colour.action(), "Copy HEX");
    EXPECT_FALSE(history.entries()[1].isIntentFulfilled());
}

// The user hears, in the language of the moment, what the desktop would not open; the entry stays open.
TEST_F(ClipmaraViewModelTest, AnActionTheDesktopDidNotTakeIsToldAndLeavesTheEntryOpen)
{
    copy("+86 138 1234 5678");
    language.manager.setPreferredLanguage(Language::french);
    panel.click(CuewiseAction::callPhone, ActionOutcome::notOpened);
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_FALSE(newest().isIntentFulfilled());
    EXPECT_EQ(
        notifier.messages, (std::vector<MemoryNotifier::Message>{{"Aucune application n'a pu appeler le numéro", ""}}));

    panel.click(CuewiseAction::callPhone, ActionOutcome::done);  // tried again, with a handler now
    EXPECT_TRUE(newest().isIntentFulfilled());
    EXPECT_EQ(notifier.messages.size(), 1u);
}

// The menu's done-mark: a recognised copy is not yet done; an action carried out or a plain-text
// rewrite is, and the next recognised copy starts undone again.
TEST_F(ClipmaraViewModelTest, ThePreviewCountsAsDoneOnlyOnceSomethingWasCarriedOut)
{
    copy("someone@example.org");
    EXPECT_FALSE(viewModel->lastConversionDone());
    // A failed attempt does not count, so the mark stays off until the same action reports done.
    panel.click(CuewiseAction::openMail, ActionOutcome::notOpened);
    EXPECT_FALSE(viewModel->lastConversionDone());
    panel.click(CuewiseAction::openMail, ActionOutcome::done);
    EXPECT_TRUE(viewModel->lastConversionDone());
    copy("#FF8000");
    EXPECT_FALSE(viewModel->lastConversionDone());
    viewModel->selectMode(PasteMode::plainText);
    // Needs no click: in plain-text mode the rewrite itself is what was carried out.
    copy("  spaced  ");
    EXPECT_TRUE(viewModel->lastConversionDone());
}

TEST_F(ClipmaraViewModelTest, AnActionsClipboardWriteIsHandledAsANewCopy)
{
    copy("rgb(255, 128, 0)");
    // The panel's change is still the current one, so the write goes through. Unlike the view
    // model's own plain-text rewrite it is not marked as seen, so "#FF8000" is detected, shown and
    // recorded in its turn.
    clipboard.replaceWithText("#FF8000", panel.shown.back().change);  // what "Copy HEX" writes
    scheduler.runPending();
    EXPECT_EQ(panel.shown.size(), 2u);
    EXPECT_EQ(history.entries().size(), 2u);
}

TEST_F(ClipmaraViewModelTest, ProcessingIsTrueOnlyWithinTheHandling)
{
    scheduler.runPending();  // the login-item sync
    std::vector<bool> seen;
    // Takes the flag at each notification, so the list checks their number and order as well.
    // Subscribing after the scheduler has run keeps the start-up work out of it.
    viewModel->changes().subscribe([&] { seen.push_back(viewModel->isProcessing()); });
    copy("someone@example.org");
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));  // started, previewed, done
    EXPECT_FALSE(viewModel->isProcessing());
}

TEST_F(ClipmaraViewModelTest, CallbacksDoNothingOnceTheViewModelIsGone)
{
    copy("someone@example.org");
    viewModel.reset();
    // The panel outlives the view model and was given its handler, so a late click must not reach
    // the destroyed object.
    panel.click(CuewiseAction::openMail);
    clipboard.copy("after");
    scheduler.advance(std::chrono::seconds(1));
    // The one entry dates from before the reset: the later copy adds none, and the click leaves it
    // unfulfilled.
    EXPECT_EQ(history.entries().size(), 1u);
    EXPECT_FALSE(history.entries()[0].isIntentFulfilled());
}

}  // namespace

namespace {

// The history window beside the view model, sharing the note of its copy-backs with it.
class CopyBackTest : public ClipmaraViewModelTest {
protected:
    CopyBackNote copyBacks;
    std::unique_ptr<HistoryWindowModel> window;

    void SetUp() override
    {
        viewModel = std::make_unique<ClipmaraViewModel>(ClipmaraViewModel::Services{clipboard, writer, scheduler,
                                                            pointer, preferences, loginItem, output, notifier},
            registry, panel, history, &copyBacks);
        window = std::make_unique<HistoryWindowModel>(history, writer, nullptr, &copyBacks);
    }

    const HistoryEntry* entryWithText(const std::string& text) const
    {
        for (const HistoryEntry& entry : history.entries())
            if (entry.text() == text)
                return &entry;
        return nullptr;
    }
};

}  // namespace

TEST_F(CopyBackTest, ACopyBackIsANewCopyUnlessTheSettingMovesItsEntryUp)
{
    for (const PasteMode mode : {PasteMode::cuewise, PasteMode::plainText}) {
        viewModel->setMode(mode);
        viewModel->setCopyBackMovesEntry(false);
        history.setEntries({});
        copy("https://example.org/address");
        copy("something else");
        ASSERT_EQ(history.entries().size(), 2u);
        // As recorded by default: the copy-back is one more copy.
        window->copy(history.entries().front());
        scheduler.runPending();
        ASSERT_EQ(textsOf(history.entries()),
            (std::vector<std::string>{"https://example.org/address", "something else", "https://example.org/address"}));

        viewModel->setCopyBackMovesEntry(true);
        EXPECT_TRUE(viewModel->copyBackMovesEntry());
        const HistoryEntry first = history.entries().front();
        window->copy(first);
        scheduler.runPending();
        ASSERT_EQ(history.entries().size(), 3u) << PasteModes::rawValue(mode);
        EXPECT_EQ(history.entries().back().id(), first.id());
        EXPECT_GT(history.entries().back().timestamp(), first.timestamp() - 1);
        // A paste and a plain-text paste are copy-backs too.
        window->paste(history.entries().front());
        scheduler.runPending();
        EXPECT_EQ(history.entries().size(), 3u);
        EXPECT_EQ(history.entries().back().text(), "something else");
        // The same text copied elsewhere is always a new entry.
        copy("something else");
        EXPECT_EQ(history.entries().size(), 4u) << PasteModes::rawValue(mode);
    }
    EXPECT_TRUE(preferences.boolean(SettingKeys::copyBackMovesEntry).value_or(false));
}

TEST_F(CopyBackTest, AnActionOnAMovedEntryMarksThatEntry)
{
    viewModel->setCopyBackMovesEntry(true);
    copy("https://example.org/a");
    panel.click(CuewiseActions::openBrowser);
    copy("plain words");
    ASSERT_TRUE(history.entries().front().isIntentFulfilled());
    copy("https://example.org/unacted");
    // Copied back: the panel shows again for it and the action marks it, not the older unacted one.
    window->copy(*entryWithText("https://example.org/a"));
    scheduler.runPending();
    ASSERT_EQ(panel.shown.size(), 3u);
    panel.click(CuewiseActions::openBrowser);
    EXPECT_EQ(history.entries().size(), 3u);
    EXPECT_EQ(history.entries().back().text(), "https://example.org/a");
    EXPECT_TRUE(history.entries().back().isIntentFulfilled());
    EXPECT_FALSE(entryWithText("https://example.org/unacted")->isIntentFulfilled());
}

TEST_F(ClipmaraViewModelTest, UnpinnedEntriesOlderThanTheSettingGoAtStartAndEveryHour)
{
    copy("old");
    copy("old and pinned");
    history.setPinned(history.entries()[1].id(), true);
    // 0 and nonsense mean never.
    for (const char* never : {"0", "", "-3", "seven", "7 days", "+7"}) {
        preferences.setString(SettingKeys::historyExpiryDays, never);
        EXPECT_EQ(viewModel->historyExpiryDays(), 0) << never;
    }
    preferences.setString(SettingKeys::historyExpiryDays, "99999999999999");
    EXPECT_EQ(viewModel->historyExpiryDays(), HistoryExpiry::maximumDays);

    // The entries are days old when the next Clipmara starts with the setting at 2 days.
    std::vector<HistoryEntry> aged;
    for (const HistoryEntry& entry : history.entries())
        aged.push_back(HistoryEntry(HistoryRecord{entry.id(), entry.text(), entry.timestamp() - 3 * 86400, entry.mode(),
            entry.detectedType(), entry.action(), entry.isIntentFulfilled(), entry.isPinned()}));
    history.setEntries(aged);
    preferences.setString(SettingKeys::historyExpiryDays, "2");
    viewModel = std::make_unique<ClipmaraViewModel>(
        ClipmaraViewModel::Services{clipboard, writer, scheduler, pointer, preferences, loginItem, output, notifier},
        registry, panel, history);
    EXPECT_EQ(history.entries().size(), 2u);  // not within the construction
    scheduler.runPending();
    EXPECT_EQ(textsOf(history.entries()), std::vector<std::string>{"old and pinned"});

    // Once an hour after that.
    copy("new");
    std::vector<HistoryEntry> later = history.entries();
    const auto agedBy = [](const HistoryEntry& entry, double age) {
        return HistoryEntry(HistoryRecord{entry.id(), entry.text(), HistoryTime::now() - age, entry.mode(),
            entry.detectedType(), entry.action(), entry.isIntentFulfilled(), entry.isPinned()});
    };
    later.back() = agedBy(later.back(), 2 * 86400 + 100);
    history.setEntries(later);
    scheduler.advance(std::chrono::minutes(59));
    EXPECT_EQ(history.entries().size(), 2u);
    scheduler.advance(std::chrono::minutes(1));
    EXPECT_EQ(textsOf(history.entries()), std::vector<std::string>{"old and pinned"});
    // Choosing a shorter time forgets at once; never, nothing.
    copy("yesterday");
    later = history.entries();
    later.back() = agedBy(later.back(), 1.5 * 86400);
    history.setEntries(later);
    viewModel->setHistoryExpiryDays(0);
    EXPECT_EQ(preferences.string(SettingKeys::historyExpiryDays), "0");
    EXPECT_EQ(history.entries().size(), 2u);
    viewModel->setHistoryExpiryDays(1);
    EXPECT_EQ(textsOf(history.entries()), std::vector<std::string>{"old and pinned"});
}
