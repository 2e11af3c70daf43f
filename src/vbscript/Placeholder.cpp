// Replaced by the script engine.
namespace quorvel::vbs { int placeholder() { return 0; } }
