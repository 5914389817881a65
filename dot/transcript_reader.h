// Reads what directed-cycles printed, as it was piped to a file or copied
// from a terminal (typed input echoed, Windows line ends, trailing blanks
// stripped), and finds the last session in it: its vertex count, the lists
// of its last listing and its report. Each NOTE line starts a session, so
// the last of several sessions appended to one log is the one read. Time
// is linear in the transcript, memory in its longest line plus the vertex
// count.
#ifndef DIRECTED_CYCLES_DOT_TRANSCRIPT_READER_H
#define DIRECTED_CYCLES_DOT_TRANSCRIPT_READER_H

#include <istream>
#include <string>
#include <vector>

#include "session.h"

class TranscriptReader {
public:
    // A NOTE line that announces more vertices is refused at once: no
    // drawing of that size can be laid out or read.
    static constexpr int largestVertexCount = DIRECTED_CYCLES_DOT_LARGEST_VERTEX_COUNT;

    explicit TranscriptReader(std::istream& _in);

    // The last session; throws Unreadable where there is none, where it did
    // not finish, or where a line it needs is out of shape.
    Session read();

private:
    bool next();
    [[noreturn]] void fail(const std::string& what) const;
    void startSession();
    void readListing();
    void readCycle();

    std::istream& in;
    std::string raw;      // the current line as read, for quoting
    std::string line;     // the same without its trailing blanks and CR
    long long lineNumber;
    bool inSession;
    bool reported;
    Session session;
    std::vector<int> seenIn;  // per id, the vertex whose list holds it, while a listing is read
};

#endif
