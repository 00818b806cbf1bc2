#include "actions/ActionExecutor.h"
#include "detection/DetectedContent.h"
#include "detection/ServiceSettings.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryWorkspace.h"

#include "ScopedLanguage.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <chrono>
#include <memory>

using namespace clipmara;
using clipmara::testing::ScopedLanguage;
using Strings = std::vector<std::string>;

namespace {

DetectedContent link(const char* text)
{
    return DetectedContent::url(*URL::parse(text));
}

TimePoint utc(int year, unsigned month, unsigned day, int hour, int minute)
{
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
        minutes{minute};
}

// Runs the executor against fakes and keeps what it did.
struct Desk {
    // Has to stay above clipboard, whose initialiser uses it: members are built in declaration
    // order.
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    MemoryWorkspace workspace;

    // Grows by one per completion call, so comparing it with a one-element list also catches a
    // report that is missing or made twice.
    std::vector<ActionOutcome> outcomes;

    // Seeds a known text, so that a clipboard left alone can be told from one written to. The seed
    // goes in through copy(), which does not show up in writes().
    Desk() { clipboard.copy("before"); }
    // Writes in place of change `replaces` only, as the application's writer does.
    ActionExecutor::WriteText writingOver(std::int64_t replaces)
    {
        // Holds a pointer to this Desk and its own copy of `replaces`: the target change stays the
        // one given here even when the clipboard moves on, and the Desk has to outlive the
        // returned function.
        return [this, replaces](std::string_view text) { clipboard.replaceWithText(text, replaces); };
    }
    void run(CuewiseAction action, const DetectedContent& content)
    {
        // The change count is read just before the action runs, so the write is aimed at what the
        // clipboard holds now. A test that needs an outdated target calls execute() itself with
        // writingOver().
        ActionExecutor::execute(action, content, writingOver(clipboard.changeCount()), workspace,
            [this](ActionOutcome outcome) { outcomes.push_back(outcome); });
    }
    const Strings& writes() const { return clipboard.writes(); }
    const Strings& opened() const { return workspace.openedLinks(); }
};

// The ICU default time zone stands for the system's during a test.
class ScopedTimeZone {
public:
    // createDefault() returns a copy that the caller owns. It is taken before the constructor body
    // replaces the default, as the old zone could not be put back afterwards.
    explicit ScopedTimeZone(const char* id) : previous(icu::TimeZone::createDefault())
    {
        // adoptDefault() takes ownership, so the new zone is not deleted here. ICU answers an id
        // it does not know with its unknown zone, which behaves like GMT, so a misspelt id shows
        // only as shifted times.
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(id));
    }
    // release() gives the saved zone away, since adoptDefault() owns what it receives; passing
    // get() instead would have it freed twice.
    ~ScopedTimeZone() { icu::TimeZone::adoptDefault(previous.release()); }

private:
    std::unique_ptr<icu::TimeZone> previous;
};

// Samples that let their own actions succeed: the link has an owner and a repository for openRepo,
// and the JSON and HTML can be converted. The matrix test below reads "no write and no link" as
// "did nothing", so a sample on which its own action fails would be reported as a mismatch.
std::vector<DetectedContent> oneOfEachCase()
{
    return {
        link("https://github.com/owner/repo"),
        DetectedContent::email("someone@example.com"),
        DetectedContent::phone("138 1234 5678"),
        DetectedContent::datetime(utc(2025, 1, 5, 14, 30), "2025-01-05 14:30"),
        DetectedContent::color({1, 0.5, 0, 1}, "#FF8000"),
        DetectedContent::imageURL(*URL::parse("https://example.com/a.png")),
        DetectedContent::mathExpression("1/3", 1.0 / 3),
        DetectedContent::geoCoordinate(39.9042, 116.0),
        DetectedContent::richHTML("rich  text", "<b>rich</b>"),
        DetectedContent::jsonContent("[1, 2]"),
    };
}

}  // namespace

