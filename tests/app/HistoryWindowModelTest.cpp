#include "app/ClipboardWriter.h"
#include "app/CopyBackNote.h"
#include "app/HistoryWindowModel.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryPasteTarget.h"
#include "history/EntryTexts.h"

#include "history/HistoryFile.h"
#include "history/HistoryStore.h"

#include "ScopedLanguage.h"
#include "history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <limits>

using namespace clipmara;

namespace {

using clipmara::testing::textsOf;

class HistoryWindowModelTest : public ::testing::Test {
protected:
    clipmara::testing::TemporaryDirectory directory;
    HistoryStore store{HistoryLocation{directory.path / "Clipmara" / "history.json", false}};
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    MemoryPasteTarget pasteTarget;
    HistoryWindowModel model{store, writer, &pasteTarget};
    int notifications = 0;

    void SetUp() override
    {
        // Counts changes made through the store as well as through the model's own setters. Tests
        // that compare the count reset it after recording their entries.
        model.changes().subscribe([this] { ++notifications; });
    }

    // An entry as the file holds it: its label in whatever language recorded it, known or not.
    void record(std::string text, std::string mode, std::optional<std::string> detectedType)
    {
        std::vector<HistoryEntry> entries = store.entries();
        entries.push_back(
            HistoryEntry::make(std::move(text), std::move(mode), std::move(detectedType), std::nullopt, false, 0));
        store.setEntries(std::move(entries));
    }

    std::vector<HistoryEntry> onDisk()
    {
        // Flushing comes first so that the file holds the latest list. A file that can't be
        // decoded gives an empty list, which fails the caller's comparison instead of ending the
        // test run.
        store.flush();
        return HistoryFile::decode(clipmara::testing::readFile(store.fileURL())).value_or(std::vector<HistoryEntry>{});
    }

    static HistoryEntry entryAt(double timestamp)
    {
        return HistoryEntry(
            HistoryRecord{Uuid::random(), "text", timestamp, "cuewise", std::nullopt, std::nullopt, false});
    }
};

}  // namespace

TEST_F(HistoryWindowModelTest, FiltersAndSearchCombine)
{
    record("Plain words here", "plainText", std::nullopt);
    record("nothing found HERE", "cuewise", std::nullopt);
    record("https://here.example", "cuewise", "URL");
    record("#00ff00", "cuewise", "Color");
    record("https://other.example", "cuewise", "URL");
    store.markLastIntentFulfilled("Open in Browser");
    record("CAFÉ au lait", "cuewise", "Cafe\u0301");  // a decomposed label
    record("İstanbul", "plainText", std::nullopt);

    using Mode = FilterMode;
    const struct {
        Mode mode;
        std::optional<std::string> type;
        std::string search;
        std::vector<std::string> texts;
    } cases[] = {
        {Mode::all, {}, "",
            {"İstanbul", "CAFÉ au lait", "https://other.example", "#00ff00", "https://here.example",
                "nothing found HERE", "Plain words here"}},
        {Mode::all, {}, " \n\t\u3000",
            {"İstanbul", "CAFÉ au lait", "https://other.example", "#00ff00", "https://here.example",
                "nothing found HERE", "Plain words here"}},
        {Mode::all, {}, "  HERE \n", {"https://here.example", "nothing found HERE", "Plain words here"}},
        {Mode::intentFulfilled, {}, "", {"https://other.example"}},
        {Mode::detectedOnly, {}, "", {"CAFÉ au lait", "https://other.example", "#00ff00", "https://here.example"}},
        {Mode::unrecognized, {}, "", {"İstanbul", "nothing found HERE", "Plain words here"}},
        {Mode::plainText, {}, "", {"İstanbul", "Plain words here"}},
        {Mode::all, "URL", "", {"https://other.example", "https://here.example"}},
        {Mode::intentFulfilled, "URL", "", {"https://other.example"}},
        {Mode::intentFulfilled, "Color", "", {}},
        {Mode::detectedOnly, "URL", "HERE", {"https://here.example"}},
        {Mode::unrecognized, "URL", "", {}},
        {Mode::all, "Caf\u00E9", "", {"CAFÉ au lait"}},  // the label, canonically equal
        {Mode::all, {}, "cafe\u0301", {"CAFÉ au lait"}},  // search, canonically equal and case-folded
        {Mode::all, {}, "i\u0307stan", {"İstanbul"}},  // full lower-case mapping of İ
        {Mode::all, {}, "url", {}},  // only the text is searched
        {Mode::plainText, {}, "here", {"Plain words here"}},
    };
    for (const auto& row : cases) {
        model.setFilterMode(row.mode);
        model.setFilterByType(row.type);
        model.setSearchText(row.search);
        EXPECT_EQ(textsOf(model.filteredEntries()), row.texts)
            << row.mode.rawValue() << " " << row.type.value_or("-") << " '" << row.search << "'";
    }
}

