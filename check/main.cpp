// directed-cycles-check: runs a learner's own program on the sessions that
// matter, compares what it writes on standard output byte for byte with
// what directed-cycles writes for the same input, and says where and why
// it differs, in the dialogue's own terms. The learner's program is
// untrusted: each run is bounded (see runner.h). Exit status 0 when every
// session agrees, 1 when one does not, 2 for a bad command line, a command
// that cannot be started, or no directed-cycles to compare with; a report
// that cannot be written gets one line on standard error and status 3.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "catalogue.h"
#include "check_report.h"
#include "command_line.h"
#include "diagnosis.h"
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

int fail(const std::string& why, int status = 2) {
    std::cerr << program << ": " << why << std::endl;
    return status;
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
                 "\n"
                 "Each run of COMMAND:\n"
                 "      --timeout=SECONDS  wall time limit (default 10)\n"
                 "      --max-output=SIZE  output limit, with K, M or G (default 64M)\n"
                 "      --memory=SIZE      address space limit (default 2G; 0 for none)\n"
                 "      --sandbox          run it under bubblewrap: no network, the system\n"
                 "                         read-only, a private /tmp\n"
                 "  -j, --jobs=N           run N sessions at once (default: the number of CPUs)\n"
                 "      --program=PATH     the directed-cycles to compare with (default: the one\n"
                 "                         beside this program, else the one on PATH)\n"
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
                 "command line or a command that cannot be started, 3 when a report cannot be\n"
                 "written.\n";
    std::cout.flush();
    return std::cout ? 0 : reportStreamError(program, "write error", output.error());
}

int version(const ErrnoKeepingBuffer& output) {
    std::cout << program << " (directed-cycles) " << DIRECTED_CYCLES_VERSION << "\n"
              << "Copyright (C) 2026 the directed-cycles developers.\n"
                 "License MIT: <https://opensource.org/licenses/MIT>.\n"
                 "This is free software: you are free to change and redistribute it.\n"
                 "There is NO WARRANTY, to the extent permitted by law.\n";
    std::cout.flush();
    return std::cout ? 0 : reportStreamError(program, "write error", output.error());
}

// A closed standard descriptor would be taken by the first pipe or file
// opened, and the learner's program would find it where it looks for its
// input or output.
void openStandardDescriptors() {
    for (int fd = 0; fd < 3; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (null >= 0 && null != fd) {
                dup2(null, fd);
                close(null);
            }
        }
    }
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
            w = std::string(here) + "/" + w;
        }
    }
    return words;
}

// The directed-cycles beside this program, else the one on PATH.
std::string findReference(const std::string& given) {
    if (!given.empty()) {
        return given;
    }
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        const std::string beside = std::string(self).substr(0, std::string(self).find_last_of('/') + 1) + "directed-cycles";
        if (access(beside.c_str(), X_OK) == 0) {
            return beside;
        }
    }
    return findExecutable("directed-cycles");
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
    OutputFile file(name);
    if (const int error = file.open()) {
        reportStreamError(program, name.c_str(), error);
        return writeFailed;
    }
    write(std::cout);
    std::cout.flush();
    int error = !std::cout ? (output.error() != 0 ? output.error() : EIO) : file.keep();
    if (error != 0) {
        std::cout.clear();
        reportStreamError(program, name.c_str(), error);
        return writeFailed;
    }
    return 0;
}

