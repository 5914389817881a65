// Reads what directed-cycles printed, as it was piped to a file or copied
// from a terminal (typed input echoed, Windows line ends, trailing blanks
// stripped), and finds the last session in it: its vertex count, each pass
// of its entry loop (what was typed, the pair, the reply), the lists of its
// last listing and its report. Where a listing does not follow from the
// one before (the same lists, or one id appended to one of them), or the
// passes are otherwise out of shape, the entry is not told pass by pass. Each NOTE line starts a session, so
// the last of several sessions appended to one log is the one read, however
// the ones before it ended (cut short, interrupted, refused by the program
// or out of shape). One pass, one line at a time: time is linear in the
// transcript plus the last session's vertex count V; memory is the longest
// line, the last listing's lists and its lines, O(V + E) for its E entries, the passes
// of entry and what was typed in them, and a mark
// per vertex of the largest session whose listing or cycle was read. Both
// V and that session hold at most largestVertexCount vertices.
#ifndef DIRECTED_CYCLES_DOT_TRANSCRIPT_READER_H
#define DIRECTED_CYCLES_DOT_TRANSCRIPT_READER_H

#include <istream>
#include <string>
#include <vector>

#include "reader/session.h"

class TranscriptReader {
public:
    // A NOTE line that announces more vertices is refused: no drawing of
    // that size can be laid out or read.
    static constexpr int largestVertexCount = DIRECTED_CYCLES_DOT_LARGEST_VERTEX_COUNT;

    explicit TranscriptReader(std::istream& _in);

    // The last session; throws Unreadable where there is none, where it did
    // not finish, or where a line it needs is out of shape. Call it once.
    Session read();

private:
    // Where the current session stands; each line moves it on.
    enum class State {
        noSession,  // no NOTE line yet
        entry,      // pairs being entered, outside a listing
        listing,    // inside a listing, listed lines of it read
        search,     // after the search's announcement, before the verdict
        intro,      // after the cycle verdict, before its intro line
        cycleLine,  // after the intro, before the line of the cycle
        reported,   // the report is read: the session is finished
        refused,    // the session cannot be drawn, for the reason kept
    };

    bool next();
    std::string printed() const;
    void refuse(const std::string& why);
    void refuseLine(const std::string& what);
    void unfinished(const std::string& how);
    bool interrupted();
    void startSession();
    void readEntryLine();
    void readReply(std::string text);
    void readRefusal(const std::string& text);
    void readListingLine();
    void endListing();
    void untold();
    void readIntro();
    void readCycle();

    std::istream& in;
    std::string raw;      // the current line as read, for quoting
    std::string line;     // the same without its trailing blanks and CR
    std::string before;   // the line before, the same way
    long long lineNumber;
    State state;
    std::string why;              // while refused, the line to write if no session follows
    long long sessionStart;       // the line number of the current session's NOTE line
    int listed;                   // while in a listing, its lines read so far
    int appended;                 // while in a listing, the ids it appends to the lists before
    int appendedTo;               // the list the last of them was appended to
    bool passOpen;                // a prompt read, and no listing after it yet
    Session session;              // lists holds the lines of the listings read so far
    std::vector<int> ids;         // the list of the listing line being read
    std::vector<std::string> listedLines;  // per vertex, its line in the listing before
    std::vector<long long> seenOn;  // per id, the last line whose list or cycle holds it
};

#endif
