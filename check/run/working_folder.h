// A fresh temporary folder for one run of an untrusted program, removed
// with all it holds (of any depth, never through a link) when it goes.
// The program's folder is work/ inside a folder of the checker's own, so
// that a program running as another user cannot move its folder away or
// swap it for a link.
#ifndef DIRECTED_CYCLES_CHECK_WORKING_FOLDER_H
#define DIRECTED_CYCLES_CHECK_WORKING_FOLDER_H

#include <sys/types.h>

#include <string>

class WorkingFolder {
public:
    // Makes the folder, owned by owner (uid and gid; -1 to keep the
    // checker's); throws CannotStart where it cannot.
    WorkingFolder(uid_t owner, gid_t group);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The program's working folder.
    const std::string& path() const { return work; }
    // The folder of the checker's that holds it, which is removed whole.
    const std::string& outer() const { return top; }

private:
    void remove();

    std::string top;
    std::string work;
};

#endif
