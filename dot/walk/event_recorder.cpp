/*
 * Turns each callback of the search into one SearchEvent appended to the caller's vector, so the
 * order of the calls is the order of the record. An event without an edge holds -1 for both ends
 * and newVertex as its end.
 */
#include "walk/event_recorder.h"

using Kind = SearchEvent::Kind;

void EventRecorder::rootTaken(int vid) {
    events.push_back({Kind::rootTaken, vid, -1, -1, EdgeEnd::newVertex});
}

void EventRecorder::rootPassed(int vid) {
    events.push_back({Kind::rootPassed, vid, -1, -1, EdgeEnd::newVertex});
}

void EventRecorder::discovered(int vid, int from) {
    // A root comes with from -1 and gets -1 as its head too: (3, -1) records no edge, (3, 1) the
    // edge 1 to 3.
    events.push_back({Kind::discovered, vid, from, from < 0 ? -1 : vid, EdgeEnd::newVertex});
}

void EventRecorder::edgeExamined(int from, int to, EdgeEnd end) {
    events.push_back({Kind::edgeExamined, from, from, to, end});
}

void EventRecorder::finished(int vid) {
    events.push_back({Kind::finished, vid, -1, -1, EdgeEnd::newVertex});
}

void EventRecorder::returnedAtStop(int vid) {
    events.push_back({Kind::returnedAtStop, vid, -1, -1, EdgeEnd::newVertex});
}

void EventRecorder::cycleStopped(int from, int to) {
    events.push_back({Kind::cycleStopped, to, from, to, EdgeEnd::onPath});
}
