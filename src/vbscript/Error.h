/*
 * Declares the error type for both compile and run-time errors, and the numbers it uses.
 * ScriptError is a std::runtime_error holding VBScript's number, its description, a 1-based line
 * and a compile flag. It also has a public source string that Err reads. errorDescription maps a
 * number from the err namespace to its message, and raise builds and throws a run-time ScriptError
 * from it. Code that meets an error can throw first and set the line afterwards through setLine.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::vbs {

// A compile or run-time error with VBScript's own number and description and the script line
// (1-based; 0 when no line applies, such as a missing function asked for by the host).
class ScriptError : public std::runtime_error {
public:
    // Line and compile flag default to 0 and false, the form raise uses; a compile error must pass
    // both.
    ScriptError(int number, std::string description, int line = 0, bool compileError = false);
    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    int line() const noexcept { return line_; }
    bool isCompileError() const noexcept { return compile_; }
    void setLine(int line);
    // Left empty unless assigned; ErrObject::set then shows the runtime default.
    std::string source;  // what Err.Source reports

private:
    // Fixed at construction with no setter; a different number needs a new ScriptError.
    int number_;
    // Same text as what(), which runtime_error holds separately.
    std::string description_;
    // The only field that can change after construction, through setLine.
    int line_;
    // True only when a caller passes it; raise never does.
    bool compile_;
};

// The description VBScript gives an error number ("Unknown runtime error" for others).
std::string errorDescription(int number);

// Raises a run-time error with VBScript's description for the number.
[[noreturn]] void raise(int number);

namespace err {
// Every number below 1000 here is a run-time error with its own case in errorDescription.
inline constexpr int ReturnWithoutGoSub = 3;
// Err.Raise with number 0 raises this.
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int ArrayLocked = 10;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int OutOfStringSpace = 14;
inline constexpr int CannotPerform = 17;
inline constexpr int OutOfStackSpace = 28;
inline constexpr int SubNotDefined = 35;
inline constexpr int DllLoad = 48;
inline constexpr int InternalError = 51;
inline constexpr int ObjectNotSet = 91;
inline constexpr int ForNotInitialized = 92;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int ObjectRequired = 424;
inline constexpr int CannotCreateObject = 429;
inline constexpr int NoSuchMember = 438;
inline constexpr int AutomationError = 440;
// Err.Clear with arguments, and Err.Raise with none or more than five, raise this.
inline constexpr int WrongArgCount = 450;
inline constexpr int NotACollection = 451;
inline constexpr int KeyExists = 457;
inline constexpr int VariableUndefined = 500;
inline constexpr int IllegalAssignment = 501;
inline constexpr int NotSafeForScripting = 502;
inline constexpr int UnqualifiedReference = 505;
inline constexpr int ClassNotDefined = 506;
// From here to 1058 the numbers have gaps, such as 1004 and 1008, that no constant fills.
inline constexpr int CompileOutOfMemory = 1001;
inline constexpr int SyntaxError = 1002;
inline constexpr int ExpectedColon = 1003;
inline constexpr int ExpectedLParen = 1005;
inline constexpr int ExpectedRParen = 1006;
inline constexpr int ExpectedRBracket = 1007;
inline constexpr int ExpectedIdentifier = 1010;
inline constexpr int ExpectedEquals = 1011;
inline constexpr int ExpectedIf = 1012;
inline constexpr int ExpectedTo = 1013;
inline constexpr int ExpectedEnd = 1014;
inline constexpr int ExpectedFunction = 1015;
inline constexpr int ExpectedSub = 1016;
inline constexpr int ExpectedThen = 1017;
inline constexpr int ExpectedWend = 1018;
inline constexpr int ExpectedLoop = 1019;
inline constexpr int ExpectedNext = 1020;
inline constexpr int ExpectedCase = 1021;
inline constexpr int ExpectedSelect = 1022;
inline constexpr int ExpectedExpression = 1023;
inline constexpr int ExpectedStatement = 1024;
inline constexpr int ExpectedEndOfStatement = 1025;
inline constexpr int ExpectedIntegerConstant = 1026;
inline constexpr int ExpectedWhileOrUntil = 1027;
inline constexpr int ExpectedWhileUntilOrEnd = 1028;
inline constexpr int ExpectedWith = 1029;
inline constexpr int IdentifierTooLong = 1030;
inline constexpr int InvalidNumber = 1031;
inline constexpr int InvalidCharacter = 1032;
inline constexpr int UnterminatedString = 1033;
inline constexpr int UnterminatedComment = 1034;
inline constexpr int InvalidUseOfMe = 1037;
inline constexpr int LoopWithoutDo = 1038;
inline constexpr int InvalidExit = 1039;
inline constexpr int InvalidForVariable = 1040;
inline constexpr int NameRedefined = 1041;
inline constexpr int MustBeFirstStatement = 1042;
inline constexpr int ParenthesesCallingSub = 1044;
inline constexpr int ExpectedLiteralConstant = 1045;
inline constexpr int ExpectedIn = 1046;
inline constexpr int ExpectedClass = 1047;
inline constexpr int MustBeInsideClass = 1048;
inline constexpr int ExpectedLetSetGet = 1049;
inline constexpr int ExpectedProperty = 1050;
inline constexpr int InconsistentPropertyArgs = 1051;
inline constexpr int MultipleDefaults = 1052;
inline constexpr int ClassEventWithArguments = 1053;
inline constexpr int PropertyNeedsArgument = 1054;
inline constexpr int UnexpectedNext = 1055;
inline constexpr int DefaultMustBePublic = 1057;
inline constexpr int DefaultOnlyOnGet = 1058;
inline constexpr int ScriptTimeout = 6000;  // not VBScript's: the host's time-out
// It has no case in errorDescription, so raise(err::ElementNotFound) reads "Unknown runtime
// error".
inline constexpr int ElementNotFound = 32811;  // a dictionary key that is not there
}  // namespace err

}  // namespace quorvel::vbs
