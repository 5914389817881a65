// Standard output sent into the file that -o names, so that the file is
// never left half written: the output goes into a new file beside it (same
// directory, a name of its own), which is renamed over it only once
// everything is written, flushed, synced and closed without error. On any
// failure, and on a signal that ends the program (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGXCPU, SIGXFSZ, where not ignored), the new file is removed
// and the one that was there stays as it was. The new file gets the mode a
// file created by the program would get, or the mode of the file it
// replaces, and that file's owner and group where this process may give
// them. What the name may be is the caller's to choose (Accept): by
// default, as the shell's > takes it, a symbolic link is followed, so that
// the file it points at is replaced (or made, where it does not exist
// yet), not the link, and a name that is no regular file (/dev/null, a
// FIFO, a terminal) is written straight into: it has no contents to keep.
// Writing through a new file costs an fsync and a rename on top of the
// writes; writing straight into a name, neither.
#ifndef DIRECTED_CYCLES_DOT_OUTPUT_FILE_H
#define DIRECTED_CYCLES_DOT_OUTPUT_FILE_H

#include <csignal>
#include <string>

class OutputFile {
public:
    enum class Accept {
        anyFile,
        // A regular file or a new name only, for a program that writes
        // where others may have left files: a symbolic link (whatever it
        // points at), FIFO, device, socket or folder there is refused and
        // never opened, as it is when one takes the name while the output
        // is written; the new file then replaces the name itself.
        regularFile,
    };
    // What open() and keep() return where the name is refused (see why()).
    static constexpr int refused = -1;

    explicit OutputFile(const std::string& _name, Accept _accept = Accept::anyFile);
    // Where keep() has not put the new file in place, removes it; standard
    // output is as it was before open().
    ~OutputFile();

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Points standard output at the new file, or at the file itself where
    // it is no regular file. Returns 0, the errno of what failed, or
    // refused, with standard output left as it was. Throws std::bad_alloc.
    int open();

    // Once standard output has been flushed without error: its file synced
    // and closed, and renamed over the name. Returns 0, the errno of what
    // failed, or refused, the new file then removed. Allocates nothing.
    int keep();

    // What open() or keep() returned, as the end of a line after the name:
    // "Is a directory", "is a symbolic link".
    std::string why(int error) const;

    // Under Accept::regularFile, what the name is that it cannot take the
    // output ("is a FIFO"); empty where it can (a regular file, or no file
    // yet) or cannot be looked at (open() then says why). Opens nothing: a
    // FIFO there blocks no one.
    static std::string refusal(const std::string& name);

private:
    int replace();
    void restoreStandardOutput();
    void forget();

    const std::string name;
    const Accept accept;
    const char* refusedAs;  // what the name was found to be, where refused
    std::string target;     // name, or the file its symbolic link points at
    std::string temporary;  // the new file beside target, while it exists
    int savedOutput;        // standard output's own descriptor, -1 where it had none
    bool opened;            // standard output points at the file
    bool straight;          // the file itself is written, not a new one
    bool caught;            // the ending signals remove the new file
    struct sigaction savedActions[6];
};

#endif
