// directed-cycles-check: runs a learner's own program on the sessions that
// matter, compares what it writes on standard output byte for byte with
// what directed-cycles writes for the same input, and says where and why
// it differs, in the dialogue's own terms. The learner's program is
// untrusted: each run is bounded (see runner.h). Exit status 0 when every
// session agrees, 1 when one does not, 2 for a bad command line, a command
// that cannot be started, or no directed-cycles to compare with; a report,
// a list, the help or the version that cannot be written (standard output
// closed or full, a file refused) gets one line on standard error and
// status 3.
#include <fcntl.h>
#include <limits.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "catalogue.h"
#include "check_report.h"
#include "check_command_line.h"
#include "diagnosis.h"
#include "ending_signals.h"
#include "errno_keeping_buffer.h"
#include "cli/output_file.h"
#include "runner.h"
#include "score_file.h"
#include "session_check.h"
#include "stream_error.h"
#include "visible_text.h"

namespace {

const char* const program = "directed-cycles-check";
// A report that cannot be written: not a verdict on the learner's program.
constexpr int writeFailed = 3;

// Returns the status it is given so that a caller can report and leave in one statement. The
// default, 2, is the status for a check that could not be made.
int fail(const std::string& why, int status = 2) {
    std::cerr << program << ": " << why << std::endl;
    return status;
}

// Status 0 where what was written on standard output reached it; else the
// one line and writeFailed.
int finishStandardOutput(const ErrnoKeepingBuffer& output) {
    std::cout.flush();
    if (!std::cout) {
        reportStreamError(program, "write error", output.error() != 0 ? output.error() : EIO);
        return writeFailed;
    }
    return 0;
}

int usage(const ErrnoKeepingBuffer& output) {
    std::cout << "Usage: " << program << " [OPTION]... [--] COMMAND [ARG]...\n"
              << "Run COMMAND (a learner's own directed-cycles: a program, 'python3 mine.py', ...)\n"
                 "once per session with the session's input on its standard input, compare what\n"
                 "it writes on standard output byte for byte with what directed-cycles writes,\n"
                 "and say where and why it differs. Its standard error is shown, not compared.\n"
                 "\n"
                 "Sessions:\n"
                 "      --list             list the sessions, a line each on what they exercise\n"
                 "      --session=NAME     check only the sessions named (repeatable, or a comma\n"
                 "                         list)\n"
                 "      --generated=N      add N sessions generated from the seed\n"
                 "      --seed=S           the seed of the generated sessions (default 1)\n"
                 "      --input=FILE       add FILE as a session of its own (repeatable)\n"
                 "      --no-catalogue     leave the built-in sessions out\n"
                 "      --strict           compare also what the exercise leaves to each program\n"
                 "                         (a negative count, the end of input)\n"
                 "      --print-input=NAME write session NAME's input on standard output, exit\n"
                 "      --save-inputs=DIR  write each session's input into DIR/NAME.in\n"
                 "\n"
                 "Each run of COMMAND:\n"
                 "      --timeout=SECONDS  wall time limit (default 10; 8 times that on the\n"
                 "                         deepest path)\n"
                 "      --max-output=SIZE  output limit, with K, M or G (default 64M)\n"
                 "      --max-errors=SIZE  standard error kept, the rest read and dropped\n"
                 "                         (default 1M)\n"
                 "      --memory=SIZE      memory limit, of each process and of the whole run\n"
                 "                         (default 2G; 0 for none)\n"
                 "      --processes=N      processes it may have at once (default 64; 0 for none)\n"
                 "      --sandbox          run it under bubblewrap: no network, the system\n"
                 "                         read-only, a private /tmp\n"
                 "      --keep-user        as root, run it as root too (by default it runs as\n"
                 "                         nobody)\n"
                 "      --pass-env=NAME    pass the variable NAME on to it (repeatable; it gets\n"
                 "                         only PATH, LANG and HOME otherwise)\n"
                 "  -j, --jobs=N           run N sessions at once (default: the number of CPUs)\n"
                 "      --program=PROGRAM  the directed-cycles to compare with, looked for on PATH\n"
                 "                         as COMMAND is (default: the one beside this program,\n"
                 "                         else the one on PATH)\n"
                 "\n"
                 "Reports:\n"
                 "      --format=FORMAT    text (default), json, or gradescope (results.json)\n"
                 "      --scores=FILE      the points of gradescope's tests: a line per behaviour,\n"
                 "                         'BEHAVIOUR POINTS [VISIBILITY]' (default: 10 each), or\n"
                 "                         'per-session' for a test per session\n"
                 "      --junit=FILE       also write JUnit XML into FILE\n"
                 "      --html             write one offline web page (needs -o)\n"
                 "  -o, --output=FILE      write the report into FILE, not on standard output\n"
                 "      --help             display this help and exit\n"
                 "      --version          output version information and exit\n"
                 "\n"
                 "Examples:\n"
              << "  " << program << " -- ./my-cycles\n"
              << "  " << program << " --timeout=2 -- python3 mine.py\n"
              << "  " << program << " --junit=report.xml --html -o report.html -- ./my-cycles\n"
              << "\n"
                 "Exit status: 0 when every session agrees, 1 when one does not, 2 for a bad\n"
                 "command line or a command that cannot be started, 3 when the report (or the\n"
                 "list, this help, the version) cannot be written.\n";
    return finishStandardOutput(output);
}

int version(const ErrnoKeepingBuffer& output) {
    std::cout << program << " (directed-cycles) " << DIRECTED_CYCLES_VERSION << "\n"
              << "Copyright (C) 2026 the directed-cycles developers.\n"
                 "License MIT: <https://opensource.org/licenses/MIT>.\n"
                 "This is free software: you are free to change and redistribute it.\n"
                 "There is NO WARRANTY, to the extent permitted by law.\n";
    return finishStandardOutput(output);
}

// A closed standard descriptor would be taken by the first pipe or file
// opened, and the learner's program would find it where it looks for its
// input or output. Returns which were closed, a bit each (1 << fd).
unsigned openStandardDescriptors() {
    unsigned closed = 0;
    for (int fd = 0; fd < 3; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            closed |= 1u << fd;
            const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (null >= 0 && null != fd) {
                dup2(null, fd);
                close(null);
            }
        }
    }
    return closed;
}

