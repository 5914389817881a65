#include "visible_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at text[i] and its code point,
// or 0 where the byte there starts none.
std::size_t sequence(const std::string& text, std::size_t i, std::uint32_t& code) {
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
    if (i + length > text.size()) {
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

std::string hexByte(unsigned char b) {
    char s[8];
    std::snprintf(s, sizeof s, "\\x%02X", b);
    return s;
}

std::string codePoint(std::uint32_t code) {
    char s[16];
    std::snprintf(s, sizeof s, "\\u{%04X}", static_cast<unsigned>(code));
    return s;
}

// Code points a terminal or a page might act on, or that read as another.
bool hidden(std::uint32_t code) {
    return (code >= 0x80 && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x2420 ||
           code == 0xFEFF;
}

// The visible notation of text; tabs, carriage returns and line feeds kept
// as they are where keepBreaks (for the page's blocks of lines).
std::string notation(const std::string& text, bool keepLineFeeds) {
    std::string out;
    out.reserve(text.size());
    std::size_t end = text.size();
    if (!keepLineFeeds) {
        while (end > 0 && text[end - 1] == ' ') {
            --end;
        }
    }
    for (std::size_t i = 0; i < text.size();) {
        if (i >= end) {
            out += "\xE2\x90\xA0";  // ␠
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t n = sequence(text, i, code);
        if (n == 0) {
            out += hexByte(static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (code == '\n' && keepLineFeeds) {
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
        i += n;
    }
    return out;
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
        const std::size_t n = sequence(text, i, code);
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

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '/':
            out += i > 0 && utf8[i - 1] == '<' ? "\\/" : "/";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char s[8];
                std::snprintf(s, sizeof s, "\\u%04x", c);
                out += s;
            } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 || static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
                out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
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
    const char* const ellipsis = "\xE2\x80\xA6";
    return (start > 0 ? ellipsis : "") + visible.substr(from, to - from) + (to < visible.size() ? ellipsis : "");
}
