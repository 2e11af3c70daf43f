#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::vbs {

// A compile or run-time error with VBScript's own number and description and the script line
// (1-based; 0 when no line applies, such as a missing function asked for by the host).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int number, std::string description, int line = 0, bool compileError = false);
    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    int line() const noexcept { return line_; }
    bool isCompileError() const noexcept { return compile_; }
    void setLine(int line);
    std::string source;  // what Err.Source reports

private:
    int number_;
    std::string description_;
    int line_;
    bool compile_;
};

// The description VBScript gives an error number ("Unknown runtime error" for others).
std::string errorDescription(int number);

// Raises a run-time error with VBScript's description for the number.
[[noreturn]] void raise(int number);

namespace err {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int ArrayLocked = 10;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int OutOfStringSpace = 14;
inline constexpr int OutOfStackSpace = 28;
inline constexpr int SubNotDefined = 35;
inline constexpr int ObjectNotSet = 91;
inline constexpr int ForNotInitialized = 92;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int ObjectRequired = 424;
inline constexpr int CannotCreateObject = 429;
inline constexpr int NoSuchMember = 438;
inline constexpr int WrongArgCount = 450;
inline constexpr int NotACollection = 451;
inline constexpr int KeyExists = 457;
inline constexpr int VariableUndefined = 500;
inline constexpr int IllegalAssignment = 501;
inline constexpr int ScriptTimeout = 6000;  // not VBScript's: the host's time-out
inline constexpr int NameRedefined = 1041;
inline constexpr int SyntaxError = 1002;
}  // namespace err

}  // namespace quorvel::vbs
