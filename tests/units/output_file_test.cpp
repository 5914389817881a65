// OutputFile, each case in a child process of its own: the class points
// standard output at the new file and gives the ending signals a handler,
// both the whole process's, and a case may end its process by a signal.
// What the child found wrong comes back through a pipe. The calls that no
// file system here fails at will (fsync, close and dup2 on standard
// output) are failed on request by functions of their names in front of
// the C library's, which pass every other call on.
#include "cli/output_file.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The call on standard output that fails next, once, and its errno.
const char* failingCall = nullptr;
int failingError = 0;

bool failsNow(const char* call, int fd) {
    if (fd != STDOUT_FILENO || failingCall == nullptr || std::strcmp(failingCall, call) != 0) {
        return false;
    }
    failingCall = nullptr;
    errno = failingError;
    return true;
}

// The C library's function of that name, past the one below.
template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {
int fsync(int fd) {
    return failsNow("fsync", fd) ? -1 : next<int (*)(int)>("fsync")(fd);
}

// As on Linux, a close that fails has released the descriptor all the same.
int close(int fd) {
    const int result = next<int (*)(int)>("close")(fd);
    return failsNow("close", fd) ? -1 : result;
}

int dup2(int fd, int to) noexcept {
    return failsNow("dup2", to) ? -1 : next<int (*)(int, int)>("dup2")(fd, to);
}
}

namespace {

const int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXCPU, SIGXFSZ};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The names in directory, sorted, without "." and "..".
std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* const d = opendir(directory.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The descriptors open, as "0 1 2 ", without the one that reads them.
std::string openDescriptors() {
    std::vector<int> fds;
    if (DIR* const d = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(d)) {
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(d)) {
                fds.push_back(std::atoi(entry->d_name));
            }
        }
        closedir(d);
    }
    std::sort(fds.begin(), fds.end());
    std::string list;
    for (const int fd : fds) {
        list += std::to_string(fd) + " ";
    }
    return list;
}

bool isOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

// The device and inode of what fd is open on, to tell whether standard
// output came back to the same file.
std::string identity(int fd) {
    struct stat s;
    if (fstat(fd, &s) != 0) {
        return "closed";
    }
    return std::to_string(s.st_dev) + ":" + std::to_string(s.st_ino);
}

