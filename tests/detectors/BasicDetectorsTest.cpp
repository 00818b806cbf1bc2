#include "Describe.h"
#include "detectors/EmailDetector.h"
#include "detectors/ImageURLDetector.h"
#include "detectors/PhoneDetector.h"
#include "detectors/URLDetector.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::describe;
using clipmara::testing::expectDetections;

TEST(EmailDetector, AcceptsOnlyAWholeAddress)
{
    expectDetections(EmailDetector("email", 2),
        {
            {"a.b-c@mail.example.com", "email a.b-c@mail.example.com"},
            {"first+tag@example.co", "email first+tag@example.co"},
            {"a@example.com\n", "email a@example.com\n"},  // "$" tolerates one final line break, which stays
            {"a@example.com\r\n", "email a@example.com\r\n"},
            {"a@b.c", "-"},
            {"user@host", "-"},
            {"a@example.com\n\n", "-"},
            {" a@example.com", "-"},
            {"mail a@example.com", "-"},
            {"ä@example.com", "-"},
            {"", "-"},
        });
}

TEST(URLDetector, TakesWebLinksWithADottedHostAndBareWwwNames)
{
    expectDetections(URLDetector("url", 3),
        {
            {"https://example.com/pic.png", "url https://example.com/pic.png"},
            {"HTTPS://Example.com", "url HTTPS://Example.com"},
            {"http://user:pw@sub.example.org:8080/a?b#c", "url http://user:pw@sub.example.org:8080/a?b#c"},
            {"www.example.com", "url https://www.example.com"},
            {"www.example.com/a b", "-"},  // white space: no link at all
            {"https://example.com/ä", "url https://example.com/%C3%A4"},  // other characters are percent-encoded
            {"WWW.example.com", "-"},
            {" www.example.com", "-"},
            {"http://localhost:8080/x", "url http://localhost:8080/x"},  // a local server with its port
            {"ftp://files.example.org/a", "-"},
            {"mailto:a@example.com", "-"},
            {"example.com", "-"},
            {"https://", "-"},
            {"", "-"},
        });
}

TEST(ImageURLDetector, NeedsAnImageExtensionAndAScheme)
{
    expectDetections(ImageURLDetector("imageURL", 4),
        {
            {"http://localhost/pic.png", "imageURL http://localhost/pic.png"},
            {"ftp://files.example.org/a.JPG", "imageURL ftp://files.example.org/a.JPG"},
            {"file:///tmp/a.heic", "imageURL file:///tmp/a.heic"},
            {"https://cdn.example.com/a.png?w=200", "imageURL https://cdn.example.com/a.png?w=200"},
            {"https://x.org/a.AVIF", "imageURL https://x.org/a.AVIF"},
            {"img/a.webp?x=1", "-"},  // no scheme
            {"http://localhost/pic.pngx", "-"},
            {"http://localhost/a b.png", "-"},
            {"http://localhost/png", "-"},
            {".png", "-"},
            {"", "-"},
        });
}

TEST(PhoneDetector, GroupsElevenDigitMobileNumbers)
{
    // The country code stays when it was written, so that the number dials from abroad.
    expectDetections(PhoneDetector("phone", 5),
        {
            {"+86 138-1234-5678", "phone +86 138 1234 5678"},
            {"8613812345678", "phone +86 138 1234 5678"},
            {"138 1234 5678", "phone 138 1234 5678"},
            {"13812345678\n", "phone 138 1234 5678"},
            {"+8613912345678", "phone +86 139 1234 5678"},
            {"12345678901", "-"},
            {"1381234567", "-"},
            {"138123456789", "-"},
            {"138\t1234\t5678", "-"},
            {"(+86)13812345678", "-"},
            {"++8613812345678", "-"},
            {std::string(100, ' ') + "13812345678", "phone 138 1234 5678"},  // spaces are dropped, however many
            {"", "-"},
        });
}

TEST(PhoneDetector, KeepsDigitsOfOtherScriptsThatThePatternAccepts)
{
    // \d is any decimal digit; the grouping keeps the characters as written.
    EXPECT_EQ(
        describe(PhoneDetector("phone", 5).detect("138\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668", std::nullopt)),
        "phone 138 \u0661\u0662\u0663\u0664 \u0665\u0666\u0667\u0668");
}

