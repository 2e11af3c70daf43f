// Runs every .vbs case under the given folder (cases-pending/ excepted) and checks its output
// against the expectations in its comments:
//   ' expect: TEXT                                       one line of WScript.Echo output, in order
//   ' expect compile error line N: NUMBER DESCRIPTION   the text does not compile, at line N
//   ' expect runtime error line N: NUMBER DESCRIPTION   an uncaught run-time error at line N
// An error expectation says both the number and the line: either alone lets a wrong error pass.
// With --general-paths every node runs by the general evaluation (no fast paths); with --program
// the engine takes each case compiled once, as the game loads its scripts; --timeout MS gives
// every case that time-out; --locale NAME runs them with the process in that locale (a missing one
// fails the run), where a script's numbers must come out as they do everywhere else.
// No case means the time-out (the engine's tests stop work that never ends): each runs with one far
// past its work on any machine, however slow, loaded or sanitized, so that a case meaning a stack or
// memory limit reaches that limit and not the clock; it still ends a case that a fault sets looping.
// Ends with "N passed, N failed"; fails when no case is found.
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/vbsrun/ScriptHost.h"
#include "../support/InputTimeLimit.h"
#include "platform/TextFile.h"
#include "vbscript/Interp.h"

namespace fs = std::filesystem;
using quorvel::vbs::ScriptOutcome;

