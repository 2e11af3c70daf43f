#pragma once

#include <string>

namespace quorvel::battle {

// The outcome of an operation: empty when it was carried out (or, as the rules say, had nothing
// to do), else why it was refused, in words a script author or a bug report can act on.
struct [[nodiscard]] OpResult {
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace quorvel::battle
