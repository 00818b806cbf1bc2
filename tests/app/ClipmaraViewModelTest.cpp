#include "app/ClipboardWriter.h"
#include "app/ClipmaraViewModel.h"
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
#include "ScopedLanguage.h"
#include "history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace clipmara;
using clipmara::testing::RecordingPanel;

namespace {

class ClipmaraViewModelTest : public ::testing::Test {
protected:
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
    std::unique_ptr<ClipmaraViewModel> viewModel;

    void SetUp() override
    {
        viewModel = std::make_unique<ClipmaraViewModel>(ClipmaraViewModel::Services{clipboard, writer, scheduler,
                                                            pointer, preferences, loginItem, output, notifier},
            registry, panel, history);
    }

    void copy(std::string text, std::optional<std::string> html = std::nullopt)
    {
        clipboard.copy(std::move(text), std::move(html));
        scheduler.runPending();
    }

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
    const std::string link = "https://example.org/" + std::string(60, 'a');
    copy(link);
    EXPECT_EQ(viewModel->lastConversionPreview(), "[URL] " + link.substr(0, 40));
}

TEST_F(ClipmaraViewModelTest, CuewiseRecordsUnrecognisedTextWithoutPanelOrPreview)
{
    copy("just some words");
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_FALSE(viewModel->lastConversionPreview());
    ASSERT_EQ(history.entries().size(), 1u);
    EXPECT_EQ(newest().mode(), "cuewise");
    EXPECT_FALSE(newest().detectedType());
}

TEST_F(ClipmaraViewModelTest, PlainTextWritesBackHidesItsWriteAndRecordsTheCopiedText)
{
    viewModel->selectMode(PasteMode::plainText);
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
    const std::int64_t newerChange = clipboard.announce(newer);  // its source answers slowly
    scheduler.runPending();
    EXPECT_TRUE(clipboard.writes().empty());
    EXPECT_EQ(clipboard.droppedWrites(), 1);
    EXPECT_FALSE(viewModel->lastConversionPreview());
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
    clipboard.copy("unrecognised words");
    copy("someone@example.org");
    ASSERT_EQ(panel.shown.size(), 1u);
    EXPECT_EQ(panel.shown[0].change, clipboard.changeCount());
}

TEST_F(ClipmaraViewModelTest, DisabledChangesNothingAtAll)
{
    viewModel->selectMode(PasteMode::disabled);
    copy("someone@example.org");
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
        viewModel->selectMode(mode);
        clipboard.copySecret("someone@example.org");
        scheduler.runPending();
    }
    EXPECT_TRUE(history.entries().empty());
    EXPECT_TRUE(panel.shown.empty());
    EXPECT_TRUE(clipboard.writes().empty());
    EXPECT_FALSE(viewModel->lastConversionPreview());
}

TEST_F(ClipmaraViewModelTest, AClickMarksTheNewestRecognisedEntryInTheLanguageOfTheClick)
{
    copy("#FF8000");
    copy("nothing to recognise here");  // copied while the panel is still open
    language.manager.setPreferredLanguage(Language::german);
    panel.click(CuewiseAction::copyColorHex);
    ASSERT_EQ(history.entries().size(), 2u);
    const HistoryEntry& colour = history.entries()[0];
    EXPECT_EQ(colour.detectedType(), "Color");
    EXPECT_TRUE(colour.isIntentFulfilled());
    EXPECT_EQ(colour.action(), CuewiseAction(CuewiseAction::copyColorHex).displayName());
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
    panel.click(CuewiseAction::openMail, ActionOutcome::notOpened);
    EXPECT_FALSE(viewModel->lastConversionDone());
    panel.click(CuewiseAction::openMail, ActionOutcome::done);
    EXPECT_TRUE(viewModel->lastConversionDone());
    copy("#FF8000");
    EXPECT_FALSE(viewModel->lastConversionDone());
    viewModel->selectMode(PasteMode::plainText);
    copy("  spaced  ");
    EXPECT_TRUE(viewModel->lastConversionDone());
}

TEST_F(ClipmaraViewModelTest, AnActionsClipboardWriteIsHandledAsANewCopy)
{
    copy("rgb(255, 128, 0)");
    clipboard.replaceWithText("#FF8000", panel.shown.back().change);  // what "Copy HEX" writes
    scheduler.runPending();
    EXPECT_EQ(panel.shown.size(), 2u);
    EXPECT_EQ(history.entries().size(), 2u);
}

TEST_F(ClipmaraViewModelTest, ProcessingIsTrueOnlyWithinTheHandling)
{
    scheduler.runPending();  // the login-item sync
    std::vector<bool> seen;
    viewModel->changes().subscribe([&] { seen.push_back(viewModel->isProcessing()); });
    copy("someone@example.org");
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));  // started, previewed, done
    EXPECT_FALSE(viewModel->isProcessing());
}

TEST_F(ClipmaraViewModelTest, CallbacksDoNothingOnceTheViewModelIsGone)
{
    copy("someone@example.org");
    viewModel.reset();
    panel.click(CuewiseAction::openMail);
    clipboard.copy("after");
    scheduler.advance(std::chrono::seconds(1));
    EXPECT_EQ(history.entries().size(), 1u);
    EXPECT_FALSE(history.entries()[0].isIntentFulfilled());
}

}  // namespace
