/*
 * Caches what scripts' `main` answered and how main(2) texts read as events. find grows entries_
 * on demand and resets an engine's entry whenever its CodeStamp differs from the stored one, so
 * kept answers always belong to the code the engine now holds; an engine whose `main` is not
 * self-contained gets null and is asked each time.
 */
#include "scripting/MainAnswers.h"

#include "characters/LeadingNumber.h"
#include "scripting/ScriptCatalogue.h"
#include "vbscript/Engine.h"

namespace quorvel::scripting {

std::vector<double> listedEvents(const std::string& text) {
    std::vector<double> events;
    for (const auto& piece : splitPieces(text, '#')) events.push_back(leadingNumber(piece));
    return events;
}

MainAnswers::Kept* MainAnswers::find(int index, const vbs::Engine& engine) {
    if (index < 0) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    if (at >= entries_.size()) entries_.resize(at + 1);
    Entry& entry = entries_[at];
    const std::uint64_t stamp = engine.CodeStamp();
    if (entry.stamp != stamp) {
        entry.stamp = stamp;
        entry.kept = engine.IsSelfContained("main") ? std::make_unique<Kept>() : nullptr;
    }
    return entry.kept.get();
}

const std::vector<double>& MainAnswers::eventsOf(const std::string& text) {
    if (const auto known = texts_.find(text); known != texts_.end()) return known->second;
    // Clearing drops every cached list, so a reference from an earlier call no longer refers to a
    // kept list.
    if (texts_.size() >= kMostTexts) texts_.clear();
    return texts_.emplace(text, listedEvents(text)).first->second;
}

}  // namespace quorvel::scripting
