#include "detection/CuewiseAction.h"
#include "detection/DetectedContent.h"
#include "detection/ServiceSettings.h"
#include "fakes/MemoryPreferences.h"
#include "ports/SettingKeys.h"

#include "ScopedLanguage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace clipmara;
using clipmara::testing::ScopedLanguage;

namespace {

DetectedContent link(const char* text)
{
    return DetectedContent::url(*URL::parse(text));
}

// Turns the actions into their keys, keeping the order, so that a failed comparison prints
// readable names.
std::vector<std::string> actionKeys(const DetectedContent& content)
{
    std::vector<std::string> keys;
    for (CuewiseAction action : CuewiseAction::actions(content))
        keys.emplace_back(action.key());
    return keys;
}

using Keys = std::vector<std::string>;

}  // namespace

TEST(CuewiseAction, RepositoryTestOnLinks)
{
    struct Case {
        const char* link;
        Keys actions;
    };
    const Case cases[] = {
        {"https://GitHub.COM/owner/repo", {"openBrowser", "openRepo"}},  // host lower-cased first
        {"https://github.com/owner", {"openBrowser"}}, {"https://github.com/", {"openBrowser"}},
        {"https://github.com/owner//repo/", {"openBrowser", "openRepo"}},  // empty pieces dropped
        {"https://github.com/a/b/tree/main/src", {"openBrowser", "openRepo"}},
        {"https://gist.github.com/a/b", {"openBrowser", "openRepo"}},  // a subdomain
        {"https://notgitlab.company.org/a/b", {"openBrowser"}},  // the whole host or a subdomain,
        {"https://notgithub.com/a/b", {"openBrowser"}},  // never a substring
        {"https://github.com.evil.example/a/b", {"openBrowser"}},
        {"https://bitbucket.org/a/b?x=1#y", {"openBrowser", "openRepo"}}, {"https://example.com/a/b", {"openBrowser"}},
        {"https://example.com/github.com/b", {"openBrowser"}},  // the path is not the host
        {"https://user:pw@github.com:8443/a/b", {"openBrowser", "openRepo"}},
        {"https://github.com/a%2Fb", {"openBrowser", "openRepo"}},  // the path is decoded first
        {"mailto:github.com/a/b", {"openBrowser"}},  // no host
    };
    for (const auto& c : cases)
        EXPECT_EQ(actionKeys(link(c.link)), c.actions) << c.link;
}

// The application runs under the user's locale; a Turkish one maps "I" to no ASCII letter.
TEST(CuewiseAction, HostsAreFoldedInASCIIUnderATurkishLocale)
{
    // The name is copied into a string at once, because a later setlocale call may overwrite the
    // buffer that the returned pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed call leaves the locale as it was, so leaving the test here needs no restore.
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "scripts/setup generates this locale";
    EXPECT_EQ(actionKeys(link("https://GITHUB.COM/owner/repo")), (Keys{"openBrowser", "openRepo"}));
    EXPECT_EQ(actionKeys(link("https://BITBUCKET.ORG/owner/repo")), (Keys{"openBrowser", "openRepo"}));
    MemoryPreferences preferences;
    // Hosts from the preferences must be folded as well, since they are compared with a link's
    // lower-cased host.
    preferences.setStringList(SettingKeys::codeHosts, {"GIT.INTRA.EXAMPLE"});
    EXPECT_EQ(ServiceSettings::load(preferences).codeHosts, std::vector<std::string>{"git.intra.example"});
    // The locale belongs to the whole process. The checks above are EXPECTs, which do not leave
    // the function when they fail, so this restore is still reached.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CuewiseAction, CodeHostsAreASetting)
{
    // The current settings are shared by later tests, so they are kept here and put back at the
    // end.
    const ServiceSettings saved = ServiceSettings::current();
    ServiceSettings custom;
    custom.codeHosts = {"git.example.org"};
    ServiceSettings::setCurrent(custom);
    EXPECT_EQ(actionKeys(link("https://git.example.org/a/b")), (Keys{"openBrowser", "openRepo"}));
    // The list replaces the default hosts instead of adding to them, so github.com no longer
    // counts as a code host.
    EXPECT_EQ(actionKeys(link("https://github.com/a/b")), (Keys{"openBrowser"}));
    ServiceSettings::setCurrent(saved);
}

TEST(CuewiseAction, EveryCaseHasItsFixedList)
{
    const auto image = DetectedContent::imageURL(*URL::parse("https://github.com/a/b/raw/main/x.png"));
    EXPECT_EQ(actionKeys(image), (Keys{"openBrowser"}));  // the repository test is for links alone
    EXPECT_EQ(actionKeys(DetectedContent::email("a@b.cd")), (Keys{"openMail"}));
    EXPECT_EQ(actionKeys(DetectedContent::phone("138 1234 5678")), (Keys{"callPhone"}));
    EXPECT_EQ(actionKeys(DetectedContent::datetime(TimePoint{}, "2025-01-05")), (Keys{"addToCalendar"}));
    EXPECT_EQ(actionKeys(DetectedContent::color({1, 0, 0, 1}, "#F00")), (Keys{"copyColorHex", "copyColorRGB"}));
    EXPECT_EQ(actionKeys(DetectedContent::mathExpression("1+1", 2)), (Keys{"copyResult"}));
    EXPECT_EQ(actionKeys(DetectedContent::geoCoordinate(1, 2)), (Keys{"openMapLocation"}));
    EXPECT_EQ(
        actionKeys(DetectedContent::richHTML("x", "<b>x</b>")), (Keys{"convertToMarkdown", "convertToPlainText"}));
    EXPECT_EQ(actionKeys(DetectedContent::jsonContent("[]")), (Keys{"formatJSON", "minifyJSON"}));
}

TEST(CuewiseAction, AllCasesInDeclarationOrderWithLabelsAndIcons)
{
    ScopedLanguage scope("english");
    const auto& all = CuewiseAction::allCases();
    // The count and both ends are fixed, so adding an action means changing this test too.
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front(), CuewiseAction::openBrowser);
    EXPECT_EQ(all.back(), CuewiseAction::openRepo);
    EXPECT_EQ(CuewiseAction(CuewiseAction::minifyJSON).iconName(), "arrow.up.and.down.text.horizontal");
    EXPECT_EQ(CuewiseAction(CuewiseAction::addToCalendar).displayName(), "Add to Calendar");
    for (CuewiseAction action : all) {
        EXPECT_NE(action.displayName(), action.key()) << action.key();  // every key has a label
        EXPECT_FALSE(action.iconName().empty());
    }
}