namespace {

struct Expectation {
    std::vector<std::string> lines;
    bool compileError = false;
    bool runtimeError = false;
    int errorLine = 0;
    int number = 0;
    std::string description;
    std::string malformed;  // an expectation the runner cannot read
};

// "N: NUMBER DESCRIPTION" after "error line ".
bool readError(const std::string& text, Expectation& e) {
    std::size_t colon = text.find(": ");
    if (colon == std::string::npos) return false;
    e.errorLine = std::atoi(text.substr(0, colon).c_str());
    std::string error = text.substr(colon + 2);
    std::size_t sp = error.find(' ');
    e.number = std::atoi(error.substr(0, sp).c_str());
    e.description = sp == std::string::npos ? "" : error.substr(sp + 1);
    return e.errorLine > 0 && e.number != 0;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

Expectation readExpectations(const std::vector<std::string>& source) {
    Expectation e;
    for (const std::string& raw : source) {
        std::string line = trimRight(raw);
        std::size_t p = line.find("' expect");
        if (p == std::string::npos) continue;
        std::string rest = line.substr(p + 8);
        if (rest.rfind(": ", 0) == 0) {
            e.lines.push_back(rest.substr(2));
        } else if (rest == ":") {
            e.lines.emplace_back();
        } else if (rest.rfind(" compile error line ", 0) == 0) {
            e.compileError = true;
            if (!readError(rest.substr(20), e)) e.malformed = line.substr(p);
        } else if (rest.rfind(" runtime error line ", 0) == 0) {
            e.runtimeError = true;
            if (!readError(rest.substr(20), e)) e.malformed = line.substr(p);
        } else {
            e.malformed = line.substr(p);
        }
    }
    return e;
}

std::vector<std::string> outputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string l;
    while (std::getline(in, l)) lines.push_back(trimRight(l));
    return lines;
}

// Empty when the case passes, else what went wrong.
std::chrono::milliseconds caseTimeout = std::chrono::minutes(10);
quorvel::vbs::Loading loading = quorvel::vbs::Loading::OwnCode;

std::string check(const fs::path& file) {
    quorvel::TextFileResult text = quorvel::readTextFile(file);
    if (!text.ok) return "cannot read: " + text.error;
    Expectation want = readExpectations(quorvel::splitLines(text.text));
    std::ostringstream echoed;
    ScriptOutcome got = quorvel::vbs::runScriptText(text.text, echoed, caseTimeout, loading);
    const std::string out = echoed.str();
    std::ostringstream why;
    if (!want.malformed.empty()) {
        return "cannot read [" + want.malformed + "]: an error says its line, number and description";
    }
    auto sameError = [&] {
        return got.number == want.number && got.description == want.description && got.line == want.errorLine;
    };
    auto mismatch = [&](const char* what) {
        why << what << " line " << got.line << ": " << got.number << " " << got.description << ", expected line "
            << want.errorLine << ": " << want.number << " " << want.description;
        return why.str();
    };
    if (want.compileError) {
        if (got.kind != ScriptOutcome::CompileError) return "expected a compile error at line " + std::to_string(want.errorLine);
        if (!sameError()) return mismatch("compile error");
        return {};
    }
    if (got.kind == ScriptOutcome::CompileError) {
        why << "compile error at line " << got.line << ": " << got.number << " " << got.description;
        return why.str();
    }
    std::vector<std::string> lines = outputLines(out);
    if (lines != want.lines) {
        why << "output differs\n    expected:";
        for (auto& l : want.lines) why << "\n      |" << l;
        why << "\n    got:";
        for (auto& l : lines) why << "\n      |" << l;
        if (got.kind == ScriptOutcome::RuntimeError)
            why << "\n    run-time error " << got.number << " " << got.description << " at line " << got.line;
        return why.str();
    }
    if (want.runtimeError) {
        if (got.kind != ScriptOutcome::RuntimeError) return "expected run-time error " + std::to_string(want.number);
        if (!sameError()) return mismatch("run-time error");
        return {};
    }
    if (got.kind == ScriptOutcome::RuntimeError) {
        why << "run-time error " << got.number << " " << got.description << " at line " << got.line;
        return why.str();
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // --general-paths: every node runs by the general evaluation, so the fast paths cannot
    // drift from it unnoticed.
    while (argc > 1 && std::string(argv[1]).rfind("--", 0) == 0) {
        std::string option = argv[1];
        if (option == "--general-paths") {
            quorvel::vbs::Interp::setFastPaths(false);
        } else if (option == "--program") {
            loading = quorvel::vbs::Loading::Program;
        } else if (option == "--timeout" && argc > 2) {
            caseTimeout = std::chrono::milliseconds(std::atol(argv[2]));
            --argc;
            ++argv;
        } else if (option == "--locale" && argc > 2) {
            if (!std::setlocale(LC_ALL, argv[2])) {
                std::cerr << "the locale " << argv[2]
                          << " is missing (scripts/install-deps.sh generates de_DE.UTF-8)\n";
                return 1;
            }
            --argc;
            ++argv;
        } else {
            argc = 0;  // an option the runner does not know: show the usage
            break;
        }
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::cerr << "usage: vbs_case_runner [--general-paths] [--program] [--timeout MS] [--locale NAME] FOLDER [FILTER]\n";
        return 64;
    }
    std::string filter = argc > 2 ? argv[2] : "";
    std::vector<fs::path> files;
    for (auto& entry : fs::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file() || entry.path().extension() != ".vbs") continue;
        std::string p = entry.path().generic_string();
        if (p.find("/cases-pending/") != std::string::npos) continue;
        if (!filter.empty() && p.find(filter) == std::string::npos) continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // No case found passes nothing: a moved folder or a filter that matches nothing is a failure.
    if (files.empty()) {
        std::cerr << "no cases under " << argv[1] << (filter.empty() ? "" : " matching " + filter) << "\n";
        return 1;
    }
    // A case that hangs ends the runner at the test's time limit, naming the case.
    quorvel::test::inputTimeLimit::arm("vbs_case_runner");
    int passed = 0, failed = 0;
    for (const auto& f : files) {
        quorvel::test::inputTimeLimit::at(fs::relative(f, argv[1]).generic_string());
        std::string why = check(f);
        if (why.empty()) {
            ++passed;
        } else {
            ++failed;
            std::cout << "FAIL " << fs::relative(f, argv[1]).generic_string() << ": " << why << "\n";
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed ? 1 : 0;
}
