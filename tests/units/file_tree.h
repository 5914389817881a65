// A /proc and a cgroup file system of a few files, for the tests of the
// memory check: made under a directory of its own in /tmp, removed with
// the object.
#ifndef DIRECTED_CYCLES_FILE_TREE_H
#define DIRECTED_CYCLES_FILE_TREE_H

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "available_memory.h"

class FileTree {
public:
    FileTree() {
        char name[] = "/tmp/memory-files-XXXXXX";
        root = mkdtemp(name) != nullptr ? name : "";
        proc = root + "/proc";
        cgroup = root + "/cgroup";
    }
    ~FileTree() { std::filesystem::remove_all(root); }
    FileTree(const FileTree&) = delete;
    FileTree& operator=(const FileTree&) = delete;

    void write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root + "/" + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    SystemFiles files() const {
        SystemFiles f;
        f.proc = proc.c_str();
        f.cgroup = cgroup.c_str();
        return f;
    }

    std::string root;
    std::string proc;
    std::string cgroup;
};

#endif