TEST(PhoneDetector, ReadsEveryCountrysNumbersInInternationalFormAndTheRegionsInNationalForm)
{
    const std::vector<std::pair<std::string, std::string>> anywhere = {
        {"+49 30 1234567", "phone +49 30 1234567"},
        {"+1 415 555 0100", "phone +1 415-555-0100"},
        {"+44 20 7946 0958", "phone +44 20 7946 0958"},
        {"+44 (0)20 7946-0958", "phone +44 20 7946 0958"},
        {"+14155550123", "phone +1 415-555-0123"},
        {"+81 3-1234-5678", "phone +81 3-1234-5678"},
        {"+86 138 0013 8000", "phone +86 138 0013 8000"},
        {"+49 30 1234-5678", "phone +49 30 12345678"},
        {"+1 (415) 555-2671", "phone +1 415-555-2671"},
        {"+33 1 23 45 67 89", "phone +33 1 23 45 67 89"},
        // not a number anywhere
        {"+49 30 12", "-"},
        {"+1 415 555 01000", "-"},
        {"+4 930 1234567", "-"},  // the area code split from the country code's digits
        {"+49 301 234567", "-"},  // the area code run into the subscriber's number
        {"Tel: +49 30 1234567", "-"},
        {"+49 30 1234567 ext", "-"},
        {"+1 415 555 0100, +1 415 555 0101", "-"},
        {"+12", "-"},
    };
    // Numbers without a country code are read for the user's region only.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> national = {
        {"DE",
            {
                {"030 12345678", "phone 030 12345678"},
                {"030 1234 5678", "phone 030 12345678"},
                {"(415) 555-0123", "-"},
                {"30 12345678", "-"},  // Germany dials the 0
                {"03012345678", "-"},  // a bare run of digits is an identifier
                {"02.01.2027", "-"},  // a date, though 0201 is Essen
                {"0201 2027", "phone 0201 2027"},
                {"4711-0815", "-"},
            }},
        {"US",
            {
                {"(415) 555-0123", "phone (415) 555-0123"},
                {"415-555-0123", "phone (415) 555-0123"},
                {"415.555.0123", "phone (415) 555-0123"},
                {"1-800-555-0199", "phone (800) 555-0199"},
                {"4155550123", "-"},
                {"2024-000123", "-"},  // an order number, though 202 400 0123 would be valid
                {"123-456-7890", "-"},
                {"978-3-16-148410-0", "-"},
                {"03/04/2026", "-"},
                {"030 12345678", "-"},
            }},
        {"CN", {{"010-12345678", "phone 010 1234 5678"}, {"0755-8888-6666", "phone 0755 8888 6666"}}},
        {"", {{"030 12345678", "-"}, {"(415) 555-0123", "-"}}},
    };
    for (const auto& [region, cases] : national) {
        SCOPED_TRACE("region " + region);
        const PhoneDetector detector("phone", 5, region);
        expectDetections(detector, anywhere);
        expectDetections(detector, cases);
    }
}

TEST(EmailDetector, TakesTheAddressOutOfAMailtoLinkOrAWrapping)
{
    expectDetections(EmailDetector("email", 2),
        {
            {"mailto:anya@example.com", "email anya@example.com"},
            {"MAILTO:anya@example.com", "email anya@example.com"},
            {"<anya@example.com>", "email anya@example.com"},
            {"<mailto:anya@example.com>", "email anya@example.com"},
            {"[Anya](mailto:anya@example.com)", "email anya@example.com"},
            {"\"anya@example.com\"", "email anya@example.com"},
            {"mailto:anya@example.com?subject=Hi", "-"},
            {"mailto:", "-"},
            {"mailto:anya", "-"},
            {"<>", "-"},
            {"Anya <anya@example.com>", "-"},
        });
}

TEST(URLDetector, TakesLocalServersWithAPortWrappedLinksAndBareDomainsWithAKnownSuffix)
{
    expectDetections(URLDetector("url", 3),
        {
            {"http://localhost:3000/api/users", "url http://localhost:3000/api/users"},
            {"http://LOCALHOST:8080", "url http://LOCALHOST:8080"},
            {"http://127.0.0.1:8000/", "url http://127.0.0.1:8000/"},
            {"http://[::1]:8080/x", "url http://[::1]:8080/x"},
            {"http://localhost/x", "-"},  // no port: as before
            {"http://intranet:8080/x", "-"},  // a bare name with a port could be anything
            {"<https://example.com/a>", "url https://example.com/a"},
            {"(https://example.com/a)", "url https://example.com/a"},
            {"\"https://example.com/a\"", "url https://example.com/a"},
            {"'https://example.com/a'", "url https://example.com/a"},
            {"\u201Chttps://example.com/a\u201D", "url https://example.com/a"},
            {"`https://example.com/a`", "url https://example.com/a"},
            {"[the docs](https://example.com/docs)", "url https://example.com/docs"},
            {"[the docs](https://example.com/docs \"Docs\")", "url https://example.com/docs"},
            {"https://en.wikipedia.org/wiki/Mercury_(planet)", "url https://en.wikipedia.org/wiki/Mercury_(planet)"},
            {"(https://en.wikipedia.org/wiki/Mercury_(planet))", "url https://en.wikipedia.org/wiki/Mercury_(planet)"},
            {"<www.example.com>", "url https://www.example.com"},
            {"example.com/pricing", "url https://example.com/pricing"},
            {"docs.example.co.uk/a/b?c=d", "url https://docs.example.co.uk/a/b?c=d"},
            {"(example.com/pricing)", "url https://example.com/pricing"},
            {"file.txt/notes", "-"},
            {"co.uk/pricing", "-"},  // a suffix, not a name under one
            {"example.com", "-"},  // without a path it may be a file name or prose
            {"example.com/", "-"},
            {"src/main.cpp", "-"},
            {"user@example.com/x", "-"},
            {"example.com:8080/x", "-"},
            {"<https://example.com/a", "-"},
            {"<>", "-"},
            {"[the docs]()", "-"},
        });
}

TEST(ImageURLDetector, TakesAWrappedImageLink)
{
    expectDetections(ImageURLDetector("imageURL", 4),
        {
            {"![chart](ftp://files.example.org/chart.png)", "imageURL ftp://files.example.org/chart.png"},
            {"<file:///tmp/a.png>", "imageURL file:///tmp/a.png"},
            {"(img/a.png)", "-"},
        });
}