std::string failed(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

int removeEntry(const char* path, const struct stat*, int, FTW*) {
    return remove(path);
}

// What a child found wrong: empty where all was as expected.
using Check = std::function<std::string()>;

class Output : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/output-file-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr) << std::strerror(errno);
        dir = name;
        target = dir + "/drawing";
        standardOutput = dir + "/stdout";
    }

    void TearDown() override { nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

    // Runs check in a child whose standard output is the file
    // standardOutput, and returns its wait status.
    int inChild(const Check& check) {
        int ends[2];
        if (pipe(ends) != 0) {
            ADD_FAILURE() << std::strerror(errno);
            return -1;
        }
        // Nothing buffered here is written twice, once by the child.
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            // No core file of a signal that dumps one.
            const rlimit noCore = {0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            const int out = open(standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            std::string wrong = out < 0 ? failed("standard output", errno) : "";
            if (out >= 0) {
                dup2(out, STDOUT_FILENO);
                close(out);
                wrong = check();
            }
            const bool sent = write(ends[1], wrong.data(), wrong.size()) == static_cast<ssize_t>(wrong.size());
            _exit(wrong.empty() && sent ? 0 : 1);
        }
        close(ends[1]);
        if (pid < 0) {
            ADD_FAILURE() << std::strerror(errno);
            close(ends[0]);
            return -1;
        }
        std::string wrong;
        char buffer[512];
        ssize_t got = 0;
        while ((got = read(ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            wrong.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        }
        close(ends[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_EQ(wrong, "");
        return status;
    }

    std::string dir;
    std::string target;          // the file -o names
    std::string standardOutput;  // what the child's standard output was
};

// Writes text into target through a whole open and keep.
std::string writeWhole(const std::string& target, const char* text) {
    OutputFile file(target);
    if (const int error = file.open()) {
        return failed("open", error);
    }
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0) {
        return failed("flush", errno);
    }
    if (const int error = file.keep()) {
        return failed("keep", error);
    }
    return "";
}

class OutputSignal : public Output, public testing::WithParamInterface<int> {};

// The file as it was, and nothing left beside it.
TEST_P(OutputSignal, RemovesNewFile) {
    const int signal = GetParam();
    writeFile(target, "as it was\n");
    const int status = inChild([&] {
        OutputFile file(target);
        if (const int error = file.open()) {
            return failed("open", error);
        }
        std::fputs("cut short\n", stdout);
        std::fflush(stdout);
        std::raise(signal);
        return std::string("the signal did not end the process");
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_EQ(contents(target), "as it was\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "stdout"}));
    EXPECT_EQ(contents(standardOutput), "");
}

// A signal ignored when the program started (nohup, trap '' in a shell)
// stays ignored while the file is written, and after.
TEST_P(OutputSignal, StaysIgnored) {
    const int signal = GetParam();
    writeFile(target, "as it was\n");
    const int status = inChild([&] {
        std::signal(signal, SIG_IGN);
        OutputFile file(target);
        if (const int error = file.open()) {
            return failed("open", error);
        }
        std::raise(signal);
        std::fputs("whole\n", stdout);
        std::fflush(stdout);
        if (const int error = file.keep()) {
            return failed("keep", error);
        }
        struct sigaction now;
        sigaction(signal, nullptr, &now);
        if (now.sa_handler != SIG_IGN) {
            return std::string("no longer ignored once the file is in place");
        }
        std::raise(signal);
        return std::string();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(target), "whole\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "stdout"}));
}

volatile std::sig_atomic_t handled = 0;

extern "C" void noteSignal(int signal) {
    handled = signal;
}

// The handler the caller had comes back, whether the file was put in place
// or dropped.
TEST_P(OutputSignal, HandlerBack) {
    const int signal = GetParam();
    const int status = inChild([&] {
        std::signal(signal, noteSignal);
        for (const bool kept : {true, false}) {
            {
                OutputFile file(target);
                if (const int error = file.open()) {
                    return failed("open", error);
                }
                struct sigaction meanwhile;
                sigaction(signal, nullptr, &meanwhile);
                if (meanwhile.sa_handler == noteSignal) {
                    return std::string("no handler of its own while the file is written");
                }
                std::fflush(stdout);
                if (const int error = kept ? file.keep() : 0) {
                    return failed("keep", error);
                }
            }
            struct sigaction now;
            sigaction(signal, nullptr, &now);
            if (now.sa_handler != noteSignal) {
                return std::string(kept ? "not the caller's handler once kept" : "not the caller's handler once dropped");
            }
            handled = 0;
            std::raise(signal);
            if (handled != signal) {
                return std::string("the caller's handler was not called");
            }
        }
        return std::string();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

std::string signalName(const testing::TestParamInfo<int>& info) {
    switch (info.param) {
    case SIGHUP:
        return "Hup";
    case SIGINT:
        return "Int";
    case SIGQUIT:
        return "Quit";
    case SIGTERM:
        return "Term";
    case SIGXCPU:
        return "Xcpu";
    default:
        return "Xfsz";
    }
}

INSTANTIATE_TEST_SUITE_P(, OutputSignal, testing::ValuesIn(endingSignals), signalName);

// Every descriptor the file took is closed again, and standard output is
// the file it was.
TEST_F(Output, KeepsDescriptors) {
    const int status = inChild([&] {
        const std::string before = openDescriptors();
        const std::string output = identity(STDOUT_FILENO);
        for (const bool kept : {true, false}) {
            {
                OutputFile file(target);
                if (const int error = file.open()) {
                    return failed("open", error);
                }
                std::fflush(stdout);
                if (const int error = kept ? file.keep() : 0) {
                    return failed("keep", error);
                }
            }
            if (openDescriptors() != before) {
                return "open before: " + before + "; after: " + openDescriptors();
            }
            if (identity(STDOUT_FILENO) != output) {
                return std::string("standard output is another file");
            }
        }
        return std::string();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

class OutputClosedAtStart : public Output, public testing::WithParamInterface<int> {};

// Where standard input or output was closed, the new file takes its number;
// it is written and put in place all the same, and the number is free
// again once it is.
TEST_P(OutputClosedAtStart, Writes) {
    const int closed = GetParam();
    writeFile(target, "as it was\n");
    const int status = inChild([&] {
        close(closed);
        const std::string wrong = writeWhole(target, "whole\n");
        if (!wrong.empty()) {
            return wrong;
        }
        return isOpen(closed) ? std::string("descriptor ") + std::to_string(closed) + " left open" : std::string();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(target), "whole\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "stdout"}));
}

INSTANTIATE_TEST_SUITE_P(, OutputClosedAtStart, testing::Values(STDIN_FILENO, STDOUT_FILENO),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == STDIN_FILENO ? "Input" : "Output");
                         });

// What was written on standard output before the file was opened, and is
// still in stdio's buffer, goes where it was written; what is written
// after it is put in place goes there too.
TEST_F(Output, BufferedGoesWhereWritten) {
    writeFile(target, "as it was\n");
    const int status = inChild([&] {
        // No line end, so that a line-buffered standard output keeps it too.
        std::fputs("before", stdout);
        const std::string wrong = writeWhole(target, "into the file\n");
        std::fputs(", after\n", stdout);
        std::fflush(stdout);
        return wrong;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(standardOutput), "before, after\n");
    EXPECT_EQ(contents(target), "into the file\n");
}

// What was meant for a file that is dropped goes with it: none of it
// reaches standard output once that is back.
TEST_F(Output, DroppedGoesWithTheFile) {
    writeFile(target, "as it was\n");
    const int status = inChild([&] {
        {
            OutputFile file(target);
            if (const int error = file.open()) {
                return failed("open", error);
            }
            std::fputs("meant for the file", stdout);
        }
        std::fputs("after\n", stdout);
        std::fflush(stdout);
        return std::string();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(standardOutput), "after\n");
    EXPECT_EQ(contents(target), "as it was\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "stdout"}));
}

// The lowest descriptor that is free: with the limit set to it, the next
// open fails with EMFILE.
int lowestFreeDescriptor() {
    int fd = 0;
    while (isOpen(fd)) {
        ++fd;
    }
    return fd;
}

struct RefusalCase {
    const char* name;
    const char* output;  // under the test's directory; "/dev/null" as it is
    int error;
    int spare;  // descriptors left free under the limit; -1: no limit set
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class OutputOpen : public Output, public testing::WithParamInterface<RefusalCase> {};

// open() says what failed by its errno, and changes nothing: the file (or
// what stands in the way) is as it was, and standard output is its own.
TEST_P(OutputOpen, Refused) {
    const RefusalCase& c = GetParam();
    writeFile(dir + "/plain", "as it was\n");
    mkdir((dir + "/folder").c_str(), 0777);
    const std::string output = c.output[0] == '/' ? c.output : dir + "/" + c.output;
    const int status = inChild([&] {
        const std::string before = openDescriptors();
        const std::string standard = identity(STDOUT_FILENO);
        rlimit limit;
        getrlimit(RLIMIT_NOFILE, &limit);
        const rlimit saved = limit;
        if (c.spare >= 0) {
            limit.rlim_cur = static_cast<rlim_t>(lowestFreeDescriptor() + c.spare);
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        OutputFile file(output);
        const int error = file.open();
        setrlimit(RLIMIT_NOFILE, &saved);
        if (error != c.error) {
            return std::string("open() returned ") + std::strerror(error) + ", not " + std::strerror(c.error);
        }
        if (openDescriptors() != before || identity(STDOUT_FILENO) != standard) {
            return std::string("standard output or the descriptors changed");
        }
        return std::string();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(dir + "/plain"), "as it was\n");
    EXPECT_EQ(namesIn(dir + "/folder"), std::vector<std::string>{});
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"folder", "plain", "stdout"}));
}

INSTANTIATE_TEST_SUITE_P(, OutputOpen,
                         testing::Values(RefusalCase{"UnderAFile", "plain/drawing", ENOTDIR, -1},
                                         RefusalCase{"NoFolder", "none/drawing", ENOENT, -1},
                                         RefusalCase{"AFolder", "folder", EISDIR, -1},
                                         RefusalCase{"NoFdForFile", "plain", EMFILE, 0},
                                         RefusalCase{"NoFdForDevice", "/dev/null", EMFILE, 0},
                                         // The file opened, but standard output cannot be kept.
                                         RefusalCase{"NoFdForStdout", "plain", EMFILE, 1}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Where the rename fails (a folder took the name meanwhile), keep() says
// why and removes the new file.
TEST_F(Output, RenameRefused) {
    const int status = inChild([&] {
        OutputFile file(target);
        if (const int error = file.open()) {
            return failed("open", error);
        }
        std::fputs("whole\n", stdout);
        std::fflush(stdout);
        mkdir(target.c_str(), 0777);
        writeFile(target + "/inside", "kept\n");
        const int error = file.keep();
        return error == EISDIR ? std::string()
                               : std::string("keep() returned ") + std::strerror(error) + ", not " +
                                     std::strerror(EISDIR);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(target + "/inside"), "kept\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "stdout"}));
}

struct CallCase {
    const char* name;
    const char* call;
    int error;
};

void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

class OutputCall : public Output, public testing::WithParamInterface<CallCase> {};

// A switch of standard output that fails is open()'s errno, a sync or a
// close that fails is keep()'s: the file stays as it was, nothing is left
// beside it, and standard output and the descriptors are as they were.
TEST_P(OutputCall, Fails) {
    const CallCase& c = GetParam();
    writeFile(target, "as it was\n");
    const bool inOpen = std::strcmp(c.call, "dup2") == 0;
    const int status = inChild([&] {
        const std::string before = openDescriptors();
        const std::string standard = identity(STDOUT_FILENO);
        int error = 0;
        {
            OutputFile file(target);
            failingCall = inOpen ? c.call : nullptr;
            failingError = c.error;
            error = file.open();
            if (!inOpen && error == 0) {
                std::fputs("whole\n", stdout);
                std::fflush(stdout);
                failingCall = c.call;
                error = file.keep();
            }
        }
        if (error != c.error) {
            return std::string(inOpen ? "open()" : "keep()") + " returned " + std::strerror(error) + ", not " +
                   std::strerror(c.error);
        }
        if (openDescriptors() != before) {
            return "open before: " + before + "; after: " + openDescriptors();
        }
        return identity(STDOUT_FILENO) == standard ? std::string() : std::string("standard output is another file");
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(target), "as it was\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "stdout"}));
}

INSTANTIATE_TEST_SUITE_P(, OutputCall,
                         testing::Values(CallCase{"Switch", "dup2", EBUSY}, CallCase{"Sync", "fsync", EIO},
                                         CallCase{"Close", "close", EIO}),
                         [](const testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct NotRegularCase {
    const char* name;
    const char* why;  // what why() says of the name
    // Makes what stands at path, the file "plain" beside it; none: the name
    // is /dev/null itself.
    void (*make)(const std::string& path, const std::string& plain);
};

void PrintTo(const NotRegularCase& c, std::ostream* os) {
    *os << c.name;
}

void linkToPlain(const std::string& path, const std::string& plain) {
    symlink(plain.c_str(), path.c_str());
}

void linkToNothing(const std::string& path, const std::string&) {
    symlink("missing", path.c_str());
}

void fifo(const std::string& path, const std::string&) {
    mkfifo(path.c_str(), 0666);
}

void folder(const std::string& path, const std::string&) {
    mkdir(path.c_str(), 0777);
}

// What may be in place of the name, made before open() or while the output
// is written.
const NotRegularCase plantedCases[] = {
    {"LinkToAFile", "is a symbolic link", linkToPlain},
    {"LinkToNothing", "is a symbolic link", linkToNothing},
    {"Fifo", "is a FIFO", fifo},
    {"Folder", "is a folder", folder},
};

std::string caseName(const testing::TestParamInfo<NotRegularCase>& info) {
    return info.param.name;
}

class OutputRefused : public Output, public testing::WithParamInterface<NotRegularCase> {};

// Under Accept::regularFile, what is no regular file is refused at open(),
// never opened (a FIFO would block) nor followed, and nothing is left.
TEST_P(OutputRefused, AtOpen) {
    const NotRegularCase& c = GetParam();
    const std::string plain = dir + "/plain";
    writeFile(plain, "as it was\n");
    const std::string output = c.make != nullptr ? target : "/dev/null";
    if (c.make != nullptr) {
        c.make(target, plain);
    }
    EXPECT_EQ(OutputFile::refusal(output), c.why);
    const int status = inChild([&] {
        const std::string standard = identity(STDOUT_FILENO);
        OutputFile file(output, OutputFile::Accept::regularFile);
        const int error = file.open();
        if (error != OutputFile::refused || file.why(error) != c.why) {
            return "open() returned " + file.why(error) + ", not " + c.why;
        }
        return identity(STDOUT_FILENO) == standard ? std::string() : std::string("standard output is another file");
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(plain), "as it was\n");
    EXPECT_EQ(namesIn(dir), c.make != nullptr ? (std::vector<std::string>{"drawing", "plain", "stdout"})
                                              : (std::vector<std::string>{"plain", "stdout"}));
}

INSTANTIATE_TEST_SUITE_P(, OutputRefused,
                         testing::Values(plantedCases[0], plantedCases[1], plantedCases[2], plantedCases[3],
                                         NotRegularCase{"Device", "is a character device", nullptr}),
                         caseName);

class OutputPlanted : public Output, public testing::WithParamInterface<NotRegularCase> {};

// What takes the name while the output is written is refused at keep():
// the new file is removed, and neither a link nor what it points at is
// written.
TEST_P(OutputPlanted, AtKeep) {
    const NotRegularCase& c = GetParam();
    const std::string plain = dir + "/plain";
    writeFile(plain, "as it was\n");
    const int status = inChild([&] {
        OutputFile file(target, OutputFile::Accept::regularFile);
        if (const int error = file.open()) {
            return failed("open", error);
        }
        std::fputs("whole\n", stdout);
        std::fflush(stdout);
        c.make(target, plain);
        const int error = file.keep();
        return error == OutputFile::refused && file.why(error) == c.why
                   ? std::string()
                   : "keep() returned " + file.why(error) + ", not " + c.why;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(plain), "as it was\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "plain", "stdout"}));
}

INSTANTIATE_TEST_SUITE_P(, OutputPlanted, testing::ValuesIn(plantedCases), caseName);

// Under Accept::regularFile a regular file is replaced and a new name made,
// as by default; only the name is looked at, so it needs no target.
TEST_F(Output, RegularOnlyWrites) {
    writeFile(target, "as it was\n");
    EXPECT_EQ(OutputFile::refusal(target), "");
    EXPECT_EQ(OutputFile::refusal(dir + "/new"), "");
    const int status = inChild([&] {
        for (const std::string& name : {target, dir + "/new"}) {
            OutputFile file(name, OutputFile::Accept::regularFile);
            if (const int error = file.open()) {
                return failed("open", error);
            }
            std::fputs("whole\n", stdout);
            std::fflush(stdout);
            if (const int error = file.keep()) {
                return failed("keep", error);
            }
        }
        return std::string();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(contents(target), "whole\n");
    EXPECT_EQ(contents(dir + "/new"), "whole\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "new", "stdout"}));
}

// By default a link is followed and the file it points at replaced, the
// link kept: the companion writes as the shell's > does.
TEST_F(Output, FollowsLinkByDefault) {
    const std::string plain = dir + "/plain";
    writeFile(plain, "as it was\n");
    symlink("plain", target.c_str());
    const int status = inChild([&] { return writeWhole(target, "whole\n"); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    struct stat link;
    EXPECT_TRUE(lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode));
    EXPECT_EQ(contents(plain), "whole\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"drawing", "plain", "stdout"}));
}

// A link to nothing yet, through a second link, makes the file it points at,
// the links kept, as the shell's > would.
TEST_F(Output, DanglingLinkMakesItsTarget) {
    mkdir((dir + "/sub").c_str(), 0700);
    symlink("sub/middle", target.c_str());
    symlink("made", (dir + "/sub/middle").c_str());
    const int status = inChild([&] { return writeWhole(target, "whole\n"); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    struct stat link;
    EXPECT_TRUE(lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode));
    EXPECT_TRUE(lstat((dir + "/sub/middle").c_str(), &link) == 0 && S_ISLNK(link.st_mode));
    EXPECT_EQ(contents(dir + "/sub/made"), "whole\n");
}

}  // namespace
