/*
 * Checks a DOT text by recursive descent, without building a graph. dotSyntaxError makes a
 * DotParser, whose check first tests the encoding of the whole text and then moves the one cursor,
 * pos, through the header and the body. graphBody and statement call each other for nested
 * subgraphs, and id reads the names and values. The parts report failure as false, and check turns
 * that into a message with the byte the cursor had reached.
 */
#include "dot_syntax.h"

#include <cstddef>

namespace {

class DotParser {
public:
    explicit DotParser(const std::string& _text) : text(_text), pos(0) {}

    std::string check() {
        if (!validUtf8()) {
            return "not UTF-8";
        }
        skipBlanks();
        if (!keyword("digraph")) {
            return where("no digraph");
        }
        skipBlanks();
        // The name is optional and the result of id is not needed: if no name could be read,
        // graphBody finds no "{" and reports the failure.
        if (peek() != '{') {
            id();
        }
        if (!graphBody()) {
            return where("bad statement");
        }
        skipBlanks();
        return pos == text.size() ? std::string() : where("text after the graph");
    }

private:
    // Gives '\0' at or past the end, so callers can compare without a bounds test; no token starts
    // with that byte, so the loops that look for a closing bracket stop there with a failure.
    char peek() const { return pos < text.size() ? text[pos] : '\0'; }

    std::string where(const std::string& what) const {
        return what + " at byte " + std::to_string(pos);
    }

    void skipBlanks() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
    }

    // Takes an unsigned char so that c >= 0x80 holds for every byte of a multi-byte UTF-8
    // character, which lets such letters stand in names.
    static bool isNameChar(unsigned char c, bool first) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80 ||
               (!first && c >= '0' && c <= '9');
    }

    // Matches a whole word only and puts pos back on failure, so that the caller can try something
    // else at the same place. In "nodes" the word "node" matches but an "s" follows, so the cursor
    // returns and statement reads "nodes" as an ID.
    bool keyword(const char* word) {
        const std::size_t start = pos;
        for (const char* c = word; *c != '\0'; ++c, ++pos) {
            if (peek() != *c) {
                pos = start;
                return false;
            }
        }
        if (isNameChar(static_cast<unsigned char>(peek()), false)) {
            pos = start;
            return false;
        }
        return true;
    }

    // A name, a numeral or a quoted string.
    bool id() {
        skipBlanks();
        const std::size_t start = pos;
        if (peek() == '"') {
            for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
                // A backslash takes the next byte with it, so \" does not end the string. At the
                // end of the text this can carry pos one past the size, hence the >= below.
                if (text[pos] == '\\') {
                    ++pos;
                }
            }
            if (pos >= text.size()) {
                return false;
            }
            ++pos;
            return true;
        }
        if (isNameChar(static_cast<unsigned char>(peek()), true)) {
            while (isNameChar(static_cast<unsigned char>(peek()), false)) {
                ++pos;
            }
            return true;
        }
        if (peek() == '-') {
            ++pos;
        }
        bool digits = false;
        while (peek() >= '0' && peek() <= '9') {
            ++pos;
            digits = true;
        }
        if (peek() == '.') {
            ++pos;
            while (peek() >= '0' && peek() <= '9') {
                ++pos;
                digits = true;
            }
        }
        // At least one digit is needed on either side of the point: "-.5" and "3." pass, while "-"
        // or "." alone puts the cursor back and fails.
        if (!digits) {
            pos = start;
        }
        return digits;
    }

    // Reads one or more bracketed groups, as in [a=1, b=2][c=3]. Each attribute needs its "=" and
    // a value, the separator after it may be left out, and an empty group is accepted.
    bool attrList() {
        skipBlanks();
        if (peek() != '[') {
            return false;
        }
        while (peek() == '[') {
            ++pos;
            for (skipBlanks(); peek() != ']'; skipBlanks()) {
                if (!id()) {
                    return false;
                }
                skipBlanks();
                if (peek() != '=') {
                    return false;
                }
                ++pos;
                if (!id()) {
                    return false;
                }
                skipBlanks();
                if (peek() == ',' || peek() == ';') {
                    ++pos;
                }
            }
            ++pos;
            skipBlanks();
        }
        return true;
    }

    // "{" statements "}"
    bool graphBody() {
        skipBlanks();
        if (peek() != '{') {
            return false;
        }
        ++pos;
        for (skipBlanks(); peek() != '}'; skipBlanks()) {
            if (pos >= text.size() || !statement()) {
                return false;
            }
            skipBlanks();
            if (peek() == ';') {
                ++pos;
            }
        }
        ++pos;
        return true;
    }

    // Tries the keywords first, because id would accept "node" or "subgraph" as a plain name.
    // After an ID, "=" makes it an assignment; otherwise it is a node or a chain such as a -> b ->
    // c, with optional attributes.
    bool statement() {
        if (keyword("graph") || keyword("node") || keyword("edge")) {
            return attrList();
        }
        if (keyword("subgraph")) {
            skipBlanks();
            if (peek() != '{' && !id()) {
                return false;
            }
            return graphBody();
        }
        if (!id()) {
            return false;
        }
        skipBlanks();
        if (peek() == '=') {
            ++pos;
            return id();
        }
        // compare throws if pos is beyond the size, but a successful id leaves it at the end at
        // most, where the comparison simply fails.
        while (text.compare(pos, 2, "->") == 0) {
            pos += 2;
            if (!id()) {
                return false;
            }
            skipBlanks();
        }
        skipBlanks();
        return peek() != '[' || attrList();
    }

    bool validUtf8() const {
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // The top bits of the first byte give the number of bytes that must follow, or -1 if
            // it cannot start a character. For 0xC3 0xA9, 0xC3 >> 5 is 6, so one byte follows, and
            // 0xA9 >> 6 is 2, as the loop below requires.
            const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
            if (more < 0 || i + more >= text.size() + (more == 0)) {
                return false;
            }
            for (int k = 1; k <= more; ++k) {
                if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) {
                    return false;
                }
            }
            i += more + 1;
        }
        return true;
    }

    // A reference, not a copy: the string has to outlive the parser, as it does in dotSyntaxError,
    // where the parser is a temporary.
    const std::string& text;
    std::size_t pos;
};

}  // namespace

std::string dotSyntaxError(const std::string& text) {
    return DotParser(text).check();
}
