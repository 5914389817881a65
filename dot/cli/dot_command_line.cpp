#include "cli/dot_command_line.h"

#include <getopt.h>

#include "refused_option.h"

namespace {

// Above any character, so that no long option is taken for a short one.
enum : int { helpOption = 256, htmlOption, outputOption, stepsOption, svgOption, versionOption };

// In the order an ambiguous abbreviation lists its possibilities.
const option longOptions[] = {
    {"help", no_argument, nullptr, helpOption},
    {"html", no_argument, nullptr, htmlOption},
    {"output", required_argument, nullptr, outputOption},
    {"steps", no_argument, nullptr, stepsOption},
    {"svg", no_argument, nullptr, svgOption},
    {"version", no_argument, nullptr, versionOption},
    {nullptr, 0, nullptr, 0},
};

class Reader {
public:
    Reader(int _argc, const char* const* _argv) : argc(_argc), argv(_argv) {}

    CommandLine read() {
        // "-": each operand comes back in its place among the options (as
        // 1), so that nothing after --help or --version is read, and argv
        // is never reordered. ":": a missing argument comes back as ':'.
        const char* const shortOptions = "-:o:";
        char* const* const words = const_cast<char* const*>(argv);
        optind = 0;  // glibc's way to start afresh on another command line
        opterr = 0;
        while (!line.help && !line.version) {
            const int c = getopt_long(argc, words, shortOptions, longOptions, nullptr);
            if (c == -1) {
                // What follows "--" are operands.
                for (; optind < argc; ++optind) {
                    operand(argv[optind]);
                }
                break;
            }
            switch (c) {
            case 1:
                operand(optarg);
                break;
            case 'o':
                output(optarg, "-o");
                break;
            case outputOption:
                output(optarg, "--output");
                break;
            case helpOption:
                line.help = true;
                break;
            case versionOption:
                line.version = true;
                break;
            case stepsOption:
                format(OutputFormat::steps, "--steps");
                break;
            case svgOption:
                format(OutputFormat::svg, "--svg");
                break;
            case htmlOption:
                format(OutputFormat::html, "--html");
                break;
            default:
                throw BadUsage{refusedOption(c, argv, longOptions)};
            }
        }
        return line;
    }

private:
    void output(const char* file, const char* spelled) {
        if (outputGiven) {
            throw BadUsage{std::string("option '") + spelled + "' given a second time"};
        }
        outputGiven = true;
        line.output = file;
    }

    void format(OutputFormat chosen, const char* spelled) {
        if (!formatOption.empty() && line.format != chosen) {
            throw BadUsage{"options '" + formatOption + "' and '" + spelled + "' choose two formats"};
        }
        line.format = chosen;
        formatOption = spelled;
    }

    void operand(const char* word) {
        if (inputGiven) {
            throw BadUsage{std::string("extra operand '") + word + "'"};
        }
        inputGiven = true;
        line.input = word;
    }

    const int argc;
    const char* const* const argv;
    CommandLine line;
    bool inputGiven = false;
    bool outputGiven = false;
    std::string formatOption;  // as the format was chosen, for a conflict
};

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
    return Reader(argc, argv).read();
}
