#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/BattleState.h"
#include "opponent/CardPlan.h"
#include "opponent/PlanSize.h"
#include "opponent/ReadTree.h"
#include "opponent/SkillAnswers.h"
#include "opponent/SkillScoring.h"
#include "scripting/ScriptArrays.h"
#include "vbscript/ReadMark.h"
#include "vbscript/SelfContained.h"
#include "vbscript/Variant.h"

namespace quorvel::scripting {
class ScriptSystem;
}
namespace quorvel::vbs {
class Engine;
}

namespace quorvel::opponent {

// The front character's active skills weigh every way of playing: each eligible skill (on, of
// the plan's phase, listening to the computer's question) is run once per pattern with the input
// arrays as the battle would look with that pattern played, and its "EventActiveAIScore" record
// raises the score, has the skill's totals changes weighed, marks cards it needs, or rules the
// pattern out. Nothing of the answers is carried out.
//
// The arrays of the battle cannot change during a decision, so they are built once per decision
// and handed to every run as shared copies; a run that writes into one writes into its own copy.
// Only the arrays a pattern changes (its cards, its sums) are rewritten for each run.
//
// A skill whose "atking" is self-contained and writes into none of its arrays answers the same
// for the same values of what it reads, and cannot tell whether it was asked: its answers are
// kept for the decision by those values, and a pattern (or a look ahead) that shows it the same
// values again takes the kept answer without a run.
//
// Such a skill that walks the cards (its indexes known only as it runs) would be kept by the whole
// hand, which no pattern shows twice. Its answers are kept instead by the cells each of its runs
// read, as the engine reports them: a pattern that shows the same values in those cells takes
// the answer without a run, so the skill runs again only where what it read changes.
//
// A kept answer's totals changes are kept as read while a decision's kept changes fit in
// `changesRoom` bytes. Past that an answer keeps its record alone, and weighing it runs the
// totals again, which answer as they did (a kept skill reaches nothing but arrays it leaves as
// they are): a skill that answers millions of changes costs runs, not memory, and every change
// is weighed all the same.
class ScriptSkillScoring : public SkillScoring {
public:
    static constexpr std::size_t kChangesRoom = std::size_t{128} << 20;
    explicit ScriptSkillScoring(scripting::ScriptSystem& scripts, std::size_t changesRoom = kChangesRoom)
        : scripts_(scripts), changesRoom_(changesRoom) {}
    ~ScriptSkillScoring() override;
    ScriptSkillScoring(const ScriptSkillScoring&) = delete;
    ScriptSkillScoring& operator=(const ScriptSkillScoring&) = delete;

