// The visible notation and the escapes of each report, and the first
// difference of two outputs: tables of cases written by hand. Names are
// short: ctest lists them in 36 columns.
#include <gtest/gtest.h>

#include <string>

#include "comparison.h"
#include "visible_text.h"

namespace {

// Checks how program output is made visible in reports, how it is escaped for JSON, XML and HTML,
// and how the first difference of two outputs is found and cut to a window. Each table pairs an
// input with its exact result, mostly as bytes, so that invisible characters can be told apart in
// the source. The window tests build on the notation: a window counts characters of the visible
// line, not bytes of the output, and the shortcuts that skip building the whole line must agree
// with it.
struct Shown {
    const char* name;
    std::string text;
    std::string visible;
};

class Notation : public testing::TestWithParam<Shown> {};

TEST_P(Notation, Line) {
    EXPECT_EQ(visibleLine(GetParam().text), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Is, Notation,
    testing::Values(Shown{"plain", "0-> 1, 2", "0-> 1, 2"},
                    Shown{"trailing", "0-> 1,  ", "0-> 1,\xE2\x90\xA0\xE2\x90\xA0"},
                    Shown{"inner", "a  b", "a  b"},
                    Shown{"tab", "a\tb\r", "a\\tb\\r"},
                    Shown{"backslash", "a\\b", "a\\\\b"},
                    Shown{"escape", "\x1b[31mred", "\\x1B[31mred"},
                    Shown{"control", std::string("\x01\x7f\0", 3), "\\x01\\x7F\\x00"},
                    Shown{"invalid", "\xff\xfe\xc3(", "\\xFF\\xFE\\xC3("},
                    Shown{"overlong", "\xc0\xaf", "\\xC0\\xAF"},
                    Shown{"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
                    Shown{"valid", "\xe2\x86\x92 \xc3\xa9", "\xe2\x86\x92 \xc3\xa9"},
                    Shown{"c1", "\xc2\x9b", "\\u{009B}"},
                    Shown{"direction", "\xe2\x80\xae", "\\u{202E}"},
                    Shown{"blank_sign", "\xe2\x90\xa0", "\\u{2420}"},
                    Shown{"cut_sign", "a\xe2\x80\xa6", "a\\u{2026}"},
                    Shown{"bracket", "\xe2\x9f\xa8no line end\xe2\x9f\xa9",
                          "\\u{27E8}no line end\xe2\x9f\xa9"},
                    Shown{"zero_width", "a\xe2\x80\x8b\xe2\x81\xa0\xef\xbb\xbf", "a\\u{200B}\\u{2060}\\u{FEFF}"},
                    Shown{"arabic_mark", "\xd8\x9c", "\\u{061C}"},
                    Shown{"isolate", "\xe2\x81\xa6", "\\u{2066}"},
                    Shown{"soft_hyphen", "\xc2\xad", "\\u{00AD}"},
                    Shown{"tag", "\xf3\xa0\x81\x81", "\\u{E0041}"},
                    Shown{"nonchar", "\xef\xbf\xbe\xef\xbf\xbf\xef\xb7\x90", "\\u{FFFE}\\u{FFFF}\\u{FDD0}"},
                    Shown{"plane_end", "\xf4\x8f\xbf\xbf", "\\u{10FFFF}"},
                    Shown{"visible_near", "\xef\xbf\xbd\xe2\x80\x90\xf3\xa0\x84\x80",
                          "\xef\xbf\xbd\xe2\x80\x90\xf3\xa0\x84\x80"}),
    [](const testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

// Each malformed byte becomes one U+FFFD. The byte C3 lacks its continuation, so it is replaced
// alone and the bracket after it is kept.
TEST(Escape, Utf8) {
    EXPECT_EQ(validUtf8("a\xff\xc3(b\xe2\x86\x92"), "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xe2\x86\x92");
}

// The slash of a closing tag is escaped so that the string can stand inside a script element.
// U+E0041 lies above FFFF: less 10000 it is D0041, whose upper and lower ten bits give DB40 and
// DC41.
TEST(Escape, Json) {
    EXPECT_EQ(visibleJsonString("a\"b\\c\n\x01</script>\xe2\x80\xa8"), "\"a\\\"b\\\\c\\n\\u0001<\\/script>\\u2028\"");
    // The invisible escaped, the string unchanged: a tag as its surrogates.
    EXPECT_EQ(visibleJsonString("\xe2\x80\xae\xef\xbf\xbe\xf3\xa0\x81\x81\xc3\xa9"), "\"\\u202e\\ufffe\\udb40\\udc41\xc3\xa9\"");
}

// XML 1.0 allows neither character, not even as a numeric reference, so the notation stands in for
// them.
TEST(Escape, XmlNoncharacters) {
    EXPECT_EQ(xmlText("\xef\xbf\xbe<\xef\xbf\xbf"), "\\u{FFFE}&lt;\\u{FFFF}");
}

// A window made without the whole line is the window of the whole.
struct Windowed {
    const char* name;
    std::string line;
    std::size_t start;
    std::size_t width;
};

class Win : public testing::TestWithParam<Windowed> {};

// The direct functions must give what the slow way gives. For inside_escape the visible line is
// ab\x01\x01\x01 cd, and 5 characters from position 3 are x01\x, starting and ending within an
// escape.
TEST_P(Win, Whole) {
    const Windowed& c = GetParam();
    EXPECT_EQ(visibleWindow(c.line, c.start, c.width), windowOf(visibleLine(c.line), c.start, c.width));
    EXPECT_EQ(visibleLength(c.line), characterCount(visibleLine(c.line)));
}

INSTANTIATE_TEST_SUITE_P(
    Is, Win,
    testing::Values(Windowed{"fits", "0-> 1, ", 0, 20}, Windowed{"cut_right", "abcdefghij", 0, 4},
                    Windowed{"cut_both", "abcdefghij", 3, 4}, Windowed{"past_end", "abc", 5, 4},
                    // A window's edge inside the notation of a control byte, and inside a character.
                    Windowed{"inside_escape", "ab\x01\x01\x01 cd", 3, 5},
                    Windowed{"multibyte", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 1, 2},
                    Windowed{"blanks", "ab    ", 1, 3}, Windowed{"invalid", "a\xff\xe2\x80z", 2, 6}),
    [](const testing::TestParamInfo<Windowed>& info) { return std::string(info.param.name); });

TEST(Win, PrefixLength) {
    // The prefix taken alone: its blanks at its end, a cut character.
    EXPECT_EQ(visibleLength("a  b", 2), 2u);
    // The 1 counts bytes: the first half of a two-byte character is malformed alone and shows as
    // \xC3, four characters.
    EXPECT_EQ(visibleLength("\xc3\xa9z", 1), 4u);
}

// Escaping every > also breaks up ]]>, which XML forbids in text. The line feed stays as it is.
TEST(Escape, Markup) {
    EXPECT_EQ(xmlText("]]></a>&'\"\x01\xff\n"), "]]&gt;&lt;/a&gt;&amp;&#39;&quot;\\x01\\xFF\n");
    EXPECT_EQ(htmlText("</script><!--\x1b"), "&lt;/script&gt;&lt;!--\\x1B");
}

// Lines count from 1 and columns from 0; prefix says that the actual output stopped while more was
// expected.
struct Differing {
    const char* name;
    std::string expected;
    std::string actual;
    long line;
    std::size_t column;
    bool prefix;
};

class Diff : public testing::TestWithParam<Differing> {};

TEST_P(Diff, At) {
    const Differing& c = GetParam();
    const Difference d = firstDifference(c.expected, c.actual);
    ASSERT_FALSE(d.none);
    EXPECT_EQ(d.line, c.line);
    EXPECT_EQ(d.column, c.column);
    EXPECT_EQ(d.actualIsPrefix, c.prefix);
}

// In no_end only the last line feed is missing, so the difference is at column 1, just past the b.
// In more the expected output is the shorter one, which does not set the prefix flag.
INSTANTIATE_TEST_SUITE_P(
    Is, Diff,
    testing::Values(Differing{"first", "a\n", "b\n", 1, 0, false},
                    Differing{"second", "a\nbc\n", "a\nbd\n", 2, 1, false},
                    Differing{"cut_short", "a\nbc\n", "a\nb", 2, 1, true},
                    Differing{"nothing", "a\n", "", 1, 0, true},
                    Differing{"no_end", "a\nb\n", "a\nb", 2, 1, true},
                    Differing{"more", "a\n", "a\nb\n", 2, 0, false},
                    Differing{"return", "a\n", "a\r\n", 1, 1, false}),
    [](const testing::TestParamInfo<Differing>& info) { return std::string(info.param.name); });

// The lines come without their line feeds; the two Ended flags tell whether one followed.
TEST(Diff, Lines) {
    const Difference d = firstDifference("x\n0-> 1, 2, \ny\n", "x\n0-> 2, 1, ");
    EXPECT_EQ(d.expectedLine, "0-> 1, 2, ");
    EXPECT_EQ(d.actualLine, "0-> 2, 1, ");
    EXPECT_TRUE(d.expectedEnded);
    EXPECT_FALSE(d.actualEnded);
    EXPECT_TRUE(firstDifference("same\n", "same\n").none);
}

// A window of 10 characters over a line of 26 ("abc...z"), the character
// at a third of the way in where the line leaves room.
struct Cut {
    const char* name;
    std::size_t at;
    std::string shown;
};

class Window : public testing::TestWithParam<Cut> {};

TEST_P(Window, Over) {
    const std::string line = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(windowOf(line, windowStart(line.size(), GetParam().at, 10), 10), GetParam().shown);
}

// The ellipses come on top of the 10 characters. For position 13 the window starts 3 earlier, at
// 10, the letter k; for 25 it is held back to 26 - 10 = 16, the letter q, so that it stays full.
INSTANTIATE_TEST_SUITE_P(
    Is, Window,
    testing::Values(Cut{"start", 0, "abcdefghij\xE2\x80\xA6"},
                    Cut{"near_start", 2, "abcdefghij\xE2\x80\xA6"},
                    Cut{"middle", 13, "\xE2\x80\xA6klmnopqrst\xE2\x80\xA6"},
                    Cut{"end", 25, "\xE2\x80\xA6qrstuvwxyz"}),
    [](const testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

// A line of exactly the window's width is shown whole, with no ellipsis, even when the position is
// its last character.
TEST(Window, Fits) {
    EXPECT_EQ(windowStart(10, 9, 10), 0u);
    EXPECT_EQ(windowOf("0-> 1, 2,\xE2\x90\xA0", 0, 10), "0-> 1, 2,\xE2\x90\xA0");
    // Counted in characters: the blank sign is one.
    EXPECT_EQ(windowOf("\xE2\x90\xA0\xE2\x86\x92" "abc", 1, 2), "\xE2\x80\xA6\xE2\x86\x92" "a\xE2\x80\xA6");
    EXPECT_EQ(characterCount("\xE2\x86\x92 \xC3\xA9"), 3u);
}

}  // namespace
