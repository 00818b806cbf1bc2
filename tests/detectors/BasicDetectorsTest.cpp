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
            {"http://localhost:8080/x", "-"},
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
    expectDetections(PhoneDetector("phone", 5),
        {
            {"+86 138-1234-5678", "phone 138 1234 5678"},
            {"8613812345678", "phone 138 1234 5678"},
            {"138 1234 5678", "phone 138 1234 5678"},
            {"13812345678\n", "phone 138 1234 5678"},
            {"+8613912345678", "phone 139 1234 5678"},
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