TEST(ActionExecutor, ActionsOnContentOfAnotherCaseDoNothing)
{
    using Case = DetectedContent::Case;
    const std::vector<std::pair<CuewiseAction, std::vector<Case>>> fits = {
        {CuewiseAction::openBrowser, {Case::url, Case::imageURL}},
        {CuewiseAction::openMail, {Case::email}},
        {CuewiseAction::callPhone, {Case::phone}},
        {CuewiseAction::addToCalendar, {Case::datetime}},
        {CuewiseAction::copyColorHex, {Case::color}},
        {CuewiseAction::copyColorRGB, {Case::color}},
        {CuewiseAction::copyResult, {Case::mathExpression}},
        {CuewiseAction::openMapLocation, {Case::geoCoordinate}},
        {CuewiseAction::convertToMarkdown, {Case::richHTML}},
        {CuewiseAction::formatJSON, {Case::jsonContent}},
        {CuewiseAction::minifyJSON, {Case::jsonContent}},
        {CuewiseAction::openRepo, {Case::url}},
    };
    ScopedLanguage language("english");
    for (const auto& [action, cases] : fits) {
        for (const DetectedContent& content : oneOfEachCase()) {
            const bool fitting = std::find(cases.begin(), cases.end(), content.kind()) != cases.end();
            Desk desk;
            desk.workspace.calendar = "calendar.desktop";
            desk.run(action, content);
            const bool acted =
                !desk.writes().empty() || !desk.opened().empty() || !desk.workspace.openedEvents().empty();
            EXPECT_EQ(acted, fitting) << action.key() << " on " << content.typeKey();
            EXPECT_EQ(
                *desk.clipboard.snapshot().text, fitting && !desk.writes().empty() ? desk.writes().back() : "before");
        }
    }
}

TEST(ActionExecutor, OpensLinks)
{
    struct Case {
        CuewiseAction action;
        DetectedContent content;
        std::string opened;
    };
    const Case cases[] = {
        {CuewiseAction::openBrowser, link("https://example.com/a?b=c#d"), "https://example.com/a?b=c#d"},
        {CuewiseAction::openBrowser, DetectedContent::imageURL(*URL::parse("https://example.com/a.png")),
            "https://example.com/a.png"},
        {CuewiseAction::openMail, DetectedContent::email("someone@example.com"), "mailto:someone@example.com"},
        // a line copied with its line break: the link is built from the address alone
        {CuewiseAction::openMail, DetectedContent::email("someone@example.org\n"), "mailto:someone@example.org"},
        {CuewiseAction::openMail, DetectedContent::email(" someone@example.org\r\n"), "mailto:someone@example.org"},
        {CuewiseAction::callPhone, DetectedContent::phone("138 1234 5678"), "tel:13812345678"},
        {CuewiseAction::callPhone, DetectedContent::phone("+86 (138) 1234-5678"), "tel:+8613812345678"},
        {CuewiseAction::openMapLocation, DetectedContent::geoCoordinate(39.9042, 116.0),
            "https://maps.google.com/?ll=39.9042,116.0&q=39.9042,116.0"},
        {CuewiseAction::openMapLocation, DetectedContent::geoCoordinate(-33.8688, 151.2093),
            "https://maps.google.com/?ll=-33.8688,151.2093&q=-33.8688,151.2093"},
        // never in exponent form
        {CuewiseAction::openMapLocation, DetectedContent::geoCoordinate(0.0001, 0.5),
            "https://maps.google.com/?ll=0.0001,0.5&q=0.0001,0.5"},
        {CuewiseAction::openMapLocation, DetectedContent::geoCoordinate(-0.00000123, 180),
            "https://maps.google.com/?ll=-0.00000123,180.0&q=-0.00000123,180.0"},
    };
    for (const Case& c : cases) {
        Desk desk;
        desk.run(c.action, c.content);
        EXPECT_EQ(desk.opened(), Strings{c.opened}) << c.opened;
        EXPECT_TRUE(desk.writes().empty());
    }
}