TEST_F(HistoryWindowModelTest, DetectedTypesAreDistinctAndSorted)
{
    record("a", "cuewise", "URL");
    record("b", "cuewise", "Color");
    record("c", "cuewise", "URL");
    record("d", "plainText", std::nullopt);
    EXPECT_EQ(model.allDetectedTypes(), (std::vector<std::string>{"Color", "URL"}));

    // The two spellings of Café are canonically equal and give one label, in the spelling recorded
    // first. Cafz precedes it because z is U+007A and é is U+00E9; a dictionary order would put
    // Café first.
    record("e", "cuewise", "Caf\u00E9");
    record("f", "cuewise", "Cafe\u0301");
    record("g", "cuewise", "Cafz");
    record("h", "cuewise", "Tracking");
    EXPECT_EQ(model.allDetectedTypes(), (std::vector<std::string>{"Cafz", "Caf\u00E9", "Color", "Tracking", "URL"}));
}

TEST_F(HistoryWindowModelTest, EntriesRecordedInOtherLanguagesGroupByKindInTheCurrentOne)
{
    // Three labels for the same kind in English, German and Chinese, then a link labelled in
    // Chinese. Grouping has to go by kind, since no two of these strings are equal.
    record("#FF0000", "cuewise", "Color");
    record("#00FF00", "cuewise", "Farbe");
    record("#0000FF", "cuewise", "颜色值");
    record("https://example.org", "cuewise", "链接");
    {
        // The block ends the German scope before the Chinese one starts, but the filter chosen
        // inside it stays set in the model and is used again below.
        clipmara::testing::ScopedLanguage language("german");
        EXPECT_EQ(model.allDetectedTypes(), (std::vector<std::string>{"Farbe", "URL"}));
        model.setFilterByType("Farbe");
        EXPECT_EQ(textsOf(model.filteredEntries()), (std::vector<std::string>{"#0000FF", "#00FF00", "#FF0000"}));
    }
    clipmara::testing::ScopedLanguage language("chinese");
    // 链 is U+94FE and 颜 is U+989C, so the link label sorts first here, whereas in German the
    // colour label does.
    EXPECT_EQ(model.allDetectedTypes(), (std::vector<std::string>{"链接", "颜色值"}));
    // A filter chosen in another language still finds its kind.
    EXPECT_EQ(textsOf(model.filteredEntries()), (std::vector<std::string>{"#0000FF", "#00FF00", "#FF0000"}));
    // The entries keep what they hold.
    EXPECT_EQ(*store.entries()[1].detectedType(), "Farbe");
}

TEST_F(HistoryWindowModelTest, EditingTheListAndTheFiltersTellsObservers)
{
    record("keep", "cuewise", std::nullopt);
    record("delete me", "cuewise", std::nullopt);
    // Recording already told the observers, so the count starts again here.
    notifications = 0;

    model.setSearchText("x");
    model.setFilterMode(FilterMode::detectedOnly);
    model.setFilterByType("URL");
    // The entry is found by id and removed from a copy; the store sees the edit only when
    // setEntries gets the whole list.
    const Uuid doomed = store.entries()[1].id();
    auto remaining = store.entries();
    std::erase_if(remaining, [&](const HistoryEntry& entry) { return entry.id() == doomed; });
    store.setEntries(std::move(remaining));
    store.save();

    // Three filter changes and one list edit make four; save adds none.
    EXPECT_EQ(notifications, 4);
    // The search for "x" and the other filters would hide "keep" in the window, but they don't
    // affect what is written.
    EXPECT_EQ(textsOf(onDisk()), std::vector<std::string>{"keep"});
}

