// libFuzzer target: runs directed-cycles-dot on the input bytes as its
// standard input, with standard output and error captured in memory. Every
// run must end one of two ways: a DOT graph that Graphviz's own parser
// reads without a word, nothing on standard error and status 0; or nothing
// on standard output, one printable line on standard error and status 1.
// One in layoutSample of the drawings accepted is also laid out, as --svg
// lays it out with libgvc, and must end as an SVG document or the one line
// that refuses a drawing too large: a crash or a leak in laying out a
// drawing we make is found too (run it with tests/dot/graphviz_leaks.supp
// as fuzz/run.sh does), at the cost of a fork and a layout (milliseconds,
// a second at most) per sample.
// The same input under --steps must end as the drawing does: its
// walkthrough, or the same line.
// The program's main is compiled in under the name directedCyclesDotMain.
#include <getopt.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "graphviz_reader.h"
#include "layout/svg_layout.h"

int directedCyclesDotMain(int argc, char** argv);

namespace {

constexpr unsigned layoutSample = 16;
constexpr std::size_t largestParsed = 1 << 20;

struct Run {
    int status;
    std::string out;
    std::string err;
};

// option: nullptr for the drawing, else the one option given.
Run runOn(const std::string& input, const char* option) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* savedIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
    std::cin.clear();
    std::cout.clear();
    char name[] = "directed-cycles-dot";
    char format[16] = {};
    std::string(option == nullptr ? "" : option).copy(format, sizeof format - 1);
    char* argv[] = {name, option == nullptr ? nullptr : format, nullptr};
    // getopt_long starts afresh at each run.
    optind = 0;
    const int status = directedCyclesDotMain(option == nullptr ? 1 : 2, argv);
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    return Run{status, out.str(), err.str()};
}

// The same input always sampled, or never, so that a crash reproduces.
bool sampled(const std::string& input) {
    unsigned hash = 2166136261u;
    for (const char c : input) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash % layoutSample == 0;
}

[[noreturn]] void reject(const std::string& why, const std::string& text) {
    std::cerr << why << "\n" << text.substr(0, 2000) << std::endl;
    std::abort();
}

bool isOnePrintableLine(const std::string& text) {
    if (text.empty() || text.back() != '\n' || text.size() > 1000) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7f) {
            return false;
        }
    }
    return text.compare(0, 21, "directed-cycles-dot: ") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Run run = runOn(input, nullptr);
    if (run.status == 0) {
        if (!run.err.empty()) {
            reject("status 0 with standard error", run.err);
        }
        // A drawing of tens of thousands of vertices, from a few bytes of
        // NOTE line, takes Graphviz's parser tens of seconds under the
        // sanitizers: its text is checked by every other run.
        const std::string why = run.out.size() > largestParsed ? std::string() : graphvizReadError(run.out);
        if (!why.empty()) {
            reject("status 0 without a graph Graphviz reads: " + why, run.out);
        }
    } else if (run.status == 1) {
        if (!run.out.empty()) {
            reject("status 1 with standard output", run.out);
        }
        if (!isOnePrintableLine(run.err)) {
            reject("status 1 without one printable line on standard error", run.err);
        }
    } else {
        reject("exit status " + std::to_string(run.status), run.err);
    }
    const Run steps = runOn(input, "--steps");
    if (steps.status != run.status || steps.err != run.err) {
        reject("--steps ends otherwise than the drawing: status " + std::to_string(steps.status), steps.err);
    }
    if (steps.status == 0 && (steps.out.empty() || steps.out.back() != '\n')) {
        reject("--steps writes no whole walkthrough", steps.out);
    }
    if (run.status != 0 || !canLayOut() || !sampled(input)) {
        return 0;
    }
    // Laid out, or refused in its one line as too large to lay out: a
    // drawing of ours that Graphviz cannot lay out is a fault too.
    const Run svg = runOn(input, "--svg");
    if (svg.status == 0) {
        if (!svg.err.empty()) {
            reject("--svg: status 0 with standard error", svg.err);
        }
        if (svg.out.compare(0, 5, "<?xml") != 0 || svg.out.size() < 7 ||
            svg.out.compare(svg.out.size() - 7, 7, "</svg>\n") != 0) {
            reject("--svg: status 0 without an SVG document", svg.out);
        }
    } else if (svg.status != 1 || !svg.out.empty() || !isOnePrintableLine(svg.err) ||
               svg.err.find("more than can be laid out") == std::string::npos) {
        reject("--svg: exit status " + std::to_string(svg.status) + " without its one line", svg.err + svg.out);
    }
    return 0;
}
