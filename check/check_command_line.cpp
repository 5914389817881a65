/*
 * Turns the words of a command line into a CheckCommandLine, or throws CheckBadUsage with the
 * sentence to show. getopt_long hands over one option code at a time, and three readers are tried
 * in turn until one takes it, checking the argument before storing it. The words left after the
 * options become the command, and only then are combinations of options judged, since options may
 * come in any order. getopt_long keeps its place in global variables, so two readings must not
 * overlap. sessionOptionWords goes the other way, from fields back to words.
 */
#include "check_command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "refused_option.h"

namespace {

// Numbering starts at 256, above every character code, so that a long option cannot be mistaken
// for 'j', 'o' or the '?' and ':' that getopt_long returns for errors.
enum : int {
    formatOption = 256, generatedOption, helpOption, htmlOption, inputOption, junitOption, listOption,
    maxOutputOption, memoryOption, noCatalogueOption, programOption, sandboxOption, seedOption,
    sessionOption, timeoutOption, versionOption, jobsOption, outputOption, strictOption, keepUserOption,
    passEnvOption, scoresOption, maxErrorsOption, processesOption,
    // The options of the inputs, kept together.
    printInputOption, saveInputsOption,
};

// The null third field makes getopt_long return the code in the fourth instead of storing it. The
// entry of zeros must stay last, as it ends the table.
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

// Never returns, so callers go on as if the word were good. A count of 0 jobs gives "invalid
// number of jobs '0'".
[[noreturn]] void invalid(const char* what, const char* word) {
    throw CheckBadUsage{std::string("invalid ") + what + " '" + word + "'"};
}

// A count of at least least and at most most, in decimal.
long long count(const char* word, long long least, long long most, const char* what) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long long value = std::strtoll(word, &end, 10);
    // The tests catch, in order, a word with no digits, trailing text as in "4x", overflow, and a
    // value out of range.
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
    // What follows the digits must be one letter, alone or with "B" or "iB": "64M", "64MB" and
    // "64MiB" all give 64 shifted by 20, or 67108864. "64B" is refused, as B alone is no unit.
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
    // Compares before shifting, because the shift would drop high bits silently. With G the
    // largest value allowed is 17179869183.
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
    // strtod also reads "inf" and "nan". The isfinite test is what stops nan, for which both range
    // comparisons are false.
    if (end == word || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0 || value > 86400) {
        invalid("time limit", word);
    }
    return value;
}