TEST(HistoryWindowModelChips, CasesInChipOrderWithLocalizedNames)
{
    const char* english[] = {"All", "Fulfilled", "Detected", "Other", "Plain", "Pinned"};
    const char* german[] = {"Alle", "Erledigt", "Erkannt", "Andere", "Text", "Angeheftet"};
    const char* raw[] = {"all", "intentFulfilled", "detectedOnly", "unrecognized", "plainText", "pinned"};
    ASSERT_EQ(FilterMode::allCases().size(), std::size(raw));
    for (std::size_t i = 0; i < FilterMode::allCases().size(); ++i) {
        const FilterMode mode = FilterMode::allCases()[i];
        EXPECT_EQ(mode.rawValue(), raw[i]);
        EXPECT_EQ(mode.id(), raw[i]);
        EXPECT_EQ(FilterMode::fromRawValue(raw[i]), mode);
        {
            clipmara::testing::ScopedLanguage language("english");
            EXPECT_EQ(HistoryWindowModel::chipLabel(mode), english[i]);
        }
        clipmara::testing::ScopedLanguage language("german");
        EXPECT_EQ(HistoryWindowModel::chipLabel(mode), german[i]);
    }
    clipmara::testing::ScopedLanguage chinese("chinese");
    EXPECT_EQ(HistoryWindowModel::chipLabel(FilterMode::intentFulfilled), "意图");
}

TEST_F(HistoryWindowModelTest, RelativeTimeBrackets)
{
    clipmara::testing::ScopedLanguage language("english");
    const struct {
        double elapsed;
        const char* text;
    } cases[] = {
        {-5, "just now"},
        {0, "just now"},
        {59.9, "just now"},
        {60, "1m ago"},
        {119, "1m ago"},
        {3599, "59m ago"},
        {3600, "1h ago"},
        {7199, "1h ago"},
        {86399, "23h ago"},
        {86400, "1d ago"},
        {6 * 86400, "6d ago"},
        {365 * 86400 + 5, "365d ago"},
    };
    const double now = 700000000.25;
    for (const auto& [elapsed, text] : cases)
        EXPECT_EQ(HistoryWindowModel::relativeTime(entryAt(now - elapsed), now), text) << elapsed;
}

TEST_F(HistoryWindowModelTest, RelativeTimeInEachLanguage)
{
    const struct {
        const char* language;
        const char* justNow;
        const char* minutes;
        const char* hours;
        const char* days;
    } cases[] = {
        {"english", "just now", "5m ago", "5h ago", "5d ago"},
        {"chinese", "刚刚", "5 分钟前", "5 小时前", "5 天前"},
        {"japanese", "たった今", "5 分前", "5 時間前", "5 日前"},
        {"french", "à l'instant", "il y a 5 min", "il y a 5 h", "il y a 5 j"},
        {"german", "gerade eben", "vor 5 Min", "vor 5 Std", "vor 5 Tagen"},
    };
    // With the timestamp at zero, the second argument of relativeTime is the age itself.
    const auto entry = entryAt(0);
    for (const auto& row : cases) {
        clipmara::testing::ScopedLanguage language(row.language);
        EXPECT_EQ(HistoryWindowModel::relativeTime(entry, 30), row.justNow) << row.language;
        EXPECT_EQ(HistoryWindowModel::relativeTime(entry, 5 * 60), row.minutes) << row.language;
        EXPECT_EQ(HistoryWindowModel::relativeTime(entry, 5 * 3600), row.hours) << row.language;
        EXPECT_EQ(HistoryWindowModel::relativeTime(entry, 5 * 86400), row.days) << row.language;
    }
    {
        clipmara::testing::ScopedLanguage german("german");
        // The German text has no separate singular: 86400 / 86400 gives 1 and the plural stays.
        EXPECT_EQ(HistoryWindowModel::relativeTime(entry, 86400), "vor 1 Tagen");
    }
    // A system language without its own texts reads English.
    clipmara::testing::ScopedLanguage spanish(std::nullopt, {"es-ES"});
    EXPECT_EQ(HistoryWindowModel::relativeTime(entry, 5 * 60), "5m ago");
}

