#include "visible_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "json_string.h"

namespace {

// The length of the valid UTF-8 sequence at text[i] and its code point,
// or 0 where the byte there starts none; the text taken to end at end.
std::size_t sequence(const std::string& text, std::size_t i, std::uint32_t& code, std::size_t end) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        code = b;
        return 1;
    }
    std::size_t length;
    std::uint32_t least;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        code = b & 0x1Fu;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        code = b & 0x0Fu;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        code = b & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > end) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

const char* const blankMark = "\xE2\x90\xA0";  // ␠
const char* const ellipsis = "\xE2\x80\xA6";  // …

// Without snprintf: a line of control bytes has one a byte.
std::string hexByte(unsigned char b) {
    static const char digits[] = "0123456789ABCDEF";
    return {'\\', 'x', digits[b >> 4], digits[b & 15]};
}

std::string codePoint(std::uint32_t code) {
    char s[16];
    std::snprintf(s, sizeof s, "\\u{%04X}", static_cast<unsigned>(code));
    return s;
}

// Code points a terminal or a page might act on, that cannot be seen or
// read as another, that XML forbids, or that stand for the report's own
// marks (the blank, the cut, the annotations' bracket): the learner's own
// are then never taken for the checker's.
bool hidden(std::uint32_t code) {
    if (code < 0x80) {
        return false;  // the notation has seen to ASCII's controls
    }
    // Format characters (general category Cf) and the other invisible ones.
    static const std::uint32_t invisible[][2] = {
        {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD},
        {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE007F},
    };
    if ((code >= 0x80 && code <= 0x9F) || code == 0x2026 || code == 0x2420 || code == 0x27E8) {
        return true;
    }
    // Noncharacters: U+FDD0..U+FDEF and the last two of every plane.
    if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFEu) == 0xFFFEu) {
        return true;
    }
    for (const auto& range : invisible) {
        if (code >= range[0] && code <= range[1]) {
            return true;
        }
    }
    return false;
}

// The visible notation of the character at text[i] (n bytes, code point
// code; n == 0 for a byte that starts no valid sequence). keepLineFeeds:
// a line feed stays one, else it is shown as "\x0A".
void appendNotation(std::string& out, const std::string& text, std::size_t i, std::size_t n, std::uint32_t code,
                    bool keepLineFeeds) {
    if (n == 0) {
        out += hexByte(static_cast<unsigned char>(text[i]));
    } else if (code == '\n' && keepLineFeeds) {
        out += '\n';
    } else if (code == '\t') {
        out += "\\t";
    } else if (code == '\r') {
        out += "\\r";
    } else if (code == '\\') {
        out += "\\\\";
    } else if (code < 0x20 || code == 0x7F) {
        out += hexByte(static_cast<unsigned char>(code));
    } else if (hidden(code)) {
        out += codePoint(code);
    } else {
        out.append(text, i, n);
    }
}

// Where the blanks that end text begin: each is shown as the blank mark.
std::size_t trailingBlanks(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return end;
}

// Calls each(piece) with the notation of each character of line as a
// line, piece by piece, until each returns false.
template <typename Each>
void eachPiece(const std::string& line, std::size_t size, Each each) {
    const std::size_t blanks = [&] {
        std::size_t end = size;
        while (end > 0 && line[end - 1] == ' ') {
            --end;
        }
        return end;
    }();
    std::string piece;
    for (std::size_t i = 0; i < size;) {
        piece.clear();
        std::size_t n = 1;
        if (i >= blanks) {
            piece = blankMark;
        } else {
            std::uint32_t code = 0;
            n = sequence(line, i, code, size);
            appendNotation(piece, line, i, n, code, false);
            n = n == 0 ? 1 : n;
        }
        if (!each(piece)) {
            return;
        }
        i += n;
    }
}

// The visible notation of text; line feeds kept as they are where
// keepLineFeeds (for the page's blocks of lines), and no blank marked.
std::string notation(const std::string& text, bool keepLineFeeds) {
    std::string out;
    out.reserve(text.size());
    const std::size_t end = keepLineFeeds ? text.size() : trailingBlanks(text);
    for (std::size_t i = 0; i < text.size();) {
        if (i >= end) {
            out += blankMark;
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t n = sequence(text, i, code, text.size());
        appendNotation(out, text, i, n, code, keepLineFeeds);
        i += n == 0 ? 1 : n;
    }
    return out;
}

// JsonEscaping::escapedAt for the notation's hidden characters.
std::size_t hiddenAt(const std::string& text, std::size_t i, std::uint32_t& code) {
    const std::size_t length = sequence(text, i, code, text.size());
    return length > 0 && hidden(code) ? length : 0;
}

std::string references(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string visibleLine(const std::string& line) {
    return notation(line, false);
}

std::string visibleText(const std::string& text) {
    return notation(text, true);
}

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const std::size_t n = sequence(text, i, code, text.size());
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

std::string visibleJsonString(const std::string& utf8) {
    // The same string, its invisible characters seen in the file.
    static const JsonEscaping seen{true, JsonEscaping::LessThan::beforeSlash, hiddenAt};
    return jsonString(utf8, seen);
}

std::string escapeMarkup(const std::string& visible) {
    return references(visible);
}

std::string xmlText(const std::string& text) {
    // The notation keeps line feeds; XML keeps tabs and carriage returns
    // too, but shown they read better in the notation.
    return references(notation(text, true));
}

std::string htmlText(const std::string& text) {
    return references(notation(text, true));
}

std::size_t visibleLength(const std::string& line, std::size_t size) {
    std::size_t length = 0;
    eachPiece(line, std::min(size, line.size()), [&](const std::string& piece) {
        length += characterCount(piece);
        return true;
    });
    return length;
}

std::string visibleWindow(const std::string& line, std::size_t start, std::size_t width) {
    std::string shown;
    std::size_t k = 0;  // characters of the notation before piece
    bool more = false;
    eachPiece(line, line.size(), [&](const std::string& piece) {
        if (k >= start + width) {
            more = true;
            return false;
        }
        bool kept = false;  // the character the byte at i is part of
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if ((static_cast<unsigned char>(piece[i]) & 0xC0) == 0x80) {
                if (kept) {
                    shown += piece[i];
                }
                continue;
            }
            if (k >= start + width) {
                more = true;
                return false;
            }
            kept = k >= start;
            if (kept) {
                shown += piece[i];
            }
            ++k;
        }
        return true;
    });
    return (start > 0 ? ellipsis : "") + shown + (more ? ellipsis : "");
}

std::size_t characterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

std::size_t windowStart(std::size_t length, std::size_t at, std::size_t width) {
    if (length <= width) {
        return 0;
    }
    const std::size_t start = at > width / 3 ? at - width / 3 : 0;
    return std::min(start, length - width);
}

std::string windowOf(const std::string& visible, std::size_t start, std::size_t width) {
    // Byte offsets of characters start and start + width.
    std::size_t from = visible.size(), to = visible.size();
    std::size_t k = 0;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        if ((static_cast<unsigned char>(visible[i]) & 0xC0) == 0x80) {
            continue;
        }
        if (k == start) {
            from = i;
        }
        if (k == start + width) {
            to = i;
            break;
        }
        ++k;
    }
    return (start > 0 ? ellipsis : "") + visible.substr(from, to - from) + (to < visible.size() ? ellipsis : "");
}
