// libFuzzer target: runs directed-cycles-dot on the input bytes as its
// standard input, with standard output and error captured in memory. Every
// run must end one of two ways: a DOT graph that Graphviz's own parser
// reads without a word, nothing on standard error and status 0; or nothing
// on standard output, one printable line on standard error and status 1.
// The same input under --steps must end the same way: its walkthrough, or
// the same line. The program's main is compiled in under the name
// directedCyclesDotMain.
#include <getopt.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "graphviz_reader.h"

int directedCyclesDotMain(int argc, char** argv);

namespace {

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

namespace {

struct Run {
    int status;
    std::string out;
    std::string err;
};

Run run(const std::string& input, const char* option) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* savedIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
    std::cin.clear();
    std::cout.clear();
    char name[] = "directed-cycles-dot";
    char format[32] = {};
    std::string(option == nullptr ? "" : option).copy(format, sizeof format - 1);
    char* argv[] = {name, option == nullptr ? nullptr : format, nullptr};
    // getopt_long starts afresh.
    optind = 0;
    const int status = directedCyclesDotMain(option == nullptr ? 1 : 2, argv);
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    return {status, out.str(), err.str()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Run dot = run(input, nullptr);
    if (dot.status == 0) {
        if (!dot.err.empty()) {
            reject("status 0 with standard error", dot.err);
        }
        const std::string why = graphvizReadError(dot.out);
        if (!why.empty()) {
            reject("status 0 without a graph Graphviz reads: " + why, dot.out);
        }
    } else if (dot.status == 1) {
        if (!dot.out.empty()) {
            reject("status 1 with standard output", dot.out);
        }
        if (!isOnePrintableLine(dot.err)) {
            reject("status 1 without one printable line on standard error", dot.err);
        }
    } else {
        reject("exit status " + std::to_string(dot.status), dot.err);
    }
    const Run steps = run(input, "--steps");
    if (steps.status != dot.status || steps.err != dot.err) {
        reject("--steps ends otherwise than the drawing: status " + std::to_string(steps.status), steps.err);
    }
    if (steps.status == 0 && (steps.out.empty() || steps.out.back() != '\n')) {
        reject("--steps writes no whole walkthrough", steps.out);
    }
    return 0;
}
