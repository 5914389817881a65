// libFuzzer target: runs directed-cycles-dot on the input bytes as its
// standard input, with standard output and error captured in memory. Every
// run must end one of two ways: a DOT graph that Graphviz's own parser
// reads without a word, nothing on standard error and status 0; or nothing
// on standard output, one printable line on standard error and status 1.
// The program's main is compiled in under the name directedCyclesDotMain.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* savedIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
    std::cin.clear();
    std::cout.clear();
    char name[] = "directed-cycles-dot";
    char* argv[] = {name, nullptr};
    const int status = directedCyclesDotMain(1, argv);
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);

    if (status == 0) {
        if (!err.str().empty()) {
            reject("status 0 with standard error", err.str());
        }
        const std::string why = graphvizReadError(out.str());
        if (!why.empty()) {
            reject("status 0 without a graph Graphviz reads: " + why, out.str());
        }
    } else if (status == 1) {
        if (!out.str().empty()) {
            reject("status 1 with standard output", out.str());
        }
        if (!isOnePrintableLine(err.str())) {
            reject("status 1 without one printable line on standard error", err.str());
        }
    } else {
        reject("exit status " + std::to_string(status), err.str());
    }
    return 0;
}