    void startDecision() override;
    void endDecision() override;
    bool asks(const PlanRequest& request) const override;
    void score(CardPlan& plan, const PlanRequest& request) override;
    bool tally(CardPlan& plan, const PlanRequest& request, PlanTally& tally) override;
    // How many times it has run a skill's "atking" (a question or a totals run), for benchmarks
    // and tests: what the kept answers save shows here.
    std::size_t runs() const { return runs_; }
    // The most bytes of totals changes a decision has kept with its answers, for tests: never
    // more than the room it was given.
    std::size_t mostChangesKept() const { return mostChangesKept_; }

private:
    using A = scripting::ScriptArrays;
    // The skills 1..4 of the side's front character asked in plans of this mode, in order.
    int eligible(const PlanRequest& request, std::array<int, 4>& skills) const;
    void takeSnapshot(int side);
    void preparePlan(const CardPlan& plan, const PlanRequest& request);
    // Prepares a plan for its eligible skills.
    void startPlan(const CardPlan& plan, const PlanRequest& request, std::span<const int> skills, bool halves);
    // A skill's phase code, read off its text once for each text.
    double phaseOf(int side, int front, int s) const;
    struct PhaseText {
        bool read = false;
        std::string text;
        double phase = 0;
    };
    mutable battle::SideSlots<battle::CountedFromOne<PhaseText, 4>> phases_;  // [side][front][active skill]
    void installPattern(const PatternView& pattern);
    // Whether skill s listens to the question. A script whose main() is self-contained answers
    // the same every time and cannot tell how often it was asked: its first answer of the
    // decision stands. Any other is asked for every pattern.
    bool listens(int side, int front, int s) {
        const signed char known = triggered_[static_cast<std::size_t>(s)];
        return known == kUnknown ? asksWhetherListening(side, front, s) : known == 1;
    }
    bool asksWhetherListening(int side, int front, int s);
    // Whether the skill's main() is self-contained, worked out again only when its engine's code
    // changed.
    bool mainSelfContained(const vbs::Engine& engine, int side, int front, int s);
    struct MainKind {
        std::uint64_t stamp = 0;  // the engine code it holds for; 0 for none yet
        bool selfContained = false;
    };
    battle::SideSlots<battle::CountedFromOne<MainKind, 4>> mainKinds_;  // [side][front][active skill]
    // What weighing takes of a record at 99: its a and b, and the plan positions it names that a
    // plan can hold (bit p-1 for position p). The same few bytes however long the record was.
    struct Record {
        int a = 0;
        int b = 0;
        std::uint32_t cards = 0;
    };
    static_assert(kMaxPlanSize <= 32, "a record's positions are kept in 32 bits");
    // A skill's two answers for one input: its record at 99 and, once asked, the totals at 45.
    struct Answer {
        bool asked = false;
        bool complete = false;  // nothing left to run for it
        bool totalled = false;  // the totals run has been made
        // What weighing it does, once complete.
        enum class Weight : unsigned char { Nothing, RuleOut, Raise, Totals } weight = Weight::Nothing;
        std::optional<Record> record;  // none: the answer holds no record
        std::vector<TotalsChange> changes;  // the totals as read once
        bool changesLetGo = false;  // kept without them: a weighing reads them off a run again

        bool needsRun() const { return !asked || (record && record->a == 1 && record->b == 2 && !totalled); }
        void noteRuns() {
            complete = !needsRun();
            weight = !record || (record->a != 3 && (record->a != 1 || (record->b != 1 && record->b != 2)))
                         ? Weight::Nothing
                     : record->a == 3 ? Weight::RuleOut
                     : record->b == 1 ? Weight::Raise
                                      : Weight::Totals;
        }
    };
    // Where a value a kept skill reads comes from in a pattern: a card cell (row, column, 0-based)
    // or the pattern's own sum of a kind (column).
    struct Source {
        enum Kind : unsigned char { Card, Sum } kind;
        int row;
        int col;
        std::array<unsigned char, 2> ids{};  // a card cell's value as it lies and turned, by cellId
    };
    // How the current plan's patterns make a skill's key: what all of them show alike, then
    // what each shows.
    struct KeyPlan {
        bool kept = false;  // false: the skill is run for every pattern of this plan
        bool traced = false;  // not kept by a key, but by the cells its runs read
        std::string prefix;
        std::vector<Source> sources;
        bool wholeSums = false;
        // Whether the key fits a PackedKey in this plan: the prefix by its number, then 8 bits per
        // card cell and 16 per sum.
        bool packed = false;
        std::uint32_t prefixId = 0;
        // When the values the skill can be shown are few enough, the answers are found in the
        // prefix's AnswerTable: a pattern's place there moves by a fixed step for each card it
        // turns, so it rides along a walk, or is read off the pattern's turns in two looks, one
        // for each half of them.
        bool direct = false;
        Answer** places = nullptr;
        int placeAtZero = 0;               // the place of the way that turns nothing
        std::array<int, 32> placeByBit{};  // and what turning the card of each counter bit adds
        int lowBits = 0;
        std::vector<int> lowHalf, highHalf;  // by the turns of the low and the high bits

