#include "folder_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

struct Level {
    std::string name;  // its name in the folder above
    dev_t device;
    ino_t inode;
};

// Opens name in dir for reading as a folder, never through a link; a
// folder its owner locked is given its owner's rights back first, on the
// folder itself (through its own descriptor), never on a name that could
// have become a link. -1 where it is not a folder or cannot be opened.
int openFolder(int dir, const std::string& name, struct stat& st) {
    const int path = openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (path < 0) {
        return -1;
    }
    if (fstat(path, &st) != 0) {
        close(path);
        return -1;
    }
    if ((st.st_mode & 0700) != 0700) {
        const std::string self = "/proc/self/fd/" + std::to_string(path);
        if (chmod(self.c_str(), 0700) != 0) {
            // Opened below as far as the rights allow.
        }
    }
    const int fd = openat(path, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(path);
    return fd;
}

// The names in the folder open as dir, with whether each is a folder.
// Listed from a duplicate, so that dir keeps its own offset.
bool list(int dir, std::vector<std::string>& files, std::vector<std::string>& folders) {
    const int listed = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return false;
    }
    DIR* d = fdopendir(listed);
    if (d == nullptr) {
        close(listed);
        return false;
    }
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) {
            continue;
        }
        struct stat st;
        if (fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        (S_ISDIR(st.st_mode) ? folders : files).emplace_back(e->d_name);
    }
    closedir(d);
    return true;
}

}  // namespace

bool removeEntry(int dir, const std::string& name) {
    struct stat st;
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISDIR(st.st_mode)) {
        return unlinkat(dir, name.c_str(), 0) == 0;
    }
    const int top = openFolder(dir, name, st);
    if (top < 0) {
        // Swapped for a link meanwhile: the link goes, not its target.
        return unlinkat(dir, name.c_str(), 0) == 0 || unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0;
    }
    // The path from the top down to the folder open as current: only the
    // current folder is open. Going up, ".." must be the folder that was
    // come down from (same device and inode), or the removal stops there:
    // a folder moved meanwhile never leads out of the tree.
    std::vector<Level> path{{name, st.st_dev, st.st_ino}};
    int current = top;
    while (true) {
        std::vector<std::string> files, folders;
        if (!list(current, files, folders)) {
            break;
        }
        for (const std::string& f : files) {
            unlinkat(current, f.c_str(), 0);
        }
        int below = -1;
        bool stuck = false;
        for (const std::string& f : folders) {
            below = openFolder(current, f, st);
            if (below >= 0) {
                path.push_back({f, st.st_dev, st.st_ino});
                break;
            }
            // A folder that became a link goes as a link; one that cannot
            // be opened stays, with what holds it.
            stuck = stuck || unlinkat(current, f.c_str(), 0) != 0;
        }
        if (below >= 0) {
            close(current);
            current = below;
            continue;
        }
        if (stuck) {
            break;
        }
        // current is empty: up one, and remove it there.
        const Level done = path.back();
        path.pop_back();
        if (path.empty()) {
            close(current);
            return unlinkat(dir, done.name.c_str(), AT_REMOVEDIR) == 0;
        }
        const int up = openat(current, "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(current);
        current = up;
        if (current < 0 || fstat(current, &st) != 0 || st.st_dev != path.back().device ||
            st.st_ino != path.back().inode) {
            break;
        }
        if (unlinkat(current, done.name.c_str(), AT_REMOVEDIR) != 0) {
            break;
        }
    }
    if (current >= 0) {
        close(current);
    }
    return false;
}

bool removePath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return false;
    }
    const bool removed = removeEntry(dir, name);
    close(dir);
    return removed;
}
