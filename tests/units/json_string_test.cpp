// JSON strings: what JSON itself requires, and each escaping a place that
// writes them may choose. Expected strings are written out by hand.
#include "json_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using LessThan = JsonEscaping::LessThan;

// Taken as escaped: each e-acute (U+00E9, two bytes) and each U+1F600 (four).
std::size_t acuteAndFace(const std::string& text, std::size_t i, std::uint32_t& code) {
    if (text.compare(i, 2, "\xc3\xa9") == 0) {
        code = 0xE9;
        return 2;
    }
    if (text.compare(i, 4, "\xf0\x9f\x98\x80") == 0) {
        code = 0x1F600;
        return 4;
    }
    return 0;
}

struct JsonCase {
    const char* name;
    JsonEscaping escaping;
    std::string text;
    const char* expected;
};

class JsonString : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonString, Escapes) {
    EXPECT_EQ(jsonString(GetParam().text, GetParam().escaping), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Of, JsonString,
    testing::Values(
        JsonCase{"empty", {}, "", "\"\""},
        JsonCase{"quotes", {}, "say \"a\\b\"", "\"say \\\"a\\\\b\\\"\""},
        // NUL inside the text, not its end.
        JsonCase{"controls", {}, std::string("\n\r\t\x01\x1f\x7f\0", 7),
                 "\"\\n\\r\\t\\u0001\\u001f\\u007f\\u0000\""},
        JsonCase{"controls_long", {false, LessThan::asIs, nullptr}, "\n\r\t\x1b",
                 "\"\\u000a\\u000d\\u0009\\u001b\""},
        JsonCase{"lt_as_is", {}, "a</b><!--", "\"a</b><!--\""},
        JsonCase{"before_slash", {true, LessThan::beforeSlash, nullptr}, "</script> a/b <x/ //",
                 "\"<\\/script> a/b <x/ //\""},
        JsonCase{"every_lt", {true, LessThan::every, nullptr}, "</script><!--",
                 "\"\\u003c/script>\\u003c!--\""},
        // Without a reader of UTF-8, every byte from 0x80 stands, valid or not.
        JsonCase{"raw_bytes", {}, "\xc3\xa9\xff\x80", "\"\xc3\xa9\xff\x80\""},
        JsonCase{"chosen_chars", {true, LessThan::asIs, acuteAndFace},
                 "\xc3\xa9-\xe2\x86\x92-\xf0\x9f\x98\x80!", "\"\\u00e9-\xe2\x86\x92-\\ud83d\\ude00!\""}),
    [](const testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.name); });

}  // namespace