// Whether what line asks for is written on standard output: help, the
// version, the list or the report (where no -o names a file).
bool writesOnStandardOutput(const CheckCommandLine& line) {
    return line.help || line.version || line.output == "-";
}

// The whole of the file at path into text; 0, or the errno of what failed
// (EISDIR for a folder, which open(2) would take for reading).
int readInput(const std::string& path, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat st;
    int error = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    char buffer[65536];
    while (error == 0) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    close(fd);
    return error;
}

// The name of the session of the input at path: its base name, trailing
// slashes left out, else the path itself ("/"); followed by "-2", "-3" and
// on where a session of all, or of the catalogue, has that name already.
std::string inputSessionName(const std::string& path, const std::vector<CheckSession>& all) {
    const std::size_t end = path.find_last_not_of('/');
    std::string name = path;
    if (end != std::string::npos) {
        const std::size_t slash = path.find_last_of('/', end);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        name = path.substr(start, end + 1 - start);
    }
    std::set<std::string> taken;
    for (const std::vector<CheckSession>* sessions : {&all, &catalogueSessions()}) {
        for (const CheckSession& s : *sessions) {
            taken.insert(s.name);
        }
    }
    std::string unique = name;
    for (int n = 2; taken.count(unique) != 0; ++n) {
        unique = name + "-" + std::to_string(n);
    }
    return unique;
}

// COMMAND runs in a temporary folder of its own: a program named by a
// relative path, and each argument that names a file here ("mine.py"),
// are made absolute so that they are found from there.
std::vector<std::string> absoluteCommand(const std::vector<std::string>& command) {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) {
        return command;
    }
    std::vector<std::string> words = command;
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::string& w = words[k];
        if (w.empty() || w[0] == '/' || (k > 0 && w[0] == '-')) {
            continue;
        }
        if ((k == 0 && w.find('/') != std::string::npos) || (k > 0 && access(w.c_str(), F_OK) == 0)) {
            // "./mine" is here/mine, not here/./mine.
            std::size_t from = 0;
            while (from < w.size() && w.compare(from, 2, "./") == 0) {
                from = std::min(w.find_first_not_of('/', from + 1), w.size());
            }
            w = std::string(here) + "/" + w.substr(from);
        }
    }
    return words;
}