// The repository itself: deeper pages (blob, tree, issues …) with their query and fragment are cut.
TEST(ActionExecutor, OpenRepoOpensOwnerAndRepository)
{
    // The first two non-empty path segments are kept: /a//b/tree/main/src?x=1#L10 becomes /a/b,
    // while user, port and percent-encoding stay as written. The host is matched without regard to
    // case but put back as given. gist.github.com passes and notgithub.com does not, so a bare
    // "ends with github.com" test would be wrong. With a single segment nothing is cut, not even
    // the query.
    const std::pair<const char*, const char*> cases[] = {
        {"https://github.com/a/b", "https://github.com/a/b"},
        {"https://github.com/owner/repo/blob/main/README.md", "https://github.com/owner/repo"},
        {"https://github.com/owner/repo/tree/main/src", "https://github.com/owner/repo"},
        {"https://github.com/owner/repo/issues?q=is%3Aopen#top", "https://github.com/owner/repo"},
        {"https://github.com/owner/repo/pull/12/files#diff-1", "https://github.com/owner/repo"},
        {"https://github.com/owner/repo/", "https://github.com/owner/repo"},
        {"https://github.com/a/b/c/d?tab=1", "https://github.com/a/b"},
        {"https://gitlab.com/group/project/-/merge_requests/7", "https://gitlab.com/group/project"},
        {"https://user@gitlab.com:8443/a//b/tree/main/src?x=1#L10", "https://user@gitlab.com:8443/a/b"},
        {"https://bitbucket.org/%C3%A9t%C3%A9/repo/src/x", "https://bitbucket.org/%C3%A9t%C3%A9/repo"},
        {"https://GitHub.com/owner/repo/blob/main/x", "https://GitHub.com/owner/repo"},  // case of the host
        {"https://gist.github.com/a/b/c/d", "https://gist.github.com/a/b"},
        // no repository path, or no code host: the link as it is
        {"https://github.com/a", "https://github.com/a"},
        {"https://github.com/a?tab=repositories", "https://github.com/a?tab=repositories"},
        {"https://example.com/a/b/c/d?x=1", "https://example.com/a/b/c/d?x=1"},
        {"https://example.com/github.com/a/b/c", "https://example.com/github.com/a/b/c"},  // the host decides
        {"https://notgithub.com/a/b/c", "https://notgithub.com/a/b/c"},
    };
    for (const auto& [from, to] : cases) {
        Desk desk;
        desk.run(CuewiseAction::openRepo, link(from));
        EXPECT_EQ(desk.opened(), Strings{to}) << from;
    }
}

// The calendar program gets the event itself; the clipboard keeps what the user copied.
TEST(ActionExecutor, AddToCalendarHandsTheEventToTheCalendar)
{
    ScopedTimeZone zone("Asia/Shanghai");
    ScopedLanguage language("german");
    Desk desk;
    desk.workspace.calendar = "org.gnome.Calendar.desktop";
    desk.run(CuewiseAction::addToCalendar, DetectedContent::datetime(utc(2025, 1, 5, 6, 30), "2025-01-05 14:30\n"));
    ASSERT_EQ(desk.workspace.openedEvents().size(), 1u);
    const auto& [application, ics] = desk.workspace.openedEvents().front();
    EXPECT_EQ(application, "org.gnome.Calendar.desktop");
    EXPECT_TRUE(ics.starts_with("BEGIN:VCALENDAR\r\n"));
    for (const char* line :
        {"\r\nDTSTART;TZID=Asia/Shanghai:20250105T143000\r\n", "\r\nDTEND;TZID=Asia/Shanghai:20250105T153000\r\n",
            "\r\nSUMMARY:2025-01-05 14:30\r\n", "\r\nDESCRIPTION:2025-01-05 14:30\\n\r\n", "\r\nBEGIN:VTIMEZONE\r\n"})
        EXPECT_NE(ics.find(line), std::string::npos) << line << " in\n" << ics;
    EXPECT_TRUE(desk.writes().empty());
    EXPECT_EQ(desk.outcomes, std::vector<ActionOutcome>{ActionOutcome::done});
}