        std::size_t place(std::uint32_t turns) const {
            return static_cast<std::size_t>(lowHalf[turns & ((1U << lowBits) - 1)] + highHalf[turns >> lowBits]);
        }
    };
    // A kept skill's key without the text: equal packed keys make equal keys.
    struct PackedKey {
        unsigned __int128 values = 0;
        std::uint32_t prefix = 0;
        bool operator==(const PackedKey&) const = default;
    };
    // Lays out skill s's key for the current plan (its values the patterns share come from the
    // plan's own data), or marks its answers not kept in it.
    void planKey(int side, int front, int s);
    // Skill s's key for a pattern into key_, read without putting the arrays in place.
    void writeKey(int s, const PatternView& pattern);
    PackedKey packedKey(const KeyPlan& kp, const PatternView& pattern) const;
    // Finds skill s's table for the plan, if its values are few enough; with `halves`, for
    // place() too.
    void planTable(KeyPlan& kp, const CardPlan& plan, bool halves);
    // The kept answer for skill s and a pattern, by the plan's table or by its key.
    Answer& keptAnswer(int s, const PatternView& pattern);
    Answer& answerByKey(int s, const PatternView& pattern);
    Answer& firstAnswer(int s, const CardPlan& plan, std::uint32_t turns, int side, int front);
    // A small number for a card cell's value, the same for equal values through the decision;
    // nothing once there are too many to pack.
    std::optional<unsigned char> cellId(const vbs::Variant& value);
    const FrontStats& frontStats(int side);
    // Runs the skill for what its answer lacks, on the arrays in place.
    void ask(int skill, int side, int front, Answer& answer);
    // The changes the skill answers at the totals event, on the arrays in place.
    std::vector<TotalsChange> totalsRun(int skill, int side, int front);
    // The record of an answer to the question. A skill that walks the cards gives the same few
    // short lists over and over: each is read once. A long answer is read at every run, never
    // kept: the script paid for making it, and keeping it would cost the host as much again.
    // A record its author got wrong is noted for the skill's file the first time it comes.
    std::optional<Record> recordOf(const vbs::Variant& said, int side, int front, int skill);
    struct ReadRecord {
        std::optional<Record> record;
        std::string mistake;  // what its author got wrong, for the note
        int toldTo = 0;       // the skill engine last told of it
    };
    std::unordered_map<std::u16string, ReadRecord> records_;
    // A score with skill s's answer that lacks nothing weighed in; `shown()` gives the pattern the
    // answer is for, should its totals be run again.
    template <typename Shown>
    int weighed(int score, const PlanRequest& request, int s, const Answer& answer, const Shown& shown);
    // Weighs it into pattern i, marking the cards it needs.
    void weigh(CardPlan& plan, const PlanRequest& request, int i, int s, const PatternView& pattern, const Answer& answer);
    // A kept answer's changes: kept with it while the decision has room for them, else let go.
    bool roomFor(std::size_t bytes) const { return changesKept_ + bytes <= changesRoom_; }
    void keepChanges(Answer& answer);
    void countKept(std::size_t bytes);
    void letGoChanges(Answer& answer);
    // The changes of an answer that let them go, as a totals run with the pattern in place answers
    // them again; the last ones let go or read again are at hand without a run.
    const std::vector<TotalsChange>& changesAgain(int s, int side, const Answer& answer, const PatternView& pattern);
    struct Frame;

