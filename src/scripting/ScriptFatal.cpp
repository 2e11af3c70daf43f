#include "scripting/ScriptFatal.h"

#include "characters/CharacterRecords.h"
#include "platform/Dialogs.h"
#include "platform/VisibleText.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

std::string scriptErrorText(FailedWhile when, const std::string& location, int number, const std::string& description) {
    return "執行階段錯誤(03-" + std::to_string(static_cast<int>(when)) + "-" + location + ")：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(" +
           std::to_string(number) + "):" + description;
}

std::string commandErrorText(int code, const std::string& text, int step, int number, const std::string& description) {
    return "執行階段錯誤(04-" + std::to_string(code) + "-" + text + "-" + std::to_string(step) +
           ")：\n指令於執行時發生錯誤。\n\n(" + std::to_string(number) + "):" + description;
}

// A name that runs over lines (a list joined with vbCrLf) would put a carriage return into the
// report's first line: it shows escaped, as in the note before it.
std::string commandNotFoundText(const std::string& name) { return "Run-CommadNotFound[" + visibleText(name) + "]"; }

void FatalReporter::noteFailure(const FailedScript& script, const vbs::ScriptError& error) const {
    if (!failureNote_) return;
    // The report comes whatever befalls the note.
    try {
        failureNote_(script, error);
    } catch (...) {
    }
}

void FatalReporter::report(const std::string& text) {
    reported_ = true;
    // The box has no title of its own: the program's title shows.
    dialogs_.fatal(text, kProgramTitle);
    throw ScriptFatal(text);
}

}  // namespace quorvel::scripting