// Without a calendar program that takes the event, its text goes on the clipboard, wholly in the
// interface language, and the action counts as not carried out, so that the user hears why.
TEST(ActionExecutor, AddToCalendarWithoutCalendarCopiesTheEventText)
{
    ScopedTimeZone zone("Asia/Shanghai");
    const auto content = DetectedContent::datetime(utc(2025, 1, 5, 6, 30), "2025-01-05 14:30");
    struct Case {
        const char* language;
        std::string text;
    };
    const Case cases[] = {
        {"english", "From Clipboard\nTime: Jan 5, 2025 14:30\nOriginal: 2025-01-05 14:30"},
        {"chinese", "来自剪贴板\n时间：2025年1月5日 14:30\n原始内容：2025-01-05 14:30"},
        {"japanese", "クリップボードから\n時間：2025年1月5日 14:30\n元の内容：2025-01-05 14:30"},
        {"french", "Du presse-papiers\nHeure\u00A0: 5 janvier 2025 à 14:30\nOriginal\u00A0: 2025-01-05 14:30"},
        {"german", "Aus der Zwischenablage\nZeit: 5. Januar 2025 um 14:30\nOriginal: 2025-01-05 14:30"},
    };
    for (const Case& c : cases) {
        ScopedLanguage language(c.language);
        for (const bool installed : {false, true}) {
            Desk desk;
            if (installed) {
                desk.workspace.calendar = "org.gnome.Calendar.desktop";
                desk.workspace.accepts = false;  // it would not start
            }
            desk.run(CuewiseAction::addToCalendar, content);
            EXPECT_EQ(desk.writes(), Strings{c.text}) << c.language;
            EXPECT_EQ(desk.workspace.openedEvents().size(), installed ? 1u : 0u);
            EXPECT_EQ(desk.outcomes, std::vector<ActionOutcome>{ActionOutcome::notOpened});
        }
    }
}

// Every action reports once; opening says whether the desktop took the link or the calendar, while
// clipboard actions report as done whatever they achieved.
TEST(ActionExecutor, ReportsWhetherTheDesktopTookWhatItOpens)
{
    ScopedLanguage language("english");
    const std::pair<CuewiseAction, DetectedContent> opening[] = {
        {CuewiseAction::openBrowser, link("https://example.com/a")},
        {CuewiseAction::openBrowser, DetectedContent::imageURL(*URL::parse("https://example.com/a.png"))},
        {CuewiseAction::openMail, DetectedContent::email("someone@example.com")},
        {CuewiseAction::callPhone, DetectedContent::phone("138 1234 5678")},
        {CuewiseAction::openMapLocation, DetectedContent::geoCoordinate(39.9042, 116.0)},
        {CuewiseAction::openRepo, link("https://github.com/owner/repo/blob/main/x")},
        {CuewiseAction::addToCalendar, DetectedContent::datetime(utc(2025, 1, 5, 6, 30), "2025-01-05 14:30")},
    };
    for (const bool accepts : {true, false}) {
        for (const auto& [action, content] : opening) {
            Desk desk;
            desk.workspace.calendar = "org.gnome.Calendar.desktop";
            desk.workspace.accepts = accepts;
            desk.run(action, content);
            EXPECT_EQ(
                desk.outcomes, std::vector<ActionOutcome>{accepts ? ActionOutcome::done : ActionOutcome::notOpened})
                << action.key() << (accepts ? " taken" : " refused");
        }
    }
    const std::pair<CuewiseAction, DetectedContent> copying[] = {
        {CuewiseAction::copyColorHex, DetectedContent::color({1, 0, 0, 1}, "#FF0000")},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("2*3", 6)},
        {CuewiseAction::formatJSON, DetectedContent::jsonContent("{\"a\":}")},  // fails: still done, as before
        {CuewiseAction::callPhone, link("https://example.com/a")},  // another case: nothing to do
    };
    for (const auto& [action, content] : copying) {
        Desk desk;
        desk.workspace.accepts = false;
        desk.run(action, content);
        EXPECT_EQ(desk.outcomes, std::vector<ActionOutcome>{ActionOutcome::done}) << action.key();
    }
}

