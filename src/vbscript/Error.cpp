#include "vbscript/Error.h"

namespace quorvel::vbs {

// Base classes are initialized before members, so runtime_error copies description before it is
// moved into description_.
ScriptError::ScriptError(int number, std::string description, int line, bool compileError)
    : std::runtime_error(description), number_(number), description_(std::move(description)),
      line_(line), compile_(compileError) {}

// Only line_ changes; what() keeps the text from construction, so the line is reported through
// line() alone.
void ScriptError::setLine(int line) { line_ = line; }

// Numbers with no case, such as ElementNotFound (32811) or any number a script invents, all fall
// to the default message, so the text alone cannot tell them apart; number() still can.
std::string errorDescription(int number) {
    switch (number) {
    case err::ReturnWithoutGoSub: return "Return without GoSub";
    // This is also what Err.Raise gives for number 0.
    case err::InvalidCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::ArrayLocked: return "This array is fixed or temporarily locked";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::OutOfStringSpace: return "Out of string space";
    case err::CannotPerform: return "Can't perform requested operation";
    case err::OutOfStackSpace: return "Out of stack space";
    case err::SubNotDefined: return "Sub or Function not defined";
    case err::DllLoad: return "Error in loading DLL";
    case err::InternalError: return "Internal error";
    case err::ObjectNotSet: return "Object variable not set";
    case err::ForNotInitialized: return "For loop not initialized";
    case err::InvalidUseOfNull: return "Invalid use of Null";
    case err::ObjectRequired: return "Object required";
    case err::CannotCreateObject: return "ActiveX component can't create object";
    case err::NoSuchMember: return "Object doesn't support this property or method";
    case err::AutomationError: return "Automation error";
    case err::WrongArgCount: return "Wrong number of arguments or invalid property assignment";
    case err::NotACollection: return "Object not a collection";
    case err::KeyExists: return "This key is already associated with an element of this collection";
    case err::VariableUndefined: return "Variable is undefined";
    case err::IllegalAssignment: return "Illegal assignment";
    case err::NotSafeForScripting: return "Object not safe for scripting";
    case err::UnqualifiedReference: return "Invalid or unqualified reference";
    case err::ClassNotDefined: return "Class not defined";
    // CompileOutOfMemory (1001) and OutOfMemory (7) share one message; only the number separates
    // them.
    case err::CompileOutOfMemory: return "Out of memory";
    case err::SyntaxError: return "Syntax error";
    case err::ExpectedColon: return "Expected ':'";
    case err::ExpectedLParen: return "Expected '('";
    case err::ExpectedRParen: return "Expected ')'";
    case err::ExpectedRBracket: return "Expected ']'";
    case err::ExpectedIdentifier: return "Expected identifier";
    case err::ExpectedEquals: return "Expected '='";
    case err::ExpectedIf: return "Expected 'If'";
    case err::ExpectedTo: return "Expected 'To'";
    case err::ExpectedEnd: return "Expected 'End'";
    case err::ExpectedFunction: return "Expected 'Function'";
    case err::ExpectedSub: return "Expected 'Sub'";
    case err::ExpectedThen: return "Expected 'Then'";
    case err::ExpectedWend: return "Expected 'Wend'";
    case err::ExpectedLoop: return "Expected 'Loop'";
    case err::ExpectedNext: return "Expected 'Next'";
    case err::ExpectedCase: return "Expected 'Case'";
    case err::ExpectedSelect: return "Expected 'Select'";
    case err::ExpectedExpression: return "Expected expression";
    case err::ExpectedStatement: return "Expected statement";
    case err::ExpectedEndOfStatement: return "Expected end of statement";
    case err::ExpectedIntegerConstant: return "Expected integer constant";
    case err::ExpectedWhileOrUntil: return "Expected 'While' or 'Until'";
    case err::ExpectedWhileUntilOrEnd: return "Expected 'While', 'Until' or end of statement";
    case err::ExpectedWith: return "Expected 'With'";
    case err::IdentifierTooLong: return "Identifier too long";
    case err::InvalidNumber: return "Invalid number";
    case err::InvalidCharacter: return "Invalid character";
    case err::UnterminatedString: return "Unterminated string constant";
    case err::UnterminatedComment: return "Unterminated comment";
    case err::InvalidUseOfMe: return "Invalid use of 'Me' keyword";
    case err::LoopWithoutDo: return "'loop' without 'do'";
    case err::InvalidExit: return "Invalid 'exit' statement";
    case err::InvalidForVariable: return "Invalid 'for' loop control variable";
    case err::NameRedefined: return "Name redefined";
    case err::MustBeFirstStatement: return "Must be first statement on the line";
    case err::ParenthesesCallingSub: return "Cannot use parentheses when calling a Sub";
    case err::ExpectedLiteralConstant: return "Expected literal constant";
    case err::ExpectedIn: return "Expected 'In'";
    case err::ExpectedClass: return "Expected 'Class'";
    case err::MustBeInsideClass: return "Must be defined inside a Class";
    case err::ExpectedLetSetGet: return "Expected Let or Set or Get in property declaration";
    case err::ExpectedProperty: return "Expected 'Property'";
    case err::InconsistentPropertyArgs: return "Number of arguments must be consistent across property declarations";
    case err::MultipleDefaults: return "Cannot have multiple default property/method in a Class";
    case err::ClassEventWithArguments: return "Class initialize or terminate do not have arguments";
    case err::PropertyNeedsArgument: return "Property set or let must have at least one argument";
    case err::UnexpectedNext: return "Unexpected 'Next'";
    case err::DefaultMustBePublic: return "'Default' declaration must also specify 'Public'";
    case err::DefaultOnlyOnGet: return "'Default' declaration can only be on Property Get";
    // 6000 is the host's time-out and gets its own message here.
    case err::ScriptTimeout: return "Script timed out";
    // Err.Raise shows this text for a number outside the table raised without a description
    // argument.
    default: return "Unknown runtime error";
    }
}

void raise(int number) { throw ScriptError(number, errorDescription(number)); }

}  // namespace quorvel::vbs
