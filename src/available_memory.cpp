#include "available_memory.h"

#include <sys/resource.h>
#include <unistd.h>
#ifdef DIRECTED_CYCLES_HAVE_SYSINFO
#include <sys/sysinfo.h>
#endif

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace {

constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();


std::uint64_t leftUnder(std::uint64_t limit, std::uint64_t used) {
    return used < limit ? limit - used : 0;
}

// a + b, or the largest uint64 where that overflows.
std::uint64_t sum(std::uint64_t a, std::uint64_t b) {
    return a > unlimited - b ? unlimited : a + b;
}

// The value of the line "key value" (or "key: value kB") of a file of such
// lines, times unit; false where the file or the key is missing.
bool readKey(const std::string& path, const std::string& key, std::uint64_t unit, std::uint64_t& value) {
    std::ifstream file(path);
    std::string name;
    unsigned long long number = 0;
    while (file >> name >> number) {
        if (name == key || name == key + ":") {
            value = number > unlimited / unit ? unlimited : number * unit;
            return true;
        }
        file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return false;
}

// The number a file such as memory.max holds; false for "max".
bool readNumber(const std::string& path, std::uint64_t& value) {
    std::ifstream file(path);
    unsigned long long number = 0;
    if (!(file >> number)) {
        return false;
    }
    value = number;
    return true;
}

// What the limits of the memory cgroup at dir and of each cgroup above it,
// up to root, leave. Memory the kernel can reclaim (inactive file pages)
// counts as left.
std::uint64_t cgroupLeft(const std::string& root, std::string dir, const char* limitFile,
                         const char* usageFile, const char* inactiveKey) {
    std::uint64_t left = unlimited;
    for (;;) {
        std::uint64_t limit = 0;
        std::uint64_t usage = 0;
        if (readNumber(dir + "/" + limitFile, limit) && readNumber(dir + "/" + usageFile, usage)) {
            std::uint64_t inactive = 0;
            readKey(dir + "/memory.stat", inactiveKey, 1, inactive);
            left = std::min(left, leftUnder(limit, usage - std::min(usage, inactive)));
        }
        if (dir.size() <= root.size()) {
            return left;
        }
        dir.erase(std::max(dir.rfind('/'), root.size()));
    }
}

std::uint64_t limitOf(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return unlimited;
    }
    return limit.rlim_cur;
}

}  // namespace

// Over the cgroups of /proc/self/cgroup, version 2 ("0::/path") or the
// version 1 memory controller ("4:memory:/path").
std::uint64_t cgroupsLeft(const SystemFiles& files) {
    std::ifstream file(std::string(files.proc) + "/self/cgroup");
    std::uint64_t left = unlimited;
    std::string entry;
    while (std::getline(file, entry)) {
        const std::size_t first = entry.find(':');
        const std::size_t second = first == std::string::npos ? first : entry.find(':', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string controllers = entry.substr(first + 1, second - first - 1);
        std::string path = entry.substr(second + 1);
        if (path == "/") {
            path.clear();
        }
        if (controllers.empty()) {
            const std::string root = files.cgroup;
            left = std::min(left, cgroupLeft(root, root + path, "memory.max", "memory.current", "inactive_file"));
        } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
            const std::string root = std::string(files.cgroup) + "/memory";
            left = std::min(left, cgroupLeft(root, root + path, "memory.limit_in_bytes",
                                             "memory.usage_in_bytes", "total_inactive_file"));
        }
    }
    return left;
}

std::uint64_t addressSpaceLeft(const SystemFiles& files) {
    const std::uint64_t addressSpace = limitOf(RLIMIT_AS);
#ifdef RLIMIT_DATA
    const std::uint64_t data = limitOf(RLIMIT_DATA);
#else
    const std::uint64_t data = unlimited;
#endif
    if (addressSpace == unlimited && data == unlimited) {
        return unlimited;
    }
    // In pages: the address space in use, and its data and stack.
    unsigned long long size = 0;
    unsigned long long resident = 0;
    unsigned long long shared = 0;
    unsigned long long text = 0;
    unsigned long long library = 0;
    unsigned long long dataAndStack = 0;
    std::ifstream file(std::string(files.proc) + "/self/statm");
    if (!(file >> size >> resident >> shared >> text >> library >> dataAndStack)) {
        return unlimited;
    }
    const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return std::min(leftUnder(addressSpace, size * page), leftUnder(data, dataAndStack * page));
}

std::uint64_t memoryLeft(const SystemFiles& files) {
    const std::string meminfo = std::string(files.proc) + "/meminfo";
    std::uint64_t available = 0;
    std::uint64_t swapFree = 0;
    if (!readKey(meminfo, "MemAvailable", 1024, available) || !readKey(meminfo, "SwapFree", 1024, swapFree)) {
#ifdef DIRECTED_CYCLES_HAVE_SYSINFO
        struct sysinfo info {};
        if (sysinfo(&info) != 0) {
            return cgroupsLeft(files);
        }
        available = (std::uint64_t{info.freeram} + info.bufferram) * info.mem_unit;
        swapFree = std::uint64_t{info.freeswap} * info.mem_unit;
#else
        return cgroupsLeft(files);
#endif
    }
    return std::min(sum(available, swapFree), cgroupsLeft(files));
}

std::uint64_t blockBytes(std::uint64_t bytes) {
    static const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    // A header, and a run's alignment of a cache line, at most.
    constexpr std::uint64_t overhead = 128;
    if (bytes > unlimited - overhead - page) {
        return unlimited;
    }
    // A block smaller than a page shares its pages with others.
    return bytes + overhead <= page ? bytes + overhead : (bytes + overhead + page - 1) / page * page;
}

