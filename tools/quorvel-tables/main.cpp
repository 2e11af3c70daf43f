// quorvel-tables events | commands | --check GUIDE | --write GUIDE
// Prints the character guide's events or commands table in Markdown from the code's own tables,
// or checks (rewrites) the generated parts of a guide. Exit status 0 when all is well, 1 when the
// guide is out of date or the notes miss something of the code, 2 on a usage or file error.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "GuideTables.h"

using namespace quorvel;

namespace {

int usage() {
    std::fprintf(stderr, "usage: quorvel-tables events | commands | --check GUIDE.md | --write GUIDE.md\n");
    return 2;
}

bool readAll(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc >= 2 ? argv[1] : "";
    if (!((argc == 2 && (what == "events" || what == "commands")) ||
          (argc == 3 && (what == "--check" || what == "--write"))))
        return usage();

    // A note missing for something of the code would leave a row out: fix the notes first.
    const auto problems = guide::notesProblems();
    for (const std::string& p : problems) std::fprintf(stderr, "quorvel-tables: %s (tools/quorvel-tables)\n", p.c_str());
    if (!problems.empty()) return 1;

    if (what == "events" || what == "commands") {
        const std::string table = what == "events" ? guide::eventsTable() : guide::commandsTable();
        std::fwrite(table.data(), 1, table.size(), stdout);
        return 0;
    }
    const std::string path = argv[2];
    std::string text;
    if (!readAll(path, text)) {
        std::fprintf(stderr, "quorvel-tables: cannot read %s\n", path.c_str());
        return 2;
    }
    std::string error;
    const auto fresh = guide::regenerate(text, error);
    if (!fresh) {
        std::fprintf(stderr, "quorvel-tables: %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    if (what == "--check") {
        if (*fresh == text) return 0;
        std::fprintf(stderr,
                     "quorvel-tables: the generated tables of %s differ from what the code's tables say now.\n"
                     "Regenerate them with: build/quorvel-tables --write %s\n",
                     path.c_str(), path.c_str());
        return 1;
    }
    if (*fresh != text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << *fresh;
        if (!out) {
            std::fprintf(stderr, "quorvel-tables: cannot write %s\n", path.c_str());
            return 2;
        }
    }
    return 0;
}
