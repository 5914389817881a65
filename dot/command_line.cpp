/*
 * Turns the argument vector into a CommandLine by one pass from left to right, throwing BadUsage
 * at the first word it cannot accept. Reader sorts each word into operand, long option or -o; long
 * names are resolved against a table that also says which format they choose. The index of the
 * current word is shared state, since an option may consume the word after it. A Reader keeps what
 * it has seen so far, so it serves one pass.
 */
#include "command_line.h"

#include <cstddef>
#include <vector>

namespace {

enum class Option { help, version, output, format };

// The format field is read just for Option::format entries; in the others it is a filler.
struct LongOption {
    const char* name;
    Option option;
    OutputFormat format;  // what a format option chooses
};

// Every long option; -o is the one short option, for --output.
const LongOption longOptions[] = {
    {"help", Option::help, OutputFormat::dot},
    {"html", Option::format, OutputFormat::html},
    {"output", Option::output, OutputFormat::dot},
    {"steps", Option::format, OutputFormat::steps},
    {"svg", Option::format, OutputFormat::svg},
    {"version", Option::version, OutputFormat::dot},
};

bool takesArgument(Option option) {
    return option == Option::output;
}

// The option that name spells or abbreviates; throws where none or several do.
const LongOption& findLong(const std::string& name, const std::string& word) {
    std::vector<const LongOption*> matches;
    for (const LongOption& o : longOptions) {
        // An exact name wins at once, even if earlier entries were already collected as longer
        // matches.
        if (name == o.name) {
            return o;
        }
        // The empty name of "--=x" is a prefix of every entry and so ends as ambiguous, as "--s"
        // does between steps and svg.
        if (std::string(o.name).compare(0, name.size(), name) == 0) {
            matches.push_back(&o);
        }
    }
    if (matches.empty()) {
        throw BadUsage{"unrecognized option '" + word + "'"};
    }
    if (matches.size() > 1) {
        std::string what = "option '--" + name + "' is ambiguous; possibilities:";
        for (const LongOption* o : matches) {
            what += std::string(" '--") + o->name + "'";
        }
        throw BadUsage{what};
    }
    return *matches[0];
}

class Reader {
public:
    Reader(int _argc, const char* const* _argv) : argc(_argc), argv(_argv) {}

    CommandLine read() {
        bool optionsEnded = false;
        // Stops after help or version, so errors in later words go unreported.
        for (i = 1; i < argc && !line.help && !line.version; ++i) {
            const std::string word = argv[i];
            // An empty word has '\0' as word[0], so it counts as an operand; past this test
            // word[1] can be read.
            if (optionsEnded || word == "-" || word[0] != '-') {
                operand(word);
            } else if (word == "--") {
                optionsEnded = true;
            } else if (word[1] == '-') {
                longOption(word);
            } else if (word[1] == 'o') {
                setOutput(word.size() > 2 ? word.substr(2) : nextArgument("option requires an argument -- 'o'"), "-o");
            } else {
                throw BadUsage{"unrecognized option '" + word + "'"};
            }
        }
        return line;
    }

private:
    void longOption(const std::string& word) {
        const std::size_t equals = word.find('=');
        // For "--output=f" equals is 8, so the name is the 6 characters from position 2.
        const std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const LongOption& o = findLong(name, word);
        // Later messages give the full name, even where the user abbreviated it.
        const std::string spelled = std::string("--") + o.name;
        std::string argument;
        if (equals != std::string::npos) {
            if (!takesArgument(o.option)) {
                throw BadUsage{"option '" + spelled + "' doesn't allow an argument"};
            }
            argument = word.substr(equals + 1);
        } else if (takesArgument(o.option)) {
            argument = nextArgument("option '" + spelled + "' requires an argument");
        }
        switch (o.option) {
        case Option::help:
            line.help = true;
            break;
        case Option::version:
            line.version = true;
            break;
        case Option::output:
            setOutput(argument, spelled);
            break;
        case Option::format:
            // A nonempty formatOption tells a chosen format from the default; repeating the same
            // format is accepted.
            if (!formatOption.empty() && line.format != o.format) {
                throw BadUsage{"options '" + formatOption + "' and '" + spelled + "' choose two formats"};
            }
            line.format = o.format;
            formatOption = spelled;
            break;
        }
    }

    std::string nextArgument(const std::string& missing) {
        if (i + 1 >= argc) {
            throw BadUsage{missing};
        }
        // Advancing i keeps read() from taking the argument as a word of its own; even "--" or
        // "-x" is taken as the argument.
        return argv[++i];
    }

    void setOutput(const std::string& file, const std::string& spelled) {
        if (outputGiven) {
            throw BadUsage{"option '" + spelled + "' given a second time"};
        }
        outputGiven = true;
        line.output = file;
    }

    void operand(const std::string& word) {
        if (inputGiven) {
            throw BadUsage{"extra operand '" + word + "'"};
        }
        inputGiven = true;
        line.input = word;
    }

    const int argc;
    const char* const* const argv;
    int i = 0;
    CommandLine line;
    bool inputGiven = false;
    bool outputGiven = false;
    std::string formatOption;  // as the format was chosen, for a conflict
};

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
    return Reader(argc, argv).read();
}