// The directed-cycles that --program names (on PATH, as COMMAND is,
// where it has no slash), else the one beside this program, else the one
// on PATH.
std::string findReference(const std::string& given) {
    if (!given.empty()) {
        return findExecutable(given);
    }
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        const std::string beside = std::string(self).substr(0, std::string(self).find_last_of('/') + 1) + "directed-cycles";
        if (notAProgram(beside) == 0) {
            return beside;
        }
    }
    return findExecutable("directed-cycles");
}

// Why reference, found for given (--program, or empty), cannot be compared
// with; empty where it can be.
std::string referenceProblem(const std::string& given, const std::string& reference) {
    const int error = reference.empty() ? ENOENT : notAProgram(reference);
    if (error == 0) {
        return "";
    }
    const std::string which = given.empty() ? "" : " ('" + visibleLine(given) + "': " + std::strerror(error) + ")";
    return "cannot find directed-cycles to compare with" + which + "; name it with '--program'";
}

// The first of paths that user and group cannot reach (mode R_OK or
// X_OK each), asked of the kernel by a child that has become them; -1 for
// none.
int unreachable(const std::vector<std::pair<std::string, int>>& paths, uid_t uid, gid_t gid) {
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) {
            _exit(255);
        }
        for (std::size_t k = 0; k < paths.size() && k < 250; ++k) {
            if (access(paths[k].first.c_str(), paths[k].second) != 0) {
                _exit(static_cast<int>(k) + 1);
            }
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return code > 0 && code < 255 ? code - 1 : -1;
}

// The program and each file an argument names, as the learner's user must
// reach them: the program run, the files read.
std::vector<std::pair<std::string, int>> neededFiles(const std::vector<std::string>& command) {
    // Only what the checker's own user can reach: the rest fails to start
    // as it would for it.
    std::vector<std::pair<std::string, int>> paths;
    const std::string program = findExecutable(command.front());
    if (!program.empty() && access(program.c_str(), X_OK) == 0) {
        paths.emplace_back(program, X_OK);
    }
    for (std::size_t k = 1; k < command.size(); ++k) {
        struct stat st;
        if (!command[k].empty() && command[k][0] == '/' && stat(command[k].c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            paths.emplace_back(command[k], R_OK);
        }
    }
    return paths;
}

std::string userName(uid_t uid) {
    const passwd* user = getpwuid(uid);
    return (user != nullptr ? std::string(user->pw_name) + " " : std::string()) + "(uid " + std::to_string(uid) + ")";
}

// The line for a report that could not be written into name, for why
// (the text of an errno, or what the name is where it was refused), and
// writeFailed.
int reportNotWritten(const std::string& name, const std::string& why, bool refused) {
    std::cerr << program << ": " << visibleLine(name) << ": " << why
              << (refused ? "; a report goes only into a regular file or a new name" : "") << std::endl;
    return writeFailed;
}

// A report named (-o, --junit) is written only into a regular file or a
// new name, and replaces it, so that a symbolic link, FIFO or device that a
// learner left in its folder is never written through nor waited on.
// Looked at before any session is run, and again as the report is written.
int refuseReportName(const std::string& name) {
    if (name.empty() || name == "-") {
        return 0;
    }
    const std::string kind = OutputFile::refusal(name);
    return kind.empty() ? 0 : reportNotWritten(name, kind, true);
}

// Writes one report into name ("-": standard output), checked.
template <typename Write>
int writeReport(const std::string& name, const ErrnoKeepingBuffer& output, Write write) {
    if (name == "-") {
        write(std::cout);
        std::cout.flush();
        if (!std::cout) {
            reportStreamError(program, "write error", output.error() != 0 ? output.error() : errno);
            return writeFailed;
        }
        return 0;
    }
    // Never through what a learner may have left at the name: see
    // refuseReportName.
    OutputFile file(name, OutputFile::Accept::regularFile);
    if (const int error = file.open()) {
        return reportNotWritten(name, file.why(error), error == OutputFile::refused);
    }
    write(std::cout);
    std::cout.flush();
    int error = !std::cout ? (output.error() != 0 ? output.error() : EIO) : file.keep();
    if (error != 0) {
        std::cout.clear();
        return reportNotWritten(name, file.why(error), error == OutputFile::refused);
    }
    return 0;
}

// --print-input: the input of the session named, exactly as the checked
// program is given it.
int printInput(const std::vector<CheckSession>& all, const std::string& name, const ErrnoKeepingBuffer& output) {
    for (const CheckSession& s : all) {
        if (s.name == name) {
            return writeReport("-", output, [&](std::ostream& out) { out << s.input; });
        }
    }
    return fail("unknown session '" + visibleLine(name) + "'; try '" + program + " --list'");
}

// --save-inputs: each session's input as folder/NAME.in, the folder made
// where it is missing, so that a session can be rerun by hand.
int saveInputs(const std::vector<CheckSession>& sessions, const std::string& folder) {
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        reportStreamError(program, folder.c_str(), errno);
        return writeFailed;
    }
    for (const CheckSession& s : sessions) {
        const std::string path = folder + "/" + s.name + ".in";
        errno = 0;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << s.input;
        file.close();
        if (!file) {
            reportStreamError(program, path.c_str(), errno != 0 ? errno : EIO);
            return writeFailed;
        }
    }
    return 0;
}

