#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The command line as the game reads it: the arguments only, joined by single blanks.
std::string commandLineOf(int argc, const char* const* argv);

// Whether the command line asks for the single-object script calling convention: once a "/" is
// present, any "/"-separated piece (the first one included) that is exactly "wine".
bool wineModeRequested(std::string_view commandLine);

// The arguments the game does not read (it reads "/wine" alone, and plays from its own folder),
// for a line that names them; none when it reads them all. Given what Qt left of the command line
// once it took its own options.
std::vector<std::string> ignoredArguments(int argc, const char* const* argv);
std::string ignoredArgumentsLine(const std::vector<std::string>& ignored);

// Whether the arguments ask for the usage ("-h" or "--help"): the game then prints it and ends
// before it opens its window, so it needs no display for it.
bool helpRequested(int argc, const char* const* argv);
std::string gameUsage();

// A folder path with exactly one trailing separator, so a data path can follow it directly.
std::string withTrailingSeparator(std::string folder);

}  // namespace quorvel
