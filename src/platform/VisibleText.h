#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A text as a message, a note or a trace line shows it, on one line and with nothing that would
// not show: a tab as "\t", a carriage return as "\r", a line feed as "\n", any other control
// character as "\x" and its two hex digits ("\x7F" for DEL). Everything else stays as it is.
std::string visibleText(std::string_view text);

// Appends one byte of a text the same way.
void appendVisible(std::string& out, char c);

}  // namespace quorvel