// --scores, read before any session is run, so that a bad file costs no
// check.
int readScores(const std::string& name, ScoreRules& rules) {
    if (name.empty()) {
        return 0;
    }
    try {
        rules = loadScores(name);
    } catch (const BadScores& e) {
        return fail(visibleLine(e.what));
    }
    return 0;
}

// Every session there is to choose from: the catalogue's, the generated
// ones, then each --input file.
int readSessions(const CheckCommandLine& line, std::vector<CheckSession>& all) {
    if (line.catalogue) {
        all = catalogueSessions();
    }
    const std::vector<CheckSession> generated = generatedSessions(line.generated, line.seed);
    all.insert(all.end(), generated.begin(), generated.end());
    for (const std::string& path : line.inputs) {
        std::string text;
        if (const int error = readInput(path, text)) {
            return fail(visibleLine(path) + ": " + std::strerror(error));
        }
        all.push_back({inputSessionName(path, all), "your input " + path, std::move(text)});
    }
    return 0;
}

// The sessions of all that --session names, in the order of all; all of
// them where none is named.
int chooseSessions(const CheckCommandLine& line, const std::vector<CheckSession>& all,
                   std::vector<CheckSession>& sessions) {
    if (line.sessions.empty()) {
        sessions = all;
        return 0;
    }
    for (const std::string& name : line.sessions) {
        const bool known =
            std::any_of(all.begin(), all.end(), [&](const CheckSession& s) { return s.name == name; });
        if (!known) {
            return fail("unknown session '" + name + "'; try '" + program + " --list'");
        }
    }
    const std::set<std::string> wanted(line.sessions.begin(), line.sessions.end());
    for (const CheckSession& s : all) {
        if (wanted.count(s.name) != 0) {
            sessions.push_back(s);
        }
    }
    return 0;
}

int listSessions(const std::string& name, const std::vector<CheckSession>& sessions,
                 const ErrnoKeepingBuffer& output) {
    return writeReport(name, output, [&](std::ostream& out) {
        for (const CheckSession& s : sessions) {
            out << visibleLine(s.name) << "  " << visibleLine(s.about) << "\n";
        }
    });
}

// Why COMMAND cannot be run as asked, shown as it may be; empty where it
// can.
std::string startProblem(const CheckCommandLine& line) {
    if (line.sandbox && bubblewrapPath().empty()) {
        return "option '--sandbox' needs bubblewrap (bwrap), which is not installed";
    }
    if (const std::string why = whyCannotStart(line.command.front(), line.sandbox); !why.empty()) {
        return visibleLine(why);
    }
    return "";
}

// The bounds of each run of the learner's program, but for the user it
// runs as and what it must not see.
RunLimits learnerLimits(const CheckCommandLine& line) {
    RunLimits limits;
    limits.timeout = line.timeout;
    limits.maxOutput = line.maxOutput;
    limits.maxErrors = line.maxErrors;
    limits.memory = line.memory;
    limits.processes = line.processes;
    limits.sandbox = line.sandbox;
    limits.untrusted = true;
    limits.passEnv = line.passEnv;
    limits.asRoot = geteuid() == 0 && line.keepUser;
    return limits;
}

