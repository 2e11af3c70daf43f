#pragma once

#include <cstddef>

namespace quorvel::vbs {

// Work whose cost grows with its operands (copying an array, comparing or joining huge texts)
// counts towards the time-out of the engine whose script runs on this thread, as if it were that
// many script steps divided by kWorkUnitsPerStep: a loop that copies a huge array in every pass
// then stops on time like any other loop. Outside a run it counts nowhere.
void chargeWork(std::size_t units);

}  // namespace quorvel::vbs