TEST_F(HistoryWindowModelTest, AbsurdTimesGiveARelativeTimeInsteadOfStopping)
{
    clipmara::testing::ScopedLanguage language("english");
    const double infinity = std::numeric_limits<double>::infinity();
    // The day count exceeds 64 bits and stops at the largest signed value, 2^63 - 1. Converting
    // such a double to an integer without a limit would be undefined.
    EXPECT_EQ(HistoryWindowModel::relativeTime(entryAt(-1e300), 0), "9223372036854775807d ago");
    EXPECT_EQ(HistoryWindowModel::relativeTime(entryAt(1e300), 0), "just now");
    EXPECT_EQ(HistoryWindowModel::relativeTime(entryAt(0), infinity), "9223372036854775807d ago");
    // Comparisons with NaN are false, so it has to end up in the just now case without being
    // converted to a number.
    EXPECT_EQ(HistoryWindowModel::relativeTime(entryAt(0), std::numeric_limits<double>::quiet_NaN()), "just now");
    EXPECT_EQ(HistoryWindowModel::relativeTime(entryAt(-infinity), -infinity), "just now");  // inf - inf
    // 5e23 / 86400 is about 5.787e18, still below 2^63 at about 9.223e18, so the count is not
    // limited. Doubles of this size are 1024 apart, which explains the last digits.
    EXPECT_EQ(HistoryWindowModel::relativeTime(entryAt(-5e23), 0), "5787037037037036544d ago");
}

TEST_F(HistoryWindowModelTest, CopyPasteDeleteAndClearReachTheClipboardAndTheFile)
{
    record("first", "cuewise", std::nullopt);
    record("second", "plainText", std::nullopt);
    const HistoryEntry first = store.entries().front();

    model.copy(first);
    EXPECT_EQ(clipboard.writes().back(), "first");
    EXPECT_EQ(model.paste(first), HistoryWindowModel::PasteOutcome::pasted);
    EXPECT_EQ(pasteTarget.pasted, 1);
    pasteTarget.works = false;
    EXPECT_EQ(model.paste(store.entries().back()), HistoryWindowModel::PasteOutcome::copiedOnly);
    EXPECT_EQ(clipboard.writes().back(), "second");  // copied all the same
    HistoryWindowModel copyOnly{store, writer};
    EXPECT_TRUE(model.canPaste());
    EXPECT_FALSE(copyOnly.canPaste());
    pasteTarget.offered = false;
    EXPECT_FALSE(model.canPaste());
    EXPECT_EQ(copyOnly.paste(first), HistoryWindowModel::PasteOutcome::copiedOnly);
    EXPECT_EQ(clipboard.writes().back(), "first");

    model.remove(first.id());
    EXPECT_EQ(textsOf(onDisk()), std::vector<std::string>{"second"});
    EXPECT_EQ(model.entryCount(), 1u);
    EXPECT_TRUE(model.clearAll());
    EXPECT_TRUE(onDisk().empty());
    EXPECT_EQ(model.entryCount(), 0u);
}

TEST_F(HistoryWindowModelTest, OpeningAWindowStartsFromTheWholeListAndNotesWhereToPaste)
{
    model.setSearchText("left from last time");
    model.opening(false);
    EXPECT_EQ(model.searchText(), "");
    EXPECT_EQ(pasteTarget.remembered, 1);
    // Raising the window already shown keeps what the user is typing and where they came from.
    model.setSearchText("typing");
    model.opening(true);
    EXPECT_EQ(model.searchText(), "typing");
    EXPECT_EQ(pasteTarget.remembered, 1);
}

