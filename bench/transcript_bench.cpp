// The transcript reader on logs of many sessions that announce the largest
// drawing and never list it: NOTE lines alone, and NOTE lines each followed
// by a listing's heading and first line. Then one small session, which is
// drawn. The time per byte must not grow with the number of sessions nor
// with the vertex counts they announce.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "dialogue_texts.h"
#include "reader/transcript_reader.h"

namespace {

std::string note(int largest) {
    return texts::noteStart + std::to_string(largest) + texts::noteEnd + "\n";
}

std::string largestNote() {
    return note(TranscriptReader::largestVertexCount - 1);
}

// The listing's heading, after its empty line.
std::string listingStart() {
    return std::string("\n") + texts::listingHeading + "\n";
}

// The hint's session, piped: five vertices, the cycle 2, 3, 4, 2.
std::string hintSession() {
    std::string lists;
    for (const int v : {0, 1, 2, 3, 4}) {
        lists += std::to_string(v) + texts::listingArrow + std::to_string(v == 4 ? 2 : v + 1) + texts::idSeparator + "\n";
    }
    std::string cycle;
    for (const int v : {2, 3, 4, 2}) {
        cycle += std::to_string(v) + texts::idSeparator;
    }
    return texts::title + std::string("\n") + texts::countPrompt + note(4) + listingStart() + lists + "\n" +
           texts::searchStart + "\n" + texts::cycleFoundStart + "2" + texts::cycleFoundEnd + "\n" +
           texts::cycleVerdict + "\n" + texts::cycleIntro + "\n" + cycle + "\n";
}

void readLog(benchmark::State& state, const std::string& perSession) {
    std::string log;
    for (int i = 0; i < state.range(0); ++i) {
        log += perSession;
    }
    log += hintSession();
    for (auto _ : state) {
        std::istringstream in(log);
        const Session s = TranscriptReader(in).read();
        if (s.vertexCount != 5) {
            state.SkipWithError("the last session is not the one read");
        }
        benchmark::DoNotOptimize(s.cycle.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(log.size()));
    state.counters["bytes"] = static_cast<double>(log.size());
}

void BM_NoteLines(benchmark::State& state) {
    readLog(state, largestNote());
}

void BM_NoteLinesWithListingStart(benchmark::State& state) {
    readLog(state, largestNote() + listingStart() + "0" + texts::listingArrow + "\n");
}

}  // namespace

BENCHMARK(BM_NoteLines)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteLinesWithListingStart)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
