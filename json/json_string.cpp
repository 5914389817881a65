// JSON strings, escaped as each place that writes them chooses.
#include "json_string.h"

namespace {

void escapeUnit(std::uint32_t unit, std::string& out) {
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hex[(unit >> shift) & 15];
    }
}

// JSON's \u escapes are UTF-16 units: beyond U+FFFF a surrogate pair.
void escapeCode(std::uint32_t code, std::string& out) {
    if (code >= 0x10000) {
        escapeUnit(0xD800 + ((code - 0x10000) >> 10), out);
        escapeUnit(0xDC00 + ((code - 0x10000) & 0x3FF), out);
    } else {
        escapeUnit(code, out);
    }
}

}  // namespace

std::string jsonString(const std::string& text, const JsonEscaping& escaping) {
    using LessThan = JsonEscaping::LessThan;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (escaping.shortControls && (c == '\n' || c == '\r' || c == '\t')) {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (u < 0x20 || u == 0x7f || (c == '<' && escaping.lessThan == LessThan::every)) {
            // Newline, return and tab also arrive here when shortControls is false.
            escapeUnit(u, out);
        } else if (c == '/' && i > 0 && text[i - 1] == '<' && escaping.lessThan == LessThan::beforeSlash) {
            // The "<" has already gone out as it is; escaping the slash after it is enough to
            // break up "</".
            out += "\\/";
        } else if (u >= 0x80 && escaping.escapedAt != nullptr) {
            std::uint32_t code = 0;
            const std::size_t length = escaping.escapedAt(text, i, code);
            // Only this byte is passed through, and the callback is asked again at the next one
            // from 0x80 up.
            if (length == 0) {
                out += c;
            } else {
                escapeCode(code, out);
                // The loop's own ++i accounts for the remaining byte.
                i += length - 1;
            }
        } else {
            out += c;
        }
    }
    return out + '"';
}
