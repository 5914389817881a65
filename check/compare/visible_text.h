// Text a learner's program printed, made safe and visible for each place it
// is shown. Its bytes are untrusted: they may hold control bytes, escape
// sequences for a terminal, invalid UTF-8, or markup. Each function is
// linear in the length of its text.
//
// The visible notation, shared by the terminal, the page and the reports:
// a blank at the end of a line is "␠", a tab "\t", a carriage return "\r",
// any other control byte or invalid UTF-8 byte "\xHH", a backslash "\\"; a
// C1 control, an invisible or format character (zero-width, direction,
// tag, soft hyphen...), a noncharacter (U+FFFE...) and the three marks the
// reports write beside a learner's text ("␠", "…" and "⟨") "\u{HHHH}"; the
// rest of UTF-8 stands as it is. The reports' own marks in a learner's
// text are then always the checker's: "␠" a blank, "…" a cut, and
// "⟨...⟩" an annotation ("⟨no line end⟩").
#ifndef DIRECTED_CYCLES_CHECK_VISIBLE_TEXT_H
#define DIRECTED_CYCLES_CHECK_VISIBLE_TEXT_H

#include <cstddef>
#include <string>

// A line (without its line end) in the visible notation.
std::string visibleLine(const std::string& line);

// The number of characters (code points) of valid UTF-8 text, such as a
// visible line.
std::size_t characterCount(const std::string& utf8);

// The number of characters of the visible line of line's first size
// bytes, without making it.
std::size_t visibleLength(const std::string& line, std::size_t size = std::string::npos);

// windowOf(visibleLine(line), start, width), in time linear in the
// characters up to the window's end and without making the rest: for a
// line of any length.
std::string visibleWindow(const std::string& line, std::size_t start, std::size_t width);

// Where a window of width characters over a line of length characters
// starts so that character at (from 0) stands a third of the way in; 0
// where the whole line fits.
std::size_t windowStart(std::size_t length, std::size_t at, std::size_t width);

// The characters [start, start + width) of a visible line, with "…" in
// place of each side cut off: at most width + 2 characters.
std::string windowOf(const std::string& visible, std::size_t start, std::size_t width);

// Text of several lines in the visible notation, its line feeds kept and
// no blank marked: what a report shows of an input.
std::string visibleText(const std::string& text);

// Text as valid UTF-8: each byte that is not part of a valid UTF-8
// sequence replaced by U+FFFD, nothing else changed.
std::string validUtf8(const std::string& text);

// A JSON string, quotes included, of valid UTF-8 text (validUtf8 first):
// control characters, quotes, backslashes, "</", and the characters the
// notation shows as "\u{HHHH}" escaped (the string is the same).
std::string visibleJsonString(const std::string& utf8);

// Text for XML 1.0 character data and attribute values: invalid UTF-8 and
// characters XML forbids (controls but tab, line feed and carriage return)
// shown in the visible notation, and & < > " ' as references.
std::string xmlText(const std::string& text);

// Text already in the visible notation (or the program's own), with only
// & < > " ' made references, for XML and HTML alike.
std::string escapeMarkup(const std::string& visible);

// Text for HTML: invalid UTF-8 and control characters but line feed shown
// in the visible notation, & < > " ' as references.
std::string htmlText(const std::string& text);

#endif
