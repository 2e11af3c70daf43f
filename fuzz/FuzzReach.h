#pragma once

// Whether an input got past its target's door to the work the target is there for (a script whose
// top-level code runs, a skill script that loads, a character file the reader takes, a list of
// commands the interpreter carries out, ...), or was turned away at once, as another target's
// input mostly is. A target marks each input that got there; the plain driver's --of-its-kind
// fails on an input that did not, so that a replay test holds seeds of its own target's kind.
// libFuzzer never looks at it.

inline int& fuzzInputsReached() {
    static int reached = 0;
    return reached;
}

inline void fuzzReached() { ++fuzzInputsReached(); }