TEST(HistoryWindowModelKeys, EachKeyMeansOneThingWhereItIsPressed)
{
    using Model = HistoryWindowModel;
    using Command = Model::Command;
    using Focus = Model::Focus;
    using Key = Model::Key;
    const Model::Situation searchWithMatch{Focus::search, true, 4, true};
    const Model::Situation searchNoMatch{Focus::search, false, 0, true};
    const Model::Situation listTop{Focus::list, true, 4, true};
    const Model::Situation listLower{Focus::list, true, 4, false};
    const Model::Situation listNoCurrent{Focus::list, false, 4, true};
    const Model::KeyPress plainReturn{Key::returnKey};
    const Model::KeyPress shiftReturn{Key::returnKey, true};
    const Model::KeyPress ctrlReturn{Key::returnKey, false, true};
    const Model::KeyPress altReturn{Key::returnKey, false, false, true};
    const Model::KeyPress ctrlShiftReturn{Key::returnKey, true, true};
    const auto alt = [](int digit) { return Model::KeyPress{Key::digit, false, false, true, digit}; };
    const Model::KeyPress ctrlP{Key::letterP, false, true};
    const struct {
        Model::KeyPress key;
        Model::Situation situation;
        Command command;
    } cases[] = {
        {plainReturn, searchWithMatch, Command::pasteAndClose},
        {shiftReturn, searchWithMatch, Command::copyAndClose},
        {ctrlReturn, searchWithMatch, Command::pastePlainTextAndClose},
        {altReturn, searchWithMatch, Command::swallow},
        {ctrlShiftReturn, searchWithMatch, Command::swallow},
        {plainReturn, searchNoMatch, Command::swallow},
        {ctrlReturn, searchNoMatch, Command::swallow},
        {alt(1), searchWithMatch, Command::pasteRow},
        {alt(4), searchWithMatch, Command::pasteRow},
        {alt(5), searchWithMatch, Command::swallow},  // fewer rows: taken, not typed
        {alt(9), searchNoMatch, Command::swallow},
        {{Key::digit, false, false, false, 3}, searchWithMatch, Command::unhandled},  // typed
        {{Key::digit, false, true, false, 3}, searchWithMatch, Command::unhandled},
        {ctrlP, searchWithMatch, Command::togglePin},
        {ctrlP, searchNoMatch, Command::unhandled},
        {{Key::letterP}, searchWithMatch, Command::unhandled},  // typed
        {{Key::down, false}, searchWithMatch, Command::toList},
        {{Key::down, false}, searchNoMatch, Command::unhandled},
        {{Key::up, false}, searchWithMatch, Command::unhandled},
        {{Key::escape, false}, searchNoMatch, Command::close},
        {{Key::deleteKey, false}, searchWithMatch, Command::unhandled},  // Backspace edits the search
        {{Key::other, false}, searchWithMatch, Command::unhandled},
        {plainReturn, listLower, Command::pasteAndClose},
        {shiftReturn, listLower, Command::copyAndClose},
        {ctrlReturn, listLower, Command::pastePlainTextAndClose},
        {plainReturn, listNoCurrent, Command::unhandled},
        {alt(2), listLower, Command::pasteRow},
        {alt(2), listNoCurrent, Command::pasteRow},  // by the number, not the current row
        {alt(8), listLower, Command::swallow},
        {ctrlP, listLower, Command::togglePin},
        {ctrlP, listNoCurrent, Command::unhandled},
        {{Key::deleteKey, false}, listLower, Command::removeEntry},
        {{Key::deleteKey, false}, listNoCurrent, Command::unhandled},
        {{Key::up, false}, listTop, Command::toSearch},
        {{Key::up, false}, listLower, Command::unhandled},
        {{Key::down, false}, listTop, Command::unhandled},
        {{Key::escape, true}, listLower, Command::close},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Model::commandFor(c.key, c.situation), c.command)
            << static_cast<int>(c.key.key) << " shift " << c.key.shift << " ctrl " << c.key.control << " alt "
            << c.key.alt << " digit " << c.key.digit << " in "
            << (c.situation.focus == Focus::list ? "list" : "search");
}