    scripting::ScriptSystem& scripts_;
    static constexpr signed char kUnknown = -1;
    int snapshotSide_ = 0;  // 0: no snapshot for this decision yet
    std::array<signed char, 5> triggered_{kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};  // by skill
    std::array<vbs::Variant, A::kCount> snapshot_;
    vbs::Variant planStepValues_;  // ZRTAtkingVSS as this plan shows it
    // What it hangs on; the decision's sets of step values by it.
    struct StepKey {
        int cards, distance, mode;
        bool initiative, lookahead;
        bool operator==(const StepKey&) const = default;
    };
    std::vector<std::pair<StepKey, vbs::Variant>> stepValues_;
    // The arrays a pattern changes, kept here so that rewriting them allocates nothing.
    vbs::Variant cards_;
    vbs::Variant sums_;
    // The turns of the pattern whose faces the rows of cards_ show (bit n-1-k for row k), for
    // shownRows_ rows; none yet while that is not the plan's number of cards.
    std::uint32_t shownTurns_ = 0;
    int shownRows_ = 0;
    // Per plan position the card's cells as it lies [0] and turned over [1]: kind, value, kind, value.
    using CardCells = std::array<std::array<vbs::Variant, 4>, 2>;
    // A hand card's cells as read once in a decision, with the texts they were read from, and
    // their cellId()s once asked for (kUnasked; -1: none).
    struct ReadCard {
        HandCard texts;
        CardCells cells;
        std::array<std::array<short, 4>, 2> ids;
    };
    static constexpr short kUnasked = -2;
    std::unordered_map<const HandCard*, ReadCard> readCards_;
    std::vector<ReadCard*> cardCells_;  // by plan position
    // Per skill, for this decision: unknown, or what its "atking" reads (nothing: answers not kept).
    std::array<std::optional<std::optional<std::vector<vbs::ArgumentReads>>>, 5> reads_;
    std::array<KeyPlan, 5> keyPlans_;
    std::unordered_map<std::string, Answer> answers_;
    std::array<std::pair<std::string, Answer*>, 5> lastAnswers_;  // per skill, the last key looked up
    std::string key_;
    // The kept answers again by packed key, an open-addressed table; an empty slot holds no answer.
    std::vector<std::pair<PackedKey, Answer*>> packedAnswers_;
    std::size_t packedCount_ = 0;
    std::unordered_map<std::string, std::uint32_t> prefixIds_;
    std::vector<std::string> cellValues_;  // by cell id
    std::optional<FrontStats> stats_;  // this plan's, read when first needed
    // A kept skill's answers by the values it reads, for one prefix through the decision: each
    // value a digit (a card cell's id, or a sum less its least value here) of a place in `places`.
    struct AnswerTable {
        std::vector<int> lows;    // by digit: a sum's least value (0 for a card cell)
        std::vector<int> ranges;  // by digit: how many values it holds
        std::vector<Answer*> places;  // null: not looked up yet
    };
    std::vector<AnswerTable> answerTables_;  // by prefix id
    std::size_t tableSlots_ = 0;             // in all of them

    // The answers of skills that walk the cards, kept by the cells their runs read of the arrays
    // a pattern makes (tagged as below) for the decision: per skill, by the plan's card count.
    using Tree = ReadTree<Answer>;
    enum : std::uint8_t { kCardsTag = 1, kSumsTag, kStepTag };
    // Whether skill s's answers can be kept by the cells a run reads: every pattern array it is
    // handed it reads only by its elements and bounds.
    static bool traceable(const std::vector<vbs::ArgumentReads>& reads);
    Tree& readTree(int s, int n);
    // The value a pattern puts in a tagged cell, as installPattern writes it.
    vbs::Variant shownCell(Tree::Cell cell, const PatternView& pattern) const;
    // ask() with the pattern's arrays tagged: the cells the runs read, first reads in order, go
    // into firstReads_; false when too many reads came to be noted.
    bool askReading(int s, int side, int front, Answer& answer);
    // Skill s's answer for a pattern: the one kept for what the pattern shows in the cells its runs
    // read, or a run's (then kept where it may be). Good until the next call.
    const Answer& answerByReads(int s, const PatternView& pattern, int side, int front);
    std::array<std::vector<std::unique_ptr<Tree>>, 5> readTrees_;
    std::array<bool, 5> readsDisagree_{};  // a run read what its tree did not expect: keep no more
    std::size_t readNodes_ = 0;            // in all the trees
    vbs::ElementReads elementReads_{512};
    std::vector<Tree::Cell> firstReads_;
    Answer unkept_;  // the last run's answer where it could not be kept
    std::size_t runs_ = 0;
    const std::size_t changesRoom_;
    std::size_t changesKept_ = 0;  // bytes, this decision
    std::size_t mostChangesKept_ = 0;
    std::vector<TotalsChange> again_;
    const Answer* againFor_ = nullptr;

    // The trace of a decision's runs: each skill's answers to each question, told once the
    // decision ends with how many runs gave them (in the order first given). A decision may run a
    // skill thousands of times; most runs give a few answers.
    struct Asked {
        int event;
        int side;
        int skill;
        std::string id;
        std::string answer;
        int runs;
    };
    std::vector<Asked> asked_;
    // The run under way, while tracing: one that fails gives no answer to count, and is told
    // after the others, right before the note of its failure.
    struct Running {
        int event;
        int side;
        int front;
        int skill;
    };
    std::optional<Running> running_;
    template <typename Run>
    auto traced(int event, int side, int front, int skill, Run run);
    void noteAsked(int event, int side, int front, int skill, std::string_view said);
    void traceAsked();
};

}  // namespace quorvel::opponent
