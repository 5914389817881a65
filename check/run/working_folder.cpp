/*
 * Makes a temporary folder with a work folder inside, keeps it noted with the ending signals while
 * it exists, and removes the whole on destruction or when construction fails half-way.
 */
#include "working_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "ending_signals.h"
#include "folder_removal.h"
#include "runner.h"

namespace {

// A relative or empty TMPDIR is passed over for /tmp, so the path is absolute.
std::string temporaryBase() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir == '/' ? dir : "/tmp";
}

}  // namespace

WorkingFolder::WorkingFolder(uid_t owner, gid_t group) {
    std::string made = temporaryBase() + "/directed-cycles-check.XXXXXX";
    {
        // Spans both making and noting; the block ends it before remove(), which takes it again.
        const std::unique_lock<std::mutex> held = holdRunning();
        if (mkdtemp(&made[0]) == nullptr) {
            throw CannotStart{errno, "cannot make a temporary folder"};
        }
        noteFolder(held, made);
    }
    top = made;
    work = top + "/work";
    const bool other = owner != static_cast<uid_t>(-1);
    // Another user may look into the checker's folder (bubblewrap reads
    // the folders above what it binds), not change it.
    if (mkdir(work.c_str(), 0700) != 0 || (other && (chmod(top.c_str(), 0755) != 0 || chown(work.c_str(), owner, group) != 0))) {
        // Saved before remove() can change errno; a constructor that throws gets no destructor
        // call, hence the removal here.
        const int e = errno;
        remove();
        throw CannotStart{e, "cannot make a temporary folder"};
    }
}

WorkingFolder::~WorkingFolder() {
    remove();
}

void WorkingFolder::remove() {
    const std::unique_lock<std::mutex> held = holdRunning();
    removePath(top);
    forgetFolder(held, top);
}
