// libFuzzer target: runs the whole dialogue, search and report with the
// input bytes as standard input and standard output captured in memory.
// The program's main is compiled in under the name directedCyclesMain.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "dialogue_texts.h"

int directedCyclesMain(int argc, char** argv);

namespace {

// Every pair lists every vertex, so large graphs only slow the search for faults down.
constexpr int largestVertexCount = 1000;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The same extraction the program makes, to see the count it will read.
    std::istringstream probe(input);
    int N = 5;
    probe >> N;
    if (N > largestVertexCount) {
        return -1;  // not added to the corpus
    }

    std::istringstream in(input);
    std::ostringstream out;
    std::streambuf* savedIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
    std::cin.clear();
    std::cout.clear();
    char name[] = "directed-cycles";
    char* argv[] = {name, nullptr};
    const int status = directedCyclesMain(1, argv);
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);

    // A normal run always ends with the verdict.
    const std::string text = out.str();
    const std::string dag = std::string(texts::dagVerdict) + "\n";
    const std::string cycle = std::string("\n") + texts::cycleVerdict + "\n" + texts::cycleIntro + "\n";
    if (status == 0 && !endsWith(text, dag) && text.find(cycle) == std::string::npos) {
        std::cerr << "run ended without a verdict" << std::endl;
        std::abort();
    }
    if (status != 0 && !(status == 1 && endsWith(text, ". Abort.\n"))) {
        std::cerr << "run failed with status " << status << std::endl;
        std::abort();
    }
    return 0;
}