// As root, the learner's program runs as nobody, who must reach the
// program and the files that command names; limits gets that user.
int runAsNobody(const std::vector<std::string>& command, RunLimits& limits) {
    unprivilegedUser(limits.uid, limits.gid);
    const std::vector<std::pair<std::string, int>> needed = neededFiles(command);
    const int missed = unreachable(needed, limits.uid, limits.gid);
    if (missed < 0) {
        return 0;
    }
    return fail("'" + visibleLine(needed[missed].first) + "' cannot be " + (needed[missed].second == X_OK ? "run" : "read") +
                " by " + userName(limits.uid) + ", whom the program runs as; make it and its folders readable by all " +
                "(not under /root, nor mode 0700), or run it as root with '--keep-user'");
}

// In the sandbox, the checker and directed-cycles are hidden from the
// learner's program.
void maskChecker(const std::string& reference, RunLimits& limits) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        limits.masked.emplace_back(self, static_cast<std::size_t>(n));
    }
    char real[PATH_MAX];
    if (realpath(reference.c_str(), real) != nullptr) {
        limits.masked.emplace_back(real);
    }
}

// directed-cycles is trusted; its bounds are only there so that no mishap
// hangs the check.
RunLimits referenceLimits(const CheckCommandLine& line) {
    RunLimits limits;
    limits.timeout = std::max(60.0, line.timeout);
    limits.maxOutput = std::uint64_t(1) << 30;
    limits.memory = 0;
    limits.ownFolder = false;
    return limits;
}

CheckOptions checkOptions(const CheckCommandLine& line) {
    CheckOptions options;
    options.jobs = line.jobs;
    if (options.jobs == 0) {
        const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        options.jobs = cpus > 0 ? static_cast<int>(std::min(cpus, 256L)) : 1;
    }
    options.strict = line.strict;
    return options;
}

// The catalogue's sessions that sessions leave out.
std::vector<CheckSession> unshownCatalogue(const std::vector<CheckSession>& sessions) {
    std::vector<CheckSession> rest;
    for (const CheckSession& s : catalogueSessions()) {
        const bool shown = std::any_of(sessions.begin(), sessions.end(),
                                       [&](const CheckSession& one) { return one.input == s.input; });
        if (!shown) {
            rest.push_back(s);
        }
    }
    return rest;
}

// The sessions into report, and where one of them fails the rest into
// restReports too.
int runSessions(const std::vector<CheckSession>& sessions, const std::vector<CheckSession>& rest,
                const Runner& learner, const Runner& expected, const CheckOptions& options,
                const std::string& reference, CheckReport& report, std::vector<SessionReport>& restReports) {
    try {
        report.sessions = checkSessions(sessions, learner, expected, options);
        const bool allPass = std::all_of(report.sessions.begin(), report.sessions.end(),
                                         [](const SessionReport& s) { return passes(s.verdict); });
        if (!allPass && !rest.empty()) {
            restReports = checkSessions(rest, learner, expected, options);
            report.alsoRun = restReports.size();
        }
    } catch (const CannotStart& e) {
        return fail(visibleLine(e.error == 0 ? e.what : e.what + ": " + std::strerror(e.error)));
    } catch (const NoExpectedOutput& e) {
        return fail(reference + " did not finish session '" + e.session + "' (" + e.how + ")");
    }
    return 0;
}

// The diagnosis of every session run, the shown and the rest; restReports
// is spent.
void diagnoseSessions(const CheckCommandLine& line, CheckReport& report, std::vector<SessionReport>& restReports) {
    std::vector<CheckedSession> checked;
    checked.reserve(report.sessions.size() + restReports.size());
    for (const SessionReport& s : report.sessions) {
        checked.push_back(s.checked);
    }
    for (const SessionReport& s : restReports) {
        checked.push_back(s.checked);
    }
    restReports.clear();
    DiagnosisOptions diagnosisOptions;
    diagnosisOptions.strict = line.strict;
    diagnosisOptions.conclusive = line.catalogue;
    report.diagnosis = diagnose(checked, diagnosisOptions);
    report.diagnosedSessions = checked.size();
}