// Splits word at commas and appends to into, so a repeated option adds to the earlier names. Order
// and duplicates are kept.
void names(const char* word, std::vector<std::string>& into) {
    std::string name;
    for (const char* c = word;; ++c) {
        // The closing null is handled like a comma so that the last name is stored too. An empty
        // name is refused wherever it stands: "", "a,,b" and "a,".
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

// word, refused where it is empty.
const char* nonEmpty(const char* word, const char* what) {
    // Several fields of CheckCommandLine use the empty string for an option not given, so
    // "--junit=" would otherwise pass for no option at all.
    if (*word == '\0') {
        invalid(what, word);
    }
    return word;
}

// The name must match exactly: unlike option names, formats have no abbreviations.
ReportFormat formatNamed(const std::string& name) {
    if (name == "text") {
        return ReportFormat::text;
    }
    if (name == "json") {
        return ReportFormat::json;
    }
    if (name == "gradescope") {
        return ReportFormat::gradescope;
    }
    throw CheckBadUsage{"invalid format '" + name + "' (text, json or gradescope)"};
}

// Any unsigned decimal; a minus sign is refused, which strtoull would wrap.
std::uint64_t seedOf(const char* word) {
    char* end = nullptr;
    errno = 0;
    if (*word == '-' || *word == '\0') {
        invalid("seed", word);
    }
    const std::uint64_t seed = std::strtoull(word, &end, 10);
    // A word without digits leaves end at its first character, so this one test covers it, the
    // empty word being refused above.
    if (*end != '\0' || errno != 0) {
        invalid("seed", word);
    }
    return seed;
}

// The options that may be given again only where they say the same.
struct Given {
    // These flags are needed because line starts with text and "-", which look the same whether
    // defaulted or given.
    bool format = false;
    bool output = false;
};

// Each read...Option takes option c into line, or returns false where c is
// none of its own.
bool readReportOption(int c, CheckCommandLine& line, Given& given) {
    switch (c) {
    case 'o': case outputOption:
        // A second -o is refused even when it names the same file, while a repeated --format
        // passes if it agrees with the first.
        if (given.output) {
            throw CheckBadUsage{"option '-o' given a second time"};
        }
        given.output = true;
        line.output = optarg;
        return true;
    case formatOption: {
        const ReportFormat format = formatNamed(optarg);
        if (given.format && format != line.format) {
            throw CheckBadUsage{"option '--format' given two formats"};
        }
        given.format = true;
        line.format = format;
        return true;
    }
    case htmlOption: line.html = true; return true;
    case scoresOption: line.scores = nonEmpty(optarg, "scores file"); return true;
    case junitOption: line.junit = nonEmpty(optarg, "JUnit file"); return true;
    default: return false;
    }
}

// A repeated option with a single value replaces the earlier one, so "--timeout=5 --timeout=9"
// leaves 9. The --pass-env names add up instead.
bool readRunOption(int c, CheckCommandLine& line) {
    switch (c) {
    case 'j': case jobsOption:
        line.jobs = static_cast<int>(count(optarg, 1, 1024, "number of jobs"));
        return true;
    case timeoutOption: line.timeout = seconds(optarg); return true;
    case maxOutputOption:
        line.maxOutput = bytes(optarg, "output limit");
        // Zero is refused here only: for errors, memory and processes it is a setting of its own.
        if (line.maxOutput == 0) {
            invalid("output limit", optarg);
        }
        return true;
    case maxErrorsOption: line.maxErrors = bytes(optarg, "standard error limit"); return true;
    case memoryOption: line.memory = bytes(optarg, "memory limit"); return true;
    case processesOption:
        line.processes = static_cast<int>(count(optarg, 0, 1 << 22, "process limit"));
        return true;
    case sandboxOption: line.sandbox = true; return true;
    case keepUserOption: line.keepUser = true; return true;
    case passEnvOption:
        // A variable's name cannot contain '=', so "A=1" is refused rather than taken as a name
        // and value.
        if (*optarg == '\0' || std::string(optarg).find('=') != std::string::npos) {
            invalid("variable name", optarg);
        }
        line.passEnv.emplace_back(optarg);
        return true;
    case programOption: line.program = optarg; return true;
    default: return false;
    }
}

// --session and --input add to their lists each time they are given; the other options set one
// field.
bool readSessionOption(int c, CheckCommandLine& line) {
    switch (c) {
    case listOption: line.list = true; return true;
    case strictOption: line.strict = true; return true;
    case generatedOption:
        line.generated = static_cast<int>(count(optarg, 0, 1000000, "number of sessions"));
        return true;
    case seedOption: line.seed = seedOf(optarg); return true;
    case noCatalogueOption: line.catalogue = false; return true;
    case sessionOption: names(optarg, line.sessions); return true;
    case inputOption: line.inputs.push_back(nonEmpty(optarg, "input file")); return true;
    case printInputOption: line.printInput = nonEmpty(optarg, "session name"); return true;
    case saveInputsOption: line.saveInputs = nonEmpty(optarg, "folder"); return true;
    default: return false;
    }
}

// Options that each read well but do not go together.
void checkTogether(const CheckCommandLine& line) {
    // Only the resulting format is tested, so --html beside an explicit --format=text passes.
    if (line.html && line.format != ReportFormat::text) {
        throw CheckBadUsage{"options '--html' and '--format' choose two reports"};
    }
    if (!line.scores.empty() && line.format != ReportFormat::gradescope) {
        throw CheckBadUsage{"option '--scores' needs '--format=gradescope'"};
    }
    if (line.html && line.output == "-") {
        throw CheckBadUsage{"option '--html' needs '-o FILE'"};
    }
    // --list and --print-input can stand without a command, but --save-inputs alone cannot.
    if (!line.list && line.printInput.empty() && line.command.empty()) {
        throw CheckBadUsage{"missing command to check"};
    }
}

}  // namespace

CheckCommandLine readCheckCommandLine(int argc, const char* const* argv) {
    CheckCommandLine line;
    // "+": the first operand ends the options, so that COMMAND's own
    // options are left to it. ":": a missing argument comes back as ':'.
    const char* const shortOptions = "+:j:o:";
    // getopt_long is declared for writable words. The "+" also keeps it from reordering them, so
    // argv stays as it was.
    char* const* const words = const_cast<char* const*>(argv);
    // Zero makes GNU getopt start afresh, so this function can be called more than once in a
    // process. With opterr at 0 it prints nothing, and the exception carries the message.
    optind = 0;
    opterr = 0;
    Given given;
    int c = 0;
    while ((c = getopt_long(argc, words, shortOptions, longOptions, nullptr)) != -1) {
        // Help and version return at once: later words are not read and checkTogether is skipped.
        // A bad option before them still throws.
        if (c == helpOption) {
            line.help = true;
            return line;
        }
        if (c == versionOption) {
            line.version = true;
            return line;
        }
        // Codes that no reader takes, '?' and ':' among them, end up in refusedOption.
        if (!readReportOption(c, line, given) && !readRunOption(c, line) && !readSessionOption(c, line)) {
            throw CheckBadUsage{refusedOption(c, argv, longOptions)};
        }
    }
    // getopt_long has already stepped over a "--", so "-j 4 -- ./prog -x" leaves the command
    // ./prog -x.
    for (int k = optind; k < argc; ++k) {
        line.command.push_back(argv[k]);
    }
    checkTogether(line);
    return line;
}

// Each value is joined to its option by "=", so a file name starting with a dash still reads as a
// value. No shell quoting is done.
std::vector<std::string> sessionOptionWords(const CheckCommandLine& line) {
    std::vector<std::string> words;
    if (!line.catalogue) {
        words.push_back("--no-catalogue");
    }
    // The seed is repeated only along with generated sessions: 20 of them with seed 7 give
    // --generated=20 and --seed=7.
    if (line.generated > 0) {
        words.push_back("--generated=" + std::to_string(line.generated));
        words.push_back("--seed=" + std::to_string(line.seed));
    }
    for (const std::string& input : line.inputs) {
        words.push_back("--input=" + input);
    }
    return words;
}