TEST_F(HistoryWindowModelTest, TheHintSaysWhatEachKeyDoesOnThisDesktop)
{
    HistoryWindowModel copyOnly{store, writer};
    const auto line = [](const HistoryWindowModel& window) {
        std::string joined;
        for (const auto& part : window.keysHint())
            joined += (joined.empty() ? "" : " · ") + part.keys + " " + part.action;
        return joined;
    };
    const struct {
        const char* language;
        const char* pasting;
        const char* copying;
    } cases[] = {
        {"english",
            "Return pastes · Shift+Return copies · Ctrl+Return pastes as plain text · Alt+1…9 pastes that row · "
            "Ctrl+P pins · Esc closes",
            "Return copies · Ctrl+Return copies as plain text · Alt+1…9 copies that row · Ctrl+P pins · Esc closes"},
        {"german",
            "Eingabe fügt ein · Umschalt+Eingabe kopiert · Strg+Eingabe fügt als reinen Text ein · Alt+1…9 fügt "
            "diese Zeile ein · Strg+P heftet an · Esc schließt",
            "Eingabe kopiert · Strg+Eingabe kopiert als reinen Text · Alt+1…9 kopiert diese Zeile · Strg+P heftet "
            "an · Esc schließt"},
        {"japanese",
            "Enter で貼り付け · Shift+Enter でコピー · Ctrl+Enter でプレーンテキストとして貼り付け · Alt+1…9 "
            "でその行を貼り付け · Ctrl+P でピン留め · Esc で閉じる",
            "Enter でコピー · Ctrl+Enter でプレーンテキストとしてコピー · Alt+1…9 でその行をコピー · Ctrl+P "
            "でピン留め · Esc で閉じる"},
    };
    for (const auto& row : cases) {
        clipmara::testing::ScopedLanguage language(row.language);
        EXPECT_EQ(line(model), row.pasting);
        EXPECT_EQ(line(copyOnly), row.copying);
    }
    EXPECT_TRUE(model.canPaste());
    EXPECT_FALSE(copyOnly.canPaste());
}

TEST_F(HistoryWindowModelTest, PlainTextPastesPinsAndClearAllKeepingThem)
{
    clipmara::testing::ScopedLanguage language("english");
    record("  two   spaces\n\n\n\nend  ", "cuewise", "Rich Text");
    record("second", "plainText", std::nullopt);
    record("third", "cuewise", std::nullopt);
    EXPECT_EQ(model.pastePlainText(store.entries()[0]), HistoryWindowModel::PasteOutcome::pasted);
    EXPECT_EQ(clipboard.writes().back(), "two spaces\n\nend");
    EXPECT_EQ(pasteTarget.pasted, 1);

    model.togglePin(store.entries()[1]);
    EXPECT_TRUE(store.entries()[1].isPinned());
    model.setFilterMode(FilterMode::pinned);
    EXPECT_EQ(textsOf(model.filteredEntries()), std::vector<std::string>{"second"});
    EXPECT_EQ(model.clearQuestion(),
        "Clear the 2 entries that are not pinned? This cannot be undone. The pinned entry stays.");
    EXPECT_TRUE(model.clearAll());
    EXPECT_EQ(textsOf(onDisk()), std::vector<std::string>{"second"});
    EXPECT_EQ(model.entryCount(), 1u);
    EXPECT_EQ(model.pinnedCount(), 1u);
    model.togglePin(store.entries()[0]);
    EXPECT_FALSE(store.entries()[0].isPinned());
    EXPECT_TRUE(model.filteredEntries().empty());
    EXPECT_EQ(model.clearQuestion(), "Are you sure you want to clear all 1 entries? This cannot be undone.");
}

TEST_F(HistoryWindowModelTest, EachCopyBackIsNotedWithItsChangeAndEntry)
{
    CopyBackNote copyBacks;
    HistoryWindowModel noting{store, writer, &pasteTarget, &copyBacks};
    record("first", "cuewise", std::nullopt);
    record("second", "cuewise", std::nullopt);
    noting.copy(store.entries()[0]);
    const std::int64_t first = clipboard.changeCount();
    noting.pastePlainText(store.entries()[1]);
    const std::int64_t second = clipboard.changeCount();
    // Only the last is noted, and asking uses it up.
    EXPECT_FALSE(copyBacks.take(first));
    EXPECT_EQ(copyBacks.take(second), store.entries()[1].id());
    EXPECT_FALSE(copyBacks.take(second));
}
