#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXCPU, SIGXFSZ};
constexpr int endingSignalCount = sizeof endingSignals / sizeof endingSignals[0];

// The new file's name while it exists and no other process could have
// taken it, for the handler of a signal that ends the program.
const char* volatile pendingFile = nullptr;

extern "C" void removePendingFile(int signal) {
    if (pendingFile != nullptr) {
        unlink(pendingFile);
    }
    // Ends the program by the signal, once this handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A name that no file beside the output is likely to have, as mkstemp
// makes one (which would give the file mode 0600), after the program's.
std::string uniqueName(const std::string& directory, unsigned long long seed) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = directory + "." + program_invocation_short_name + "-";
    for (int i = 0; i < 8; ++i) {
        name += letters[seed % 62];
        seed /= 62;
    }
    return name;
}

unsigned long long randomSeed() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned long long>(now.tv_nsec) * 2654435761ULL ^
           static_cast<unsigned long long>(now.tv_sec) << 20 ^ static_cast<unsigned long long>(getpid()) << 40;
}

// The directory of path, as a prefix: "dir/" for "dir/file", "" for "file".
std::string directoryOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What a file of that mode is, where it is no regular file.
const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "is a symbolic link";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "is a character device";
    }
    if (S_ISBLK(mode)) {
        return "is a block device";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket";
    }
    return S_ISDIR(mode) ? "is a folder" : "is no regular file";
}

}  // namespace

OutputFile::OutputFile(const std::string& _name, Accept _accept)
    : name(_name), accept(_accept), refusedAs(nullptr), savedOutput(-1), opened(false), straight(false), caught(false),
      savedActions() {}

std::string OutputFile::why(int error) const {
    return error == refused && refusedAs != nullptr ? refusedAs : std::strerror(error);
}

std::string OutputFile::refusal(const std::string& name) {
    struct stat file;
    if (lstat(name.c_str(), &file) != 0) {
        return "";
    }
    return S_ISREG(file.st_mode) ? "" : kindOf(file.st_mode);
}

OutputFile::~OutputFile() {
    if (opened) {
        restoreStandardOutput();
    }
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        forget();
    }
}

int OutputFile::open() {
    struct stat file;
    const bool regularOnly = accept == Accept::regularFile;
    // Only the name itself is looked at where links are not followed.
    const bool exists = (regularOnly ? lstat(name.c_str(), &file) : stat(name.c_str(), &file)) == 0;
    if (!exists && errno != ENOENT) {
        return errno;
    }
    if (regularOnly && exists && !S_ISREG(file.st_mode)) {
        refusedAs = kindOf(file.st_mode);
        return refused;
    }
    straight = exists && !S_ISREG(file.st_mode);
    target = name;
    if (!regularOnly && !exists) {
        // A link to nothing yet: the file it points at is made, as the
        // shell's > makes it, the links left as they are.
        for (int hops = 0;; ++hops) {
            struct stat at;
            if (lstat(target.c_str(), &at) != 0 || !S_ISLNK(at.st_mode)) {
                break;
            }
            if (hops == 40) {
                return ELOOP;
            }
            char points[PATH_MAX];
            const ssize_t length = readlink(target.c_str(), points, sizeof points);
            if (length < 0 || static_cast<std::size_t>(length) == sizeof points) {
                return length < 0 ? errno : ENAMETOOLONG;
            }
            const std::string next(points, static_cast<std::size_t>(length));
            target = next[0] == '/' ? next : directoryOf(target) + next;
        }
    }
    struct stat link;
    if (!regularOnly && exists && !straight && lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(name.c_str(), resolved) == nullptr) {
            return errno;
        }
        target = resolved;
    }
    int fd = -1;
    if (straight) {
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } else {
        const std::string directory = directoryOf(target);
        unsigned long long seed = randomSeed();
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt, seed = seed * 6364136223846793005ULL + 1) {
            temporary = uniqueName(directory, seed);
            // The mode a new file gets: 0666 less the umask. O_EXCL: never
            // a file, or a link, that another process put there first.
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd < 0) {
            const int error = errno;
            temporary.clear();
            return error;
        }
        pendingFile = temporary.c_str();
        if (exists) {
            // As writing into it kept them: its permissions, and its owner
            // and group where this process may give them.
            fchmod(fd, file.st_mode & 0777);
            if (file.st_uid != geteuid() || file.st_gid != getegid()) {
                if (fchown(fd, file.st_uid, file.st_gid) != 0) {
                    // Not ours to give: the file is then the writer's.
                }
            }
        }
        caught = true;
        for (int i = 0; i < endingSignalCount; ++i) {
            sigaction(endingSignals[i], nullptr, &savedActions[i]);
            if (savedActions[i].sa_handler != SIG_IGN) {
                std::signal(endingSignals[i], removePendingFile);
            }
        }
    }
    if (fd < 0) {
        return errno;
    }
    std::fflush(stdout);
    // Standard output's own descriptor, to be put back: none where it was
    // closed (the file then took its number, or dup fails with EBADF).
    savedOutput = fd == STDOUT_FILENO ? -1 : dup(STDOUT_FILENO);
    if (fd != STDOUT_FILENO) {
        if (savedOutput < 0 && errno != EBADF) {
            const int error = errno;
            close(fd);
            return error;
        }
        if (dup2(fd, STDOUT_FILENO) < 0) {
            const int error = errno;
            close(fd);
            if (savedOutput >= 0) {
                close(savedOutput);
            }
            return error;
        }
        close(fd);
    }
    clearerr(stdout);
    opened = true;
    return 0;
}

int OutputFile::keep() {
    int error = 0;
    if (!straight && fsync(STDOUT_FILENO) != 0) {
        error = errno;
    }
    if (close(STDOUT_FILENO) != 0 && error == 0) {
        error = errno;
    }
    if (savedOutput >= 0) {
        dup2(savedOutput, STDOUT_FILENO);
        close(savedOutput);
        savedOutput = -1;
    }
    opened = false;
    if (straight) {
        return error;
    }
    // What took the name while the output was written is refused as it
    // would have been at open(). A link put there between this look and
    // the rename is replaced by the rename, never followed.
    struct stat there;
    if (error == 0 && accept == Accept::regularFile && lstat(target.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
        refusedAs = kindOf(there.st_mode);
        error = refused;
    }
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
    }
    forget();
    return error;
}

// Standard output back on its own descriptor, or closed where it had none;
// the file's descriptor closed.
void OutputFile::restoreStandardOutput() {
    std::fflush(stdout);
    if (savedOutput >= 0) {
        dup2(savedOutput, STDOUT_FILENO);
        close(savedOutput);
        savedOutput = -1;
    } else {
        close(STDOUT_FILENO);
    }
    clearerr(stdout);
    opened = false;
}

// The new file is gone or in place: no signal need remove it.
void OutputFile::forget() {
    pendingFile = nullptr;
    temporary.clear();
    for (int i = 0; caught && i < endingSignalCount; ++i) {
        if (savedActions[i].sa_handler != SIG_IGN) {
            sigaction(endingSignals[i], &savedActions[i], nullptr);
        }
    }
    caught = false;
}