// The JUnit file where one is asked for, then the report itself.
int writeReports(const CheckCommandLine& line, const CheckReport& report, const ScoreRules& rules,
                 const ErrnoKeepingBuffer& output) {
    if (!line.junit.empty()) {
        if (const int failed = writeReport(line.junit, output, [&](std::ostream& out) { writeJunitReport(report, out); })) {
            return failed;
        }
    }
    const int failed = writeReport(line.output, output, [&](std::ostream& out) {
        if (line.html) {
            writeHtmlReport(report, out);
        } else if (line.format == ReportFormat::json) {
            writeJsonReport(report, out);
        } else if (line.format == ReportFormat::gradescope) {
            writeGradescopeReport(report, out, rules);
        } else {
            writeTextReport(report, out, textReportWidth(line.output == "-"));
        }
    });
    return failed != 0 ? failed : report.status();
}

// Runs sessions with the learner's program and with reference, and writes
// the reports of what they did.
int runCheck(const CheckCommandLine& line, const std::vector<CheckSession>& sessions, const std::string& reference,
             const ScoreRules& rules, const ErrnoKeepingBuffer& output) {
    RunLimits limits = learnerLimits(line);
    const std::vector<std::string> command = absoluteCommand(line.command);
    if (geteuid() == 0 && !line.keepUser) {
        if (const int failed = runAsNobody(command, limits)) {
            return failed;
        }
    }
    if (line.sandbox) {
        maskChecker(reference, limits);
    }
    const Runner learner(command, limits);
    const Runner expected(absoluteCommand({reference}), referenceLimits(line));
    if (!line.saveInputs.empty()) {
        if (const int failed = saveInputs(sessions, line.saveInputs)) {
            return failed;
        }
    }
    CheckReport report;
    report.command = line.command;
    report.limits = limits;
    report.strict = line.strict;
    report.inputsFolder = line.saveInputs;
    report.sessionOptions = sessionOptionWords(line);
    // A mistake is named only on the whole catalogue: where fewer sessions
    // are shown and one of them fails, the rest are run too.
    const std::vector<CheckSession> rest = line.catalogue ? unshownCatalogue(sessions) : std::vector<CheckSession>();
    std::vector<SessionReport> restReports;
    if (const int failed = runSessions(sessions, rest, learner, expected, checkOptions(line), reference, report,
                                       restReports)) {
        return failed;
    }
    diagnoseSessions(line, report, restReports);
    return writeReports(line, report, rules, output);
}

int run(const CheckCommandLine& line, const ErrnoKeepingBuffer& output) {
    for (const std::string* name : {&line.output, &line.junit}) {
        if (const int refused = refuseReportName(*name)) {
            return refused;
        }
    }
    ScoreRules rules;
    std::vector<CheckSession> all;
    if (const int failed = readScores(line.scores, rules)) {
        return failed;
    }
    if (const int failed = readSessions(line, all)) {
        return failed;
    }
    if (!line.printInput.empty()) {
        return printInput(all, line.printInput, output);
    }
    std::vector<CheckSession> sessions;
    if (const int failed = chooseSessions(line, all, sessions)) {
        return failed;
    }
    if (line.list) {
        return listSessions(line.output, sessions, output);
    }
    if (sessions.empty()) {
        return fail("no session to check");
    }
    if (const std::string why = startProblem(line); !why.empty()) {
        return fail(why);
    }
    const std::string reference = findReference(line.program);
    if (const std::string why = referenceProblem(line.program, reference); !why.empty()) {
        return fail(why);
    }
    return runCheck(line, sessions, reference, rules, output);
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned closed = openStandardDescriptors();
    // A learner's program that stops reading is told by the write that
    // fails, not by a signal that would end the check.
    signal(SIGPIPE, SIG_IGN);
    // Before any thread: a run's threads inherit the signals blocked.
    watchEndingSignals();
    ErrnoKeepingBuffer output(std::cout);
    CheckCommandLine line;
    try {
        line = readCheckCommandLine(argc, argv);
    } catch (const CheckBadUsage& e) {
        std::cerr << program << ": " << e.what << "; try '" << program << " --help'" << std::endl;
        return 2;
    }
    // What would be written on a closed standard output (now /dev/null)
    // is lost: a write error, told before anything runs.
    if ((closed & (1u << STDOUT_FILENO)) != 0 && writesOnStandardOutput(line)) {
        reportStreamError(program, "write error", EBADF);
        return writeFailed;
    }
    if (line.help) {
        return usage(output);
    }
    if (line.version) {
        return version(output);
    }
    try {
        return run(line, output);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    } catch (const std::length_error&) {
        return fail("out of memory");
    } catch (const std::system_error& e) {
        return fail(e.what());
    }
}
