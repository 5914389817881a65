// Standard output sent into the file that -o names, so that the file is
// never left half written: the output goes into a new file beside it (same
// directory, a name of its own), which is renamed over it only once
// everything is written, flushed, synced and closed without error. On any
// failure, and on a signal that ends the program (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGXCPU, SIGXFSZ, where not ignored), the new file is removed
// and the one that was there stays as it was. The new file gets the mode a
// file created by the program would get, or the mode of the file it
// replaces. A symbolic link is followed, so that the file it points at is
// replaced, not the link. A name that is no regular file (/dev/null, a FIFO,
// a terminal) is written straight into: it has no contents to keep. Costs
// an fsync and a rename on top of the writes.
#ifndef DIRECTED_CYCLES_DOT_OUTPUT_FILE_H
#define DIRECTED_CYCLES_DOT_OUTPUT_FILE_H

#include <csignal>
#include <string>

class OutputFile {
public:
    explicit OutputFile(const std::string& _name);
    // Where keep() has not put the new file in place, removes it; standard
    // output is as it was before open().
    ~OutputFile();

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Points standard output at the new file, or at the file itself where
    // it is no regular file. Returns 0, or the errno of what failed, with
    // standard output left as it was. Throws std::bad_alloc.
    int open();

    // Once standard output has been flushed without error: its file synced
    // and closed, and renamed over the name. Returns 0, or the errno of
    // what failed, the new file then removed. Allocates nothing.
    int keep();

private:
    int replace();
    void restoreStandardOutput();
    void forget();

    const std::string name;
    std::string target;     // name, or the file its symbolic link points at
    std::string temporary;  // the new file beside target, while it exists
    int savedOutput;        // standard output's own descriptor, -1 where it had none
    bool opened;            // standard output points at the file
    bool straight;          // the file itself is written, not a new one
    bool caught;            // the ending signals remove the new file
    struct sigaction savedActions[6];
};

#endif
