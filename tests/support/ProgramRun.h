#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::test {

// A program of the build run as a user runs it from a shell: what it printed on each stream and
// its exit status (-1 when it did not exit normally).
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string shellQuoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// errFile takes the standard error while the program runs; it is removed afterwards. Give each
// process a file of its own: other builds on the machine may run the same test at the same time.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& errFile) {
    std::string command = shellQuoted(program);
    for (const auto& arg : args) command += " " + shellQuoted(arg);
    command += " 2>" + shellQuoted(errFile.string());
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile, std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    err.close();
    std::filesystem::remove(errFile);
    return run;
}

// A program's standard error after a script or command error: the report, which ends it, and
// the notes for the script's author before it.
struct ErrorOutput {
    std::string notes;
    std::string report;
};
inline ErrorOutput splitReport(const std::string& err) {
    const auto at = err.find("執行階段錯誤(");
    if (at == std::string::npos) return {err, ""};
    return {err.substr(0, at), err.substr(at)};
}

}  // namespace quorvel::test
