#include "scripting/RunLookIn.h"

#include "vbscript/Engine.h"

namespace quorvel::scripting {

RunLookIn::RunLookIn(std::function<void()> lookIn, std::chrono::milliseconds every) {
    vbs::Engine::LookInDuringRuns(std::move(lookIn), every);
}

RunLookIn::~RunLookIn() { vbs::Engine::LookInDuringRuns(nullptr, {}); }

}  // namespace quorvel::scripting