int run(const CheckCommandLine& line, const ErrnoKeepingBuffer& output) {
    // Read before any session is run, so that a bad file costs no check.
    ScoreRules rules;
    if (!line.scores.empty()) {
        try {
            rules = loadScores(line.scores);
        } catch (const BadScores& e) {
            return fail(visibleLine(e.what));
        }
    }
    std::vector<CheckSession> all;
    if (line.catalogue) {
        all = catalogueSessions();
    }
    const std::vector<CheckSession> generated = generatedSessions(line.generated, line.seed);
    all.insert(all.end(), generated.begin(), generated.end());
    for (const std::string& path : line.inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return fail(path + ": " + std::strerror(errno));
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            return fail(path + ": read error");
        }
        all.push_back({baseName(path), "your input " + path, text.str()});
    }
    std::vector<CheckSession> sessions;
    if (line.sessions.empty()) {
        sessions = all;
    } else {
        std::set<std::string> wanted(line.sessions.begin(), line.sessions.end());
        for (const std::string& name : line.sessions) {
            bool known = false;
            for (const CheckSession& s : all) {
                known = known || s.name == name;
            }
            if (!known) {
                return fail("unknown session '" + name + "'; try '" + program + " --list'");
            }
        }
        for (const CheckSession& s : all) {
            if (wanted.count(s.name) != 0) {
                sessions.push_back(s);
            }
        }
    }
    if (line.list) {
        return writeReport(line.output, output, [&](std::ostream& out) {
            for (const CheckSession& s : sessions) {
                out << visibleLine(s.name) << "  " << visibleLine(s.about) << "\n";
            }
        });
    }
    if (sessions.empty()) {
        return fail("no session to check");
    }
    if (findExecutable(line.command.front()).empty()) {
        return fail("cannot run '" + visibleLine(line.command.front()) + "': " + std::strerror(ENOENT));
    }
    if (line.sandbox && bubblewrapPath().empty()) {
        return fail("option '--sandbox' needs bubblewrap (bwrap), which is not installed");
    }
    const std::string reference = findReference(line.program);
    if (reference.empty() || access(reference.c_str(), X_OK) != 0) {
        return fail("cannot find directed-cycles to compare with; name it with '--program'");
    }

    RunLimits limits;
    limits.timeout = line.timeout;
    limits.maxOutput = line.maxOutput;
    limits.memory = line.memory;
    limits.sandbox = line.sandbox;
    // directed-cycles is trusted; its bounds are only there so that no
    // mishap hangs the check.
    RunLimits referenceLimits;
    referenceLimits.timeout = std::max(60.0, line.timeout);
    referenceLimits.maxOutput = std::uint64_t(1) << 30;
    referenceLimits.memory = 0;
    referenceLimits.ownFolder = false;
    const Runner learner(absoluteCommand(line.command), limits);
    const Runner expected(absoluteCommand({reference}), referenceLimits);
    int jobs = line.jobs;
    if (jobs == 0) {
        const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        jobs = cpus > 0 ? static_cast<int>(std::min(cpus, 256L)) : 1;
    }

    CheckReport report;
    report.command = line.command;
    report.limits = limits;
    CheckOptions options;
    options.jobs = jobs;
    options.strict = line.strict;
    report.strict = line.strict;
    // A mistake is named only on the whole catalogue: where fewer sessions
    // are shown and one of them fails, the rest are run too.
    std::vector<CheckSession> rest;
    if (line.catalogue) {
        for (const CheckSession& s : catalogueSessions()) {
            const bool shown = std::any_of(sessions.begin(), sessions.end(),
                                           [&](const CheckSession& one) { return one.input == s.input; });
            if (!shown) {
                rest.push_back(s);
            }
        }
    }
    std::vector<SessionReport> restReports;
    try {
        report.sessions = checkSessions(sessions, learner, expected, options);
        const bool allPass = std::all_of(report.sessions.begin(), report.sessions.end(),
                                         [](const SessionReport& s) { return passes(s.verdict); });
        if (!allPass && !rest.empty()) {
            restReports = checkSessions(rest, learner, expected, options);
            report.alsoRun = restReports.size();
        }
    } catch (const CannotStart& e) {
        return fail(visibleLine(e.what) + ": " + std::strerror(e.error));
    } catch (const NoExpectedOutput& e) {
        return fail(reference + " did not finish session '" + e.session + "' (" + e.how + ")");
    }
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
    checked.clear();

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
            writeTextReport(report, out);
        }
    });
    return failed != 0 ? failed : report.status();
}

}  // namespace

int main(int argc, char** argv) {
    openStandardDescriptors();
    // A learner's program that stops reading is told by the write that
    // fails, not by a signal that would end the check.
    signal(SIGPIPE, SIG_IGN);
    ErrnoKeepingBuffer output(std::cout);
    CheckCommandLine line;
    try {
        line = readCheckCommandLine(argc, argv);
    } catch (const CheckBadUsage& e) {
        std::cerr << program << ": " << e.what << "; try '" << program << " --help'" << std::endl;
        return 2;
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
