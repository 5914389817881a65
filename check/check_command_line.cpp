#include "check_command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "refused_option.h"

namespace {

enum : int {
    formatOption = 256, generatedOption, helpOption, htmlOption, inputOption, junitOption, listOption,
    maxOutputOption, memoryOption, noCatalogueOption, programOption, sandboxOption, seedOption,
    sessionOption, timeoutOption, versionOption, jobsOption, outputOption, strictOption, keepUserOption,
    passEnvOption, scoresOption, maxErrorsOption, processesOption,
    // The options of the inputs, kept together.
    printInputOption, saveInputsOption,
};

const option longOptions[] = {
    {"format", required_argument, nullptr, formatOption},
    {"generated", required_argument, nullptr, generatedOption},
    {"help", no_argument, nullptr, helpOption},
    {"html", no_argument, nullptr, htmlOption},
    {"input", required_argument, nullptr, inputOption},
    {"jobs", required_argument, nullptr, jobsOption},
    {"junit", required_argument, nullptr, junitOption},
    {"keep-user", no_argument, nullptr, keepUserOption},
    {"list", no_argument, nullptr, listOption},
    {"max-errors", required_argument, nullptr, maxErrorsOption},
    {"max-output", required_argument, nullptr, maxOutputOption},
    {"memory", required_argument, nullptr, memoryOption},
    {"no-catalogue", no_argument, nullptr, noCatalogueOption},
    {"output", required_argument, nullptr, outputOption},
    {"pass-env", required_argument, nullptr, passEnvOption},
    {"processes", required_argument, nullptr, processesOption},
    {"program", required_argument, nullptr, programOption},
    {"sandbox", no_argument, nullptr, sandboxOption},
    {"scores", required_argument, nullptr, scoresOption},
    {"seed", required_argument, nullptr, seedOption},
    {"session", required_argument, nullptr, sessionOption},
    {"strict", no_argument, nullptr, strictOption},
    {"timeout", required_argument, nullptr, timeoutOption},
    {"version", no_argument, nullptr, versionOption},
    {"print-input", required_argument, nullptr, printInputOption},
    {"save-inputs", required_argument, nullptr, saveInputsOption},
    {nullptr, 0, nullptr, 0},
};

[[noreturn]] void invalid(const char* what, const char* word) {
    throw CheckBadUsage{std::string("invalid ") + what + " '" + word + "'"};
}

// A count of at least least and at most most, in decimal.
long long count(const char* word, long long least, long long most, const char* what) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(word, &end, 10);
    if (end == word || *end != '\0' || errno != 0 || value < least || value > most) {
        invalid(what, word);
    }
    return value;
}

// Bytes, with an optional suffix K, M or G (powers of 1024, "KiB" and
// "k" read alike).
std::uint64_t bytes(const char* word, const char* what) {
    char* end = nullptr;
    errno = 0;
    if (*word == '-' || *word == '\0') {
        invalid(what, word);
    }
    const unsigned long long value = std::strtoull(word, &end, 10);
    if (end == word || errno != 0) {
        invalid(what, word);
    }
    std::string suffix(end);
    int shift = 0;
    if (!suffix.empty()) {
        switch (suffix[0]) {
        case 'k': case 'K': shift = 10; break;
        case 'm': case 'M': shift = 20; break;
        case 'g': case 'G': shift = 30; break;
        default: invalid(what, word);
        }
        const std::string rest = suffix.substr(1);
        if (!rest.empty() && rest != "iB" && rest != "B") {
            invalid(what, word);
        }
    }
    if (shift > 0 && value > (std::numeric_limits<std::uint64_t>::max() >> shift)) {
        invalid(what, word);
    }
    return static_cast<std::uint64_t>(value) << shift;
}

// Seconds, a decimal fraction allowed, above 0 and at most a day.
double seconds(const char* word) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(word, &end);
    if (end == word || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0 || value > 86400) {
        invalid("time limit", word);
    }
    return value;
}

void names(const char* word, std::vector<std::string>& into) {
    std::string name;
    for (const char* c = word;; ++c) {
        if (*c == ',' || *c == '\0') {
            if (name.empty()) {
                invalid("session name list", word);
            }
            into.push_back(name);
            name.clear();
            if (*c == '\0') {
                break;
            }
        } else {
            name += *c;
        }
    }
}

}  // namespace

