#include "refused_option.h"

#include <cstring>

namespace {

std::string spelled(const option& o) {
    return std::string("'--") + o.name + "'";
}

}  // namespace

std::string refusedOption(int result, const char* const* argv, const option* longOptions) {
    // optopt holds the short option at fault, or the value of the long one,
    // or 0 for a long option that none or several of longOptions begin with.
    const option* named = nullptr;
    for (const option* o = longOptions; o->name != nullptr; ++o) {
        if (optopt != 0 && o->val == optopt) {
            named = o;
        }
    }
    const std::string letter = std::string(1, static_cast<char>(optopt));
    if (result == ':') {
        return named != nullptr ? "option " + spelled(*named) + " requires an argument"
                                : "option requires an argument -- '" + letter + "'";
    }
    if (named != nullptr) {
        return "option " + spelled(*named) + " doesn't allow an argument";
    }
    if (optopt != 0) {
        return "invalid option -- '" + letter + "'";
    }
    // getopt_long has stepped past the word at fault.
    const std::string word = argv[optind - 1];
    const std::string name = word.substr(2, word.find('=') - 2);
    std::string possibilities;
    int matches = 0;
    for (const option* o = longOptions; o->name != nullptr; ++o) {
        if (std::strncmp(o->name, name.c_str(), name.size()) == 0) {
            possibilities += " " + spelled(*o);
            ++matches;
        }
    }
    if (matches > 1) {
        return "option '--" + name + "' is ambiguous; possibilities:" + possibilities;
    }
    return "unrecognized option '" + word + "'";
}
