/*
 * Checks the command line reader with two tables, one of word lists it must accept and one of word
 * lists it must refuse. Each row goes through readWords, which puts a program name in front and
 * calls readCommandLine. An accepted row is compared with all five fields of the returned
 * CommandLine, a refused one with the message carried by the thrown BadUsage. The rows share no
 * state, so they may run in any order.
 */
#include "cli/dot_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One accepted command line and the fields it must give. Rows are filled by position, so a new
// member placed before the others shifts the meaning of every row.
struct LineCase {
    const char* name;
    std::vector<const char*> words;  // after the program's name
    const char* input;
    const char* output;
    bool help;
    bool version;
    // Last and with a default, so that a row naming no format also checks that dot is what the
    // reader chooses.
    OutputFormat format = OutputFormat::dot;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase; without it a failure would show the struct as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes its own copy, since the insertion at the front must not change the row. The words {"-o",
// "d.dot"} become a count of 3. No null pointer follows the last word, unlike in main's argv.
CommandLine readWords(std::vector<const char*> words) {
    words.insert(words.begin(), "directed-cycles-dot");
    return readCommandLine(static_cast<int>(words.size()), words.data());
}

class CommandLineReads : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineReads, WhatTheWordsSay) {
    const LineCase& c = GetParam();
    const CommandLine line = readWords(c.words);
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.format, c.format);
}

// Without a prefix or a name generator the tests are numbered by position, so a row put in the
// middle renumbers those after it. In {"-o", "d.dot", "--", "-o"} the first -o takes d.dot, --
// ends the options, and the second -o is the input.
INSTANTIATE_TEST_SUITE_P(
    , CommandLineReads,
    testing::Values(
        LineCase{"Nothing", {}, "-", "-", false, false},
        LineCase{"File", {"s.log"}, "s.log", "-", false, false},
        LineCase{"DashIsStandardInput", {"-"}, "-", "-", false, false},
        LineCase{"DashDashEndsOptions", {"--", "--help"}, "--help", "-", false, false},
        LineCase{"DashAfterDashDash", {"--", "-"}, "-", "-", false, false},
        LineCase{"ShortOutputApart", {"-o", "d.dot", "s.log"}, "s.log", "d.dot", false, false},
        LineCase{"ShortOutputJoined", {"-od.dot"}, "-", "d.dot", false, false},
        LineCase{"LongOutputWithEquals", {"--output=d.dot"}, "-", "d.dot", false, false},
        LineCase{"LongOutputApart", {"--output", "d.dot"}, "-", "d.dot", false, false},
        LineCase{"OutputMayStartWithDash", {"-o", "-x"}, "-", "-x", false, false},
        LineCase{"OutputAbbreviated", {"--out=d.dot"}, "-", "d.dot", false, false},
        LineCase{"OptionAfterOperand", {"s.log", "-o", "d.dot"}, "s.log", "d.dot", false, false},
        LineCase{"OptionsAfterDashDashAreOperands", {"-o", "d.dot", "--", "-o"}, "-o", "d.dot", false, false},
        LineCase{"Help", {"--help"}, "-", "-", true, false},
        LineCase{"HelpAbbreviated", {"--he"}, "-", "-", true, false},
        LineCase{"HelpEndsTheReading", {"--help", "--frobnicate", "a", "b"}, "-", "-", true, false},
        LineCase{"Version", {"--version"}, "-", "-", false, true},
        LineCase{"VersionAfterFile", {"s.log", "--vers"}, "s.log", "-", false, true},
        LineCase{"Steps", {"--steps", "s.log"}, "s.log", "-", false, false, OutputFormat::steps},
        LineCase{"StepsTwice", {"--steps", "--st"}, "-", "-", false, false, OutputFormat::steps},
        LineCase{"StepsIntoAFile", {"-o", "s.txt", "--steps"}, "-", "s.txt", false, false, OutputFormat::steps},
        LineCase{"Svg", {"--svg", "s.log"}, "s.log", "-", false, false, OutputFormat::svg},
        LineCase{"SvgAbbreviated", {"--sv", "-o", "s.svg"}, "-", "s.svg", false, false, OutputFormat::svg},
        LineCase{"Html", {"s.log", "--html", "-o", "walk.html"}, "s.log", "walk.html", false, false,
                 OutputFormat::html},
        LineCase{"HtmlAbbreviated", {"--ht"}, "-", "-", false, false, OutputFormat::html}));

struct RefusalCase {
    const char* name;
    std::vector<const char*> words;
    const char* what;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(CommandLineRefuses, WithOneLine) {
    const RefusalCase& c = GetParam();
    try {
        // The result is dropped because only the exception counts. An exception of another type
        // passes the handler below and googletest reports it as a failure.
        readWords(c.words);
        ADD_FAILURE() << "accepted";
    } catch (const BadUsage& e) {
        // Here what is a data member, not the function of std::exception, and the whole text must
        // match.
        EXPECT_EQ(e.what, c.what);
    }
}

// "--h" fits both --help and --html and is refused, while "--he" in the table above fits one.
// Words are read from left to right: -x before --help is an error, yet nothing after --help is
// looked at.
INSTANTIATE_TEST_SUITE_P(
    , CommandLineRefuses,
    testing::Values(
        RefusalCase{"UnknownLong", {"--frobnicate"}, "unrecognized option '--frobnicate'"},
        RefusalCase{"UnknownLongWithArgument", {"--frob=1"}, "unrecognized option '--frob=1'"},
        RefusalCase{"UnknownShort", {"-x"}, "invalid option -- 'x'"},
        RefusalCase{"SecondOperand", {"a.log", "b.log"}, "extra operand 'b.log'"},
        RefusalCase{"SecondOperandAfterDashDash", {"a.log", "--", "b.log"}, "extra operand 'b.log'"},
        RefusalCase{"ShortOutputLast", {"-o"}, "option requires an argument -- 'o'"},
        RefusalCase{"LongOutputLast", {"--output"}, "option '--output' requires an argument"},
        RefusalCase{"HelpWithArgument", {"--help=me"}, "option '--help' doesn't allow an argument"},
        RefusalCase{"HelpOrHtml", {"--h"}, "option '--h' is ambiguous; possibilities: '--help' '--html'"},
        RefusalCase{"StepsOrSvg", {"--s"}, "option '--s' is ambiguous; possibilities: '--steps' '--svg'"},
        RefusalCase{"SvgAndHtml", {"--svg", "--html"}, "options '--svg' and '--html' choose two formats"},
        RefusalCase{"StepsAndSvg", {"--steps", "--svg"}, "options '--steps' and '--svg' choose two formats"},
        RefusalCase{"SvgWithArgument", {"--svg=big"}, "option '--svg' doesn't allow an argument"},
        RefusalCase{"StepsWithArgument", {"--steps=all"}, "option '--steps' doesn't allow an argument"},
        RefusalCase{"TwoOutputs", {"-o", "a", "--output=b"}, "option '--output' given a second time"},
        RefusalCase{"ErrorBeforeHelp", {"-x", "--help"}, "invalid option -- 'x'"}));

}  // namespace