CheckCommandLine readCheckCommandLine(int argc, const char* const* argv) {
    CheckCommandLine line;
    // "+": the first operand ends the options, so that COMMAND's own
    // options are left to it. ":": a missing argument comes back as ':'.
    const char* const shortOptions = "+:j:o:";
    char* const* const words = const_cast<char* const*>(argv);
    optind = 0;
    opterr = 0;
    bool formatGiven = false;
    bool outputGiven = false;
    while (true) {
        const int c = getopt_long(argc, words, shortOptions, longOptions, nullptr);
        if (c == -1) {
            break;
        }
        switch (c) {
        case helpOption: line.help = true; return line;
        case versionOption: line.version = true; return line;
        case listOption: line.list = true; break;
        case 'j': case jobsOption:
            line.jobs = static_cast<int>(count(optarg, 1, 1024, "number of jobs"));
            break;
        case 'o': case outputOption:
            if (outputGiven) {
                throw CheckBadUsage{"option '-o' given a second time"};
            }
            outputGiven = true;
            line.output = optarg;
            break;
        case formatOption: {
            const std::string name = optarg;
            ReportFormat format;
            if (name == "text") {
                format = ReportFormat::text;
            } else if (name == "json") {
                format = ReportFormat::json;
            } else if (name == "gradescope") {
                format = ReportFormat::gradescope;
            } else {
                throw CheckBadUsage{"invalid format '" + name + "' (text, json or gradescope)"};
            }
            if (formatGiven && format != line.format) {
                throw CheckBadUsage{"option '--format' given two formats"};
            }
            formatGiven = true;
            line.format = format;
            break;
        }
        case htmlOption: line.html = true; break;
        case scoresOption:
            if (*optarg == '\0') {
                invalid("scores file", optarg);
            }
            line.scores = optarg;
            break;
        case junitOption:
            if (*optarg == '\0') {
                invalid("JUnit file", optarg);
            }
            line.junit = optarg;
            break;
        case timeoutOption: line.timeout = seconds(optarg); break;
        case maxOutputOption:
            line.maxOutput = bytes(optarg, "output limit");
            if (line.maxOutput == 0) {
                invalid("output limit", optarg);
            }
            break;
        case maxErrorsOption: line.maxErrors = bytes(optarg, "standard error limit"); break;
        case memoryOption: line.memory = bytes(optarg, "memory limit"); break;
        case processesOption:
            line.processes = static_cast<int>(count(optarg, 0, 1 << 22, "process limit"));
            break;
        case sandboxOption: line.sandbox = true; break;
        case strictOption: line.strict = true; break;
        case keepUserOption: line.keepUser = true; break;
        case passEnvOption:
            if (*optarg == '\0' || std::string(optarg).find('=') != std::string::npos) {
                invalid("variable name", optarg);
            }
            line.passEnv.emplace_back(optarg);
            break;
        case programOption: line.program = optarg; break;
        case generatedOption: line.generated = static_cast<int>(count(optarg, 0, 1000000, "number of sessions")); break;
        case seedOption: {
            char* end = nullptr;
            errno = 0;
            if (*optarg == '-' || *optarg == '\0') {
                invalid("seed", optarg);
            }
            line.seed = std::strtoull(optarg, &end, 10);
            if (*end != '\0' || errno != 0) {
                invalid("seed", optarg);
            }
            break;
        }
        case noCatalogueOption: line.catalogue = false; break;
        case sessionOption: names(optarg, line.sessions); break;
        case inputOption:
            if (*optarg == '\0') {
                invalid("input file", optarg);
            }
            line.inputs.push_back(optarg);
            break;
        case printInputOption:
        case saveInputsOption:
            if (*optarg == '\0') {
                invalid(c == printInputOption ? "session name" : "folder", optarg);
            }
            (c == printInputOption ? line.printInput : line.saveInputs) = optarg;
            break;
        default:
            throw CheckBadUsage{refusedOption(c, argv, longOptions)};
        }
    }
    for (int k = optind; k < argc; ++k) {
        line.command.push_back(argv[k]);
    }
    if (line.html && line.format != ReportFormat::text) {
        throw CheckBadUsage{"options '--html' and '--format' choose two reports"};
    }
    if (!line.scores.empty() && line.format != ReportFormat::gradescope) {
        throw CheckBadUsage{"option '--scores' needs '--format=gradescope'"};
    }
    if (line.html && line.output == "-") {
        throw CheckBadUsage{"option '--html' needs '-o FILE'"};
    }
    if (!line.list && line.printInput.empty() && line.command.empty()) {
        throw CheckBadUsage{"missing command to check"};
    }
    return line;
}

std::vector<std::string> sessionOptionWords(const CheckCommandLine& line) {
    std::vector<std::string> words;
    if (!line.catalogue) {
        words.push_back("--no-catalogue");
    }
    if (line.generated > 0) {
        words.push_back("--generated=" + std::to_string(line.generated));
        words.push_back("--seed=" + std::to_string(line.seed));
    }
    for (const std::string& input : line.inputs) {
        words.push_back("--input=" + input);
    }
    return words;
}
