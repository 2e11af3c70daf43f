#pragma once

namespace quorvel {

// Puts the C library's numbers back to "." before the decimals. Call it right after the
// application object is made: Qt sets the whole process locale from the environment, and a
// player's "1,5" locale would otherwise reach every C conversion of a number in the program.
void keepCNumbers();

}  // namespace quorvel
