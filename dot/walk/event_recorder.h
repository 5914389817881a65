// A SearchObserver that keeps every event of a search, in its order, as a
// SearchEvent. O(1) an event, amortised; memory linear in the events.
#ifndef DIRECTED_CYCLES_DOT_EVENT_RECORDER_H
#define DIRECTED_CYCLES_DOT_EVENT_RECORDER_H

#include <vector>

#include "walk/search_event.h"
#include "search_observer.h"

class EventRecorder : public SearchObserver {
public:
    explicit EventRecorder(std::vector<SearchEvent>& _events) : events(_events) {}

    void rootTaken(int vid) override;
    void rootPassed(int vid) override;
    void discovered(int vid, int from) override;
    void edgeExamined(int from, int to, EdgeEnd end) override;
    void finished(int vid) override;
    void cycleStopped(int from, int to) override;
    void returnedAtStop(int vid) override;

private:
    std::vector<SearchEvent>& events;
};

#endif
