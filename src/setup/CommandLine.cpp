/*
 * Reads the game's own command line: it joins the arguments after the program name, looks for a
 * "wine" piece between "/" marks, names the arguments the game does not read, spots a help request
 * and supplies the usage text. ignoredArguments reuses commandLineOf and wineModeRequested, so an
 * argument counts as read only when the whole line asks for wine mode and the argument passes the
 * same test on its own.
 */
#include "setup/CommandLine.h"

namespace quorvel {

std::string commandLineOf(int argc, const char* const* argv) {
    std::string line;
    // Starts at 1 to leave out argv[0]; with argc of 1 or less the line is empty.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

bool wineModeRequested(std::string_view commandLine) {
    // Without any "/" even a bare "wine" does not count. Traced: "/wine" splits into "" and "wine"
    // and gives true; "a/wine/b" gives "a", "wine", "b", true; "/wined" gives false.
    if (commandLine.find('/') == std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = commandLine.find('/', start);
        // When no further "/" follows, npos makes substr take the rest of the line as the last
        // piece.
        const std::string_view piece = commandLine.substr(start, end == std::string_view::npos ? end : end - start);
        if (piece == "wine") return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

std::vector<std::string> ignoredArguments(int argc, const char* const* argv) {
    const bool wine = wineModeRequested(commandLineOf(argc, argv));
    std::vector<std::string> ignored;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Read: an argument of its own that holds the piece "wine" between its "/" marks.
        const bool read = wine && arg.find('/') != std::string_view::npos && wineModeRequested(std::string(arg));
        // With arguments "x /wine", the line asks for wine mode; "x" has no "/" and is named as
        // ignored, while "/wine" is read.
        if (!read) ignored.emplace_back(arg);
    }
    return ignored;
}

std::string ignoredArgumentsLine(const std::vector<std::string>& ignored) {
    std::string line = "quorvel: ignored";
    // Each ignored argument is quoted, so an argument with blanks in it still reads as one.
    for (const std::string& arg : ignored) line += " \"" + arg + "\"";
    return line +
           ": the game reads only /wine from its command line and plays from the folder it lies in "
           "(--help tells more)\n";
}

bool helpRequested(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") return true;
    }
    return false;
}

std::string gameUsage() {
    return "usage: quorvel [/wine] [-h|--help]\n"
           "Starts the game in its window. It reads its characters, scripts, pictures and sounds from\n"
           "the folder it lies in, and writes nothing.\n\n"
           "  /wine       run every skill script through one entry function that takes a single data\n"
           "              object (any piece of the command line between \"/\" marks that is exactly\n"
           "              \"wine\" asks for it)\n"
           "  -h, --help  print this and end\n\n"
           "Qt's own options (-platform, -display, -style, -reverse, -qwindowgeometry and the rest)\n"
           "are Qt's to read; anything else is named as ignored.\n";
}

std::string withTrailingSeparator(std::string folder) {
    // An empty folder becomes "/", "data" becomes "data/", and "data/" is left as it is.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace quorvel
