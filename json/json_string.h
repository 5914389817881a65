// A text as a JSON string, for every program that writes JSON: the quote,
// the backslash and the control characters (and DEL) escaped as JSON
// requires, and, by choice, what the place the string goes to asks for
// beyond that. Linear in the length of the text.
#ifndef DIRECTED_CYCLES_TEXT_JSON_STRING_H
#define DIRECTED_CYCLES_TEXT_JSON_STRING_H

#include <cstddef>
#include <cstdint>
#include <string>

struct JsonEscaping {
    // What is done with "<", for JSON inside an HTML <script> element.
    enum class LessThan {
        asIs,
        beforeSlash,  // "</" written "<\/": no "</script>" ends the element
        every,        // every "<" written \u003c: no "<!--" either
    };

    // Line feed, carriage return and tab as \n, \r and \t; false: as the
    // other controls, \u00XX.
    bool shortControls = true;
    LessThan lessThan = LessThan::asIs;
    // Where a character beyond ASCII is to be seen escaped rather than
    // stand as it is: the length of the one whose first byte is text[i]
    // (0x80 or above) if it is written \uXXXX (beyond U+FFFF a surrogate
    // pair), with its code point in code; 0 where that byte is written as
    // it is. The bytes are the caller's to read as UTF-8, or not at all:
    // null writes every byte from 0x80 as it is.
    std::size_t (*escapedAt)(const std::string& text, std::size_t i, std::uint32_t& code) = nullptr;
};

// The JSON string of text, with its quotes.
std::string jsonString(const std::string& text, const JsonEscaping& escaping = {});

#endif