TEST(DetectedContent, DisplayTypeFollowsTheLanguage)
{
    {
        // Each language has its own block, so that one guard ends before the next begins.
        ScopedLanguage scope("japanese");
        EXPECT_EQ(link("https://a.com").displayType(), "URL");
        EXPECT_EQ(DetectedContent::richHTML("", "").displayType(), "リッチテキスト");
    }
    {
        ScopedLanguage scope("german");
        EXPECT_EQ(DetectedContent::richHTML("", "").displayType(), "Rich Text");
        EXPECT_EQ(DetectedContent::geoCoordinate(0, 0).displayType(), "Koordinaten");
    }
    ScopedLanguage scope("chinese");
    EXPECT_EQ(DetectedContent::mathExpression("1", 1).displayType(), "数学计算");
    EXPECT_EQ(DetectedContent::jsonContent("[]").iconName(), "curlybraces");
    EXPECT_EQ(DetectedContent::geoCoordinate(0, 0).iconName(), "location.fill");
}

TEST(DetectedContent, FormatNumberUsesTheCConventions)
{
    struct Case {
        double value;
        const char* text;
    };
    // Fractions keep at most 15 significant digits: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // comes out as 0.3, while 1/3 stops after fifteen threes. Whole numbers are written out in
    // full, so 1e15 shows its sixteen digits and no exponent. Small values use an exponent of at
    // least two digits.
    const Case cases[] = {
        {36, "36"},
        {0.1, "0.1"},
        {2.5e-7, "2.5e-07"},
        {1e15, "1000000000000000"},
        {1e21, "1000000000000000000000"},
        {-0.0, "-0"},
        {1.0 / 3.0, "0.333333333333333"},
        {1234567.5, "1234567.5"},
        {1999.99 * 12, "23999.88"},
        {0.1 + 0.2, "0.3"},
        {1.2e-7, "1.2e-07"},
        {-0.5, "-0.5"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectedContent::formatNumber(c.value), c.text) << c.value;
    // C libraries differ in the sign or suffix they write with NaN, so only the letters are looked
    // for.
    EXPECT_NE(DetectedContent::formatNumber(std::nan("")).find("nan"), std::string::npos);
}

TEST(DetectedContent, PreviewsByCase)
{
    EXPECT_EQ(DetectedContent::mathExpression("12*3", 36).previewText(), "12*3 = 36");
    // The result is handed in, not worked out from the expression; the preview joins the two and
    // formats the number.
    EXPECT_EQ(DetectedContent::mathExpression("1/4-0.15", 0.1).previewText(), "1/4-0.15 = 0.1");
    // Coordinates are padded to six decimals, unlike results of calculations, which drop trailing
    // zeros.
    EXPECT_EQ(DetectedContent::geoCoordinate(-33.8, 151.2).previewText(), "-33.800000, 151.200000");
    EXPECT_EQ(DetectedContent::datetime(TimePoint{}, "2025-01-05 14:30").previewText(), "2025-01-05 14:30");
    EXPECT_EQ(DetectedContent::color({1, 0.5, 0, 1}, "#FF8000").previewText(), "#FF8000");
    EXPECT_EQ(DetectedContent::phone("138 1234 5678").previewText(), "138 1234 5678");
    EXPECT_EQ(DetectedContent::email("a@example.com\n").previewText(), "a@example.com\n");
    EXPECT_EQ(link("https://example.com/a?b#c").previewText(), "https://example.com/a?b#c");
}

TEST(DetectedContent, RichTextPreviewCutsAtEightyCharacters)
{
    // Each family emoji is one character made of 5 code points and 18 bytes. Eighty of them take
    // 1440 bytes, so a cut counted in bytes or code points would come far too early.
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "👨‍👩‍👧";
    const std::string preview = DetectedContent::richHTML(text, "<p>").previewText();
    std::string expected;
    for (int i = 0; i < 80; ++i)
        expected += "👨‍👩‍👧";
    EXPECT_EQ(preview, expected);
    EXPECT_EQ(DetectedContent::richHTML("short", "<p>").previewText(), "short");
}

TEST(DetectedContent, PreviewIsCutOnlyWhenTheTextGoesOnPastTheLimit)
{
    std::string eighty;
    for (int i = 0; i < 80; ++i)
        eighty += "👨‍👩‍👧";
    EXPECT_FALSE(DetectedContent::richHTML(eighty, "<p>").previewIsCut());
    EXPECT_TRUE(DetectedContent::richHTML(eighty + "x", "<p>").previewIsCut());
    EXPECT_FALSE(DetectedContent::jsonContent("{\"a\":1}").previewIsCut());
    EXPECT_TRUE(DetectedContent::jsonContent("[\"" + std::string(120, 'a') + "\",\"" + std::string(120, 'b') + "\"]")
                    .previewIsCut());
    EXPECT_FALSE(DetectedContent::email(eighty + eighty).previewIsCut());
}

TEST(DetectedContent, JsonPreviewIsThePrettyFormCutAtTwoHundred)
{
    EXPECT_EQ(DetectedContent::jsonContent("{\"b\":1,\"a\":[1,2]}").previewText(),
        "{\n  \"b\": 1,\n  \"a\": [\n    1,\n    2\n  ]\n}");

    std::string big = "[";
    for (int i = 0; i < 100; ++i)
        big += (i ? ",\"" : "\"") + std::string("item") + std::to_string(i) + "\"";
    big += "]";
    const std::string preview = DetectedContent::jsonContent(big).previewText();
    EXPECT_EQ(preview.size(), 200u);  // ASCII: characters are bytes
    EXPECT_EQ(preview.substr(0, 13), "[\n  \"item0\",\n");

    // Not a document: the first 80 characters of the text as it stands.
    const std::string notJson = "{\"a\":1,}" + std::string(200, ' ');
    EXPECT_EQ(DetectedContent::jsonContent(notJson).previewText(), notJson.substr(0, 80));
    EXPECT_EQ(DetectedContent::jsonContent("42").previewText(), "42");  // a scalar is no document
}

TEST(URL, ParsesReferencesWithSchemeHostAndDecodedPath)
{
    // Scheme and host keep their letter case, and the host leaves out user info and port. Only the
    // path is decoded: the full string still has "%20" where the path has a space.
    auto url = URL::parse("HTTPS://user:pw@Example.com:8080/a%20b/c?q=1#f");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "HTTPS");
    EXPECT_EQ(url->host(), "Example.com");
    EXPECT_EQ(url->path(), "/a b/c");
    EXPECT_EQ(url->absoluteString(), "HTTPS://user:pw@Example.com:8080/a%20b/c?q=1#f");

    auto relative = URL::parse("img/a.webp?x=1");
    ASSERT_TRUE(relative);
    EXPECT_FALSE(relative->scheme());
    EXPECT_FALSE(relative->host());

    auto file = URL::parse("file:///tmp/a.heic");
    ASSERT_TRUE(file);
    // Three slashes leave the authority empty, which is reported as no host instead of an empty
    // one.
    EXPECT_FALSE(file->host());
    EXPECT_EQ(URL::parse("http://[::1]:80/x")->host(), "::1");
}

TEST(URL, CharactersOutsideRfc3986)
{
    EXPECT_FALSE(URL::parse(""));
    EXPECT_FALSE(URL::parse("https://example.com/a b"));  // white space: no link
    EXPECT_FALSE(URL::parse("https://example.com\n"));
    EXPECT_FALSE(URL::parse(std::string("https://a.com/\0", 15)));
    EXPECT_EQ(URL::parse("https://de.wikipedia.org/wiki/Zürich")->absoluteString(),
        "https://de.wikipedia.org/wiki/Z%C3%BCrich");
    EXPECT_EQ(URL::parse("https://de.wikipedia.org/wiki/Zürich")->path(), "/wiki/Zürich");
    EXPECT_EQ(URL::parse("https://a.com/x?q=a|b")->absoluteString(), "https://a.com/x?q=a%7Cb");
    EXPECT_EQ(URL::parse("https://a.com/100%")->absoluteString(), "https://a.com/100%25");
    EXPECT_EQ(URL::parse("https://a.com/%41")->absoluteString(), "https://a.com/%41");
    EXPECT_FALSE(URL::parse("http://[::1/"));  // still RFC 3986 after encoding: an unclosed IP literal
}
