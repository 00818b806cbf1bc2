#include "text/TextProcessor.h"

#include <gtest/gtest.h>

#include <string>

using namespace clipmara;

namespace {

// An offset header: bytes 105 to 199 of the text.
TEST(ExtractFragment, ByOffsetHeader)
{
    const std::string header = "Version:0.9\r\nStartFragment:0000000105\r\nEndFragment:0000000200\r\n<html><body>";
    const std::string html = header + std::string(105 - header.size(), ' ') + std::string(95, 'x') + "</body></html>";
    EXPECT_EQ(TextProcessor::extractFragmentHTML(html), std::string(95, 'x'));
}

TEST(ExtractFragment, FallsThroughInOrder)
{
    const std::string markers = "<!--StartFragment--><b>Hi</b><!--EndFragment-->";
    struct Row {
        std::string html;
        std::string expected;
    };
    const Row rows[] = {
        // no usable EndFragment: the comment markers
        {"StartFragment:0000000010\r\nEndFragment:x\r\n<html><body>" + markers + "</body></html>", "<b>Hi</b>"},
        // offsets beyond the end
        {"StartFragment:40\nEndFragment:99999\n<html>" + markers, "<b>Hi</b>"},
        // an offset inside a two-byte character
        {"StartFragment:0000000052\nEndFragment:0000000060\n<p>é</p>" + markers, "<b>Hi</b>"},
        {"StartFragment:-5\nEndFragment:20\n<x>" + markers, "<b>Hi</b>"},
        // end marker before the start marker: the first end marker after it
        {"<!--EndFragment--><!--StartFragment-->a<!--EndFragment-->", "a"},
        {"<!--EndFragment--><!--StartFragment-->a", "<!--EndFragment--><!--StartFragment-->a"},
        {"<html><body class=\"c\">\n<p>x</p>\n</body></html>", "\n<p>x</p>\n"},
        {"<body></body>", ""},
        {"<BODY>x</BODY>", "<BODY>x</BODY>"},  // the body tag is matched case-sensitively
        {"</body><body>x</body>", "x"},
        {"<body", "<body"},
        {"plain", "plain"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextProcessor::extractFragmentHTML(row.html), row.expected) << row.html;
}

}  // namespace