TEST(ActionExecutor, CopiesConvertedTexts)
{
    struct Case {
        CuewiseAction action;
        DetectedContent content;
        std::string written;
    };
    const Case cases[] = {
        {CuewiseAction::copyColorHex, DetectedContent::color({1, 136 / 255.0, 0, 1}, "#FF8800"), "#FF8800"},
        {CuewiseAction::copyColorRGB, DetectedContent::color({1, 136 / 255.0, 0, 1}, "#FF8800"), "rgb(255, 136, 0)"},
        {CuewiseAction::copyColorRGB, DetectedContent::color({128 / 255.0, 1, 0, 0}, "#80FF0000"),
            "rgba(128, 255, 0, 0)"},
        {CuewiseAction::copyColorRGB, DetectedContent::color({0, 0, 0, 1}, "#000000FF"), "rgb(0, 0, 0)"},
        // a see-through colour keeps its alpha: as written in the copied function, else to three places
        {CuewiseAction::copyColorHex, DetectedContent::color({1, 0, 0, 0.5}, "#FF000080", "0.5"), "#FF000080"},
        {CuewiseAction::copyColorRGB, DetectedContent::color({1, 0, 0, 0.5}, "#FF000080", "0.5"),
            "rgba(255, 0, 0, 0.5)"},
        {CuewiseAction::copyColorRGB, DetectedContent::color({1, 0, 0, 0.5}, "#FF000080", ".50"),
            "rgba(255, 0, 0, .50)"},
        {CuewiseAction::copyColorRGB, DetectedContent::color({1, 136 / 255.0, 0, 128 / 255.0}, "#FF880080"),
            "rgba(255, 136, 0, 0.502)"},
        {CuewiseAction::copyColorRGB, DetectedContent::color({1, 1, 1, 1 / 255.0}, "#FFFFFF01"),
            "rgba(255, 255, 255, 0.004)"},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("2*3", 6), "6"},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("-1/2", -0.5), "-0.5"},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("x", 2.5e-7), "2.5e-07"},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("x", 1234567.5), "1234567.5"},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("x", 1999.99 * 12), "23999.88"},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("x", 1e20), "100000000000000000000"},
        {CuewiseAction::copyResult, DetectedContent::mathExpression("0.1+0.2", 0.1 + 0.2), "0.3"},
        {CuewiseAction::convertToMarkdown, DetectedContent::richHTML("fallback", "<h2>T</h2><p>A <b>b</b></p>"),
            "## T\n\nA **b**"},
        {CuewiseAction::convertToMarkdown, DetectedContent::richHTML("fall  back", "<img src=x>"), "fall back"},
        {CuewiseAction::convertToPlainText, DetectedContent::richHTML(" 中 文  x ", "<b>y</b>"), "中文 x"},
        {CuewiseAction::convertToPlainText, DetectedContent::mathExpression("1 +  2", 3), "1 + 2 = 3"},
        {CuewiseAction::formatJSON, DetectedContent::jsonContent("[1,2]"), "[\n  1,\n  2\n]"},
        {CuewiseAction::minifyJSON, DetectedContent::jsonContent("{ \"a\" : [ 1 , 2 ] }"), "{\"a\":[1,2]}"},
        {CuewiseAction::formatJSON, DetectedContent::jsonContent("{\"名\":\"値\"}"), "{\n  \"名\": \"値\"\n}"},
    };
    for (const Case& c : cases) {
        Desk desk;
        desk.run(c.action, c.content);
        EXPECT_EQ(desk.writes(), Strings{c.written}) << c.action.key();
        EXPECT_TRUE(desk.opened().empty());
    }
}

TEST(ActionExecutor, AWriteNeverReplacesACopyNewerThanTheContent)
{
    Desk desk;
    const std::int64_t shown = desk.clipboard.changeCount();
    desk.clipboard.copy("copied while the panel was open");
    ActionExecutor::execute(CuewiseAction::copyColorHex, DetectedContent::color({1, 0.5, 0, 1}, "#FF8000"),
        desk.writingOver(shown), desk.workspace);
    EXPECT_TRUE(desk.writes().empty());
    EXPECT_EQ(desk.clipboard.snapshot().text, "copied while the panel was open");
}

TEST(ActionExecutor, FailedConversionsLeaveTheClipboardAlone)
{
    // Three ways to fail: empty HTML, which unlike a lone image does not fall back to the plain
    // text; JSON with no value after the colon; and a bare number, which the JSON standard allows
    // but which is not rewritten here.
    const std::pair<CuewiseAction, DetectedContent> cases[] = {
        {CuewiseAction::convertToMarkdown, DetectedContent::richHTML("text", "")},
        {CuewiseAction::formatJSON, DetectedContent::jsonContent("{\"a\":}")},
        {CuewiseAction::minifyJSON, DetectedContent::jsonContent("42")},
    };
    for (const auto& [action, content] : cases) {
        Desk desk;
        desk.run(action, content);
        EXPECT_TRUE(desk.writes().empty()) << action.key();
        EXPECT_EQ(desk.clipboard.snapshot().text, "before");
    }
}
