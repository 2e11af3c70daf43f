#pragma once

#include "opponent/PlanTypes.h"
#include "platform/Random.h"

namespace quorvel::opponent::reference {

// A plain, literal transcription of the planning algorithm: pattern texts, a dedupe that
// compares every pattern with every earlier one face by face, a bubble sort, option rows built
// from texts. Slow on purpose; the tests hold the fast planner to its choices and random draws.
// The one difference kept from the fast planner is the mended window count.
Decision decide(const PlanInput& input, Random& random);

}  // namespace quorvel::opponent::reference
