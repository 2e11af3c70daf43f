#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvel::vbs {
class Engine;
}

namespace quorvel::scripting {

// What the scripts answered to the questions the battle asks them at every event (`main`(1),
// main(2) and main(8)), where asking again cannot answer otherwise.
//
// The battle asks every script whether it listens at every event, far more often than a script
// runs. A `main` that the engine shows to answer from its argument alone (Engine::IsSelfContained)
// is asked each question once while its engine's code stays (Engine::CodeStamp): a script
// replaced, reloaded or given new code at run time is asked afresh. Every other `main` is asked
// each time, and an answer that failed is never kept, so that its failure is reported each time.
class MainAnswers {
public:
    // What one engine's self-contained `main` answered.
    struct Kept {
        std::vector<std::pair<int, std::string>> answers;  // by question
        std::optional<std::vector<double>> events;         // main(2) read as events

        const std::string* answer(int n) const {
            for (const auto& [question, text] : answers)
                if (question == n) return &text;
            return nullptr;
        }
    };

    // The answers kept for the engine at `index`, or null when its `main` must be asked each
    // time. What was kept for code the engine no longer holds is dropped here.
    Kept* find(int index, const vbs::Engine& engine);

    // The events a main(2) answer lists: the leading number of each piece between "#"s. Read once
    // per distinct text; the list stays valid until the next call.
    const std::vector<double>& eventsOf(const std::string& text);

private:
    struct Entry {
        std::uint64_t stamp = 0;     // the code the answers belong to; 0: none looked at yet
        std::unique_ptr<Kept> kept;  // null when `main` is not self-contained
    };
    std::vector<Entry> entries_;  // by engine index
    // A script that is asked each time may answer a new text each time: the texts read are
    // forgotten past this many.
    static constexpr std::size_t kMostTexts = 256;
    std::unordered_map<std::string, std::vector<double>> texts_;
};

// The events an answer of main(2) lists, in its order.
std::vector<double> listedEvents(const std::string& text);

}  // namespace quorvel::scripting
