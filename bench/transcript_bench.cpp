// The transcript reader on logs of many sessions that announce the largest
// drawing and never list it: NOTE lines alone, and NOTE lines each followed
// by a listing's heading and first line. Then one small session, which is
// drawn. The time per byte must not grow with the number of sessions nor
// with the vertex counts they announce.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "reader/transcript_reader.h"

namespace {

std::string largestNote() {
    return "NOTE: All vertex IDs must be from zero to " + std::to_string(TranscriptReader::largestVertexCount - 1) +
           " (inclusive)\n";
}

// The hint's session, piped: five vertices, the cycle 2, 3, 4, 2.
std::string hintSession() {
    return "Directed Graphs - Finding Directed Cycles (Solution) \n"
           " How many nodes do you want in your graph(ex: 5)? NOTE: All vertex IDs must be from zero to 4 (inclusive)\n"
           "\nAdjacencies: All Vertices and their respective adj lists:\n"
           "0-> 1, \n1-> 2, \n2-> 3, \n3-> 4, \n4-> 2, \n"
           "\nReady to perform cycle search?\n"
           "dfs(): vertex 2 is a repeat - cycle found!\n"
           "This graph is not a DAG\n"
           "... because I found least one cycle: \n"
           "2, 3, 4, 2, \n";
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
    readLog(state, largestNote() + "\nAdjacencies: All Vertices and their respective adj lists:\n0-> \n");
}

}  // namespace

BENCHMARK(BM_NoteLines)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteLinesWithListingStart)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
