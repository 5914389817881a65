// A SearchObserver that writes each event of the search as one short line,
// for tests to compare with what they expect:
//   root V | pass V | discover V from F | edge F T new|finished|path |
//   finish V | stop V
#ifndef DIRECTED_CYCLES_TESTS_EVENT_LOG_H
#define DIRECTED_CYCLES_TESTS_EVENT_LOG_H

#include <string>
#include <vector>

#include "search_observer.h"

class EventLog : public SearchObserver {
public:
    void rootTaken(int vid) override { add("root " + std::to_string(vid)); }
    void rootPassed(int vid) override { add("pass " + std::to_string(vid)); }
    void discovered(int vid, int from) override {
        add("discover " + std::to_string(vid) + " from " + std::to_string(from));
    }
    void edgeExamined(int from, int to, EdgeEnd end) override {
        const char* const ends[] = {"new", "finished", "path"};
        add("edge " + std::to_string(from) + " " + std::to_string(to) + " " + ends[static_cast<int>(end)]);
    }
    void finished(int vid) override { add("finish " + std::to_string(vid)); }
    void cycleStopped(int from, int to) override { add("stop " + std::to_string(from) + " " + std::to_string(to)); }

    std::vector<std::string> lines;

private:
    void add(const std::string& line) { lines.push_back(line); }
};

#endif
