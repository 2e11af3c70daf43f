#include "opponent/ScriptSkillScoring.h"

#include <algorithm>

#include "battle/Battle.h"
#include "characters/LeadingNumber.h"
#include "characters/PersonInfo.h"
#include "battle/PhaseEvent.h"
#include "opponent/CardPlan.h"
#include "opponent/SkillAnswers.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptRuns.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::opponent {

using vbs::Variant;

namespace {

constexpr int kAsk = battle::code(battle::PhaseEvent::AIScoreQuery);
constexpr int kTotals = battle::code(battle::PhaseEvent::TotalsCompute);

Variant whole(int v) { return Variant::integer(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

// The step and role a script reads in ZRTAtkingVSS(12) and (13), from what the plan is for.
std::pair<int, int> stepOf(PlanMode mode) {
    switch (mode) {
    case PlanMode::Attack:
        return {3, 1};
    case PlanMode::Defence:
        return {4, 2};
    case PlanMode::Move:
        return {2, 0};
    }
    return {0, 0};
}

// A fresh array unless `v` still is one of exactly these bounds that no one else holds (a run may
// have kept a copy, resized it or put something else in its place).
std::vector<Variant>& ownArray(Variant& v, std::initializer_list<std::pair<int, int>> bounds) {
    bool fits = v.isArray() && v.rawArray()->bounds.size() == bounds.size();
    for (std::size_t d = 0; fits && d < bounds.size(); ++d) {
        const auto& [lower, upper] = bounds.begin()[d];
        fits = v.rawArray()->bounds[d].lower == lower && v.rawArray()->bounds[d].count == upper - lower + 1;
    }
    if (!fits) v = Variant::newArray(std::vector<std::pair<int, int>>(bounds));
    return v.mutableArray()->items;
}

}  // namespace

int ScriptSkillScoring::eligible(const PlanRequest& request, std::array<int, 4>& skills) const {
    const battle::BattleState& b = scripts_.battle().state();
    const int side = request.side;
    if (side != 1 && side != 2) return 0;
    const int front = b.frontSlot(side);
    if (front < 1 || front > 3) return 0;
    int count = 0;
    for (int s = 1; s <= 4; ++s) {
        if (scripts_.state().skillDisabled[side][front][s] != 0) continue;
        // The skill's phase code (the second piece of its main(4) answer) against the plan's mode;
        // a skill whose lamp is off is asked all the same.
        if (leadingNumber(scripts_.personInfo().at(side, front, 3, s, 8)) != static_cast<int>(request.mode)) continue;
        skills[static_cast<std::size_t>(count++)] = s;
    }
    return count;
}

bool ScriptSkillScoring::asks(const PlanRequest& request) const {
    std::array<int, 4> skills{};
    return eligible(request, skills) > 0;
}

void ScriptSkillScoring::takeSnapshot(int side) {
    // Answers kept by the values a skill read stand for the arrays of this snapshot only.
    reads_.fill(std::nullopt);
    answers_.clear();
    lastAnswers_.fill({});
    scripts_.BuildScriptArrays(side, {}, 1);
    for (int n = 0; n < A::kCount; ++n)
        if (n != A::ZRTVSBuffNum) snapshot_[n] = scripts_.arrays()[static_cast<A::Name>(n)];
    snapshotSide_ = side;
}

void ScriptSkillScoring::preparePlan(const CardPlan& plan, const PlanRequest& request) {
    const battle::BattleState& b = scripts_.battle().state();
    const int n = plan.cardCount();

    planStepValues_ = snapshot_[A::ZRTAtkingVSS];
    auto& vss = planStepValues_.mutableArray()->items;
    vss[0] = whole(1);
    vss[1] = whole(n);
    vss[2] = whole(0);
    vss[6] = whole(request.distance);
    const auto [step, role] = stepOf(request.mode);
    vss[12] = whole(step);
    vss[13] = whole(role);
    vss[16] = whole(b.initiative == request.side ? 1 : 2);
    if (request.lookahead) {
        // The look at the cards kept in hand shows no fight under way.
        for (int k : {5, 7, 8, 14, 15}) vss[static_cast<std::size_t>(k)] = whole(0);
        vss[16] = whole(1);
    }

    shownTurns_.clear();  // the plan's cards are new: every row is written afresh
    cardCells_.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const HandCard& card = *plan.card(k).source;
        auto cells = [](const CardFace& up, const CardFace& down) {
            return std::array<Variant, 4>{whole(scripting::scriptCardKind(up.kind)), Variant::doubleValue(leadingNumber(up.value)),
                                          whole(scripting::scriptCardKind(down.kind)), Variant::doubleValue(leadingNumber(down.value))};
        };
        cardCells_[static_cast<std::size_t>(k)] = {cells(card.up, card.down), cells(card.down, card.up)};
    }
}

void ScriptSkillScoring::installPattern(const CardPlan& plan, int i) {
    scripting::ScriptArrays& arrays = scripts_.arrays();
    // Our copies are handed over shared: a run that writes into one writes into its own copy, so
    // ours still hold what we wrote and only the rows this pattern turns differently change.
    // Dropping the system's hold first lets them be changed in place.
    arrays[A::ZRTPageCardNumVS] = Variant();
    arrays[A::AtkingPagetotVS] = Variant();
    const int n = plan.cardCount();
    const std::size_t rows = static_cast<std::size_t>(n);
    const bool fresh = !cards_.isArray() || cards_.rawArray()->refCount() != 1 || shownTurns_.size() != rows;
    auto& cards = ownArray(cards_, {{1, n}, {1, 6}});
    if (fresh) shownTurns_.assign(rows, -1);
    for (int k = 0; k < n; ++k) {
        const std::size_t r = static_cast<std::size_t>(k);
        const int turned = plan.turned(i, k) ? 1 : 0;
        if (shownTurns_[r] == turned) continue;
        shownTurns_[r] = static_cast<signed char>(turned);
        const auto& cells = cardCells_[r][static_cast<std::size_t>(turned)];
        for (std::size_t col = 0; col < 4; ++col) cards[r + rows * col] = cells[col];
        cards[r + rows * 4] = whole(1);
        cards[r + rows * 5] = whole(1);
    }
    auto& sums = ownArray(sums_, {{1, 2}, {1, 5}});
    const auto& other = snapshot_[A::AtkingPagetotVS].rawArray()->items;
    for (int k = 1; k <= 5; ++k) {
        const std::size_t at = 2 * static_cast<std::size_t>(k - 1);
        sums[at].setWhole(false, std::clamp(plan.kindSum(i, static_cast<CardKind>(k)), -32768, 32767));
        sums[at + 1] = other[at + 1];
    }

    for (int a = 0; a < A::kCount; ++a) {
        const auto name = static_cast<A::Name>(a);
        if (name == A::ZRTVSBuffNum) continue;
        const Variant& ours = name == A::ZRTAtkingVSS       ? planStepValues_
                              : name == A::ZRTPageCardNumVS ? cards_
                              : name == A::AtkingPagetotVS  ? sums_
                                                            : snapshot_[a];
        // Still sharing our array means no run wrote into it.
        Variant& theirs = arrays[name];
        if (!(theirs.isArray() && theirs.rawArray() == ours.rawArray())) theirs = ours;
    }
}

bool ScriptSkillScoring::listens(int side, int front, int s) {
    const std::size_t at = static_cast<std::size_t>(s);
    if (triggered_[at] != kUnknown) return triggered_[at] == 1;
    const std::string& id = scripts_.personInfo().at(side, front, 3, s, cell::kActiveSkillIdLayer);
    const bool yes = scripts_.IsScriptTriggered(s, kAsk, id, side, front);
    const vbs::Engine* engine = scripts_.catalogue().engine(scripting::activeEngineIndex(side, front, s));
    if (!engine || engine->IsSelfContained("main")) triggered_[at] = yes ? 1 : 0;
    return yes;
}

namespace {

// Appends a value as the key of an answer; false for what cannot be told by value (objects).
bool putValue(std::string& key, const Variant& value) {
    const Variant& v = value.deref();
    auto raw = [&key](const auto& x) { key.append(reinterpret_cast<const char*>(&x), sizeof x); };
    raw(v.type());
    switch (v.type()) {
    case vbs::VarType::Empty:
    case vbs::VarType::Null:
        return true;
    case vbs::VarType::Integer:
    case vbs::VarType::Long:
    case vbs::VarType::Error:
    case vbs::VarType::Boolean:
    case vbs::VarType::Byte:
        raw(v.rawInt());
        return true;
    case vbs::VarType::Single:
    case vbs::VarType::Double:
    case vbs::VarType::Date:
        raw(v.rawDouble());
        return true;
    case vbs::VarType::Currency:
        raw(v.rawCurrency());
        return true;
    case vbs::VarType::String:
        raw(v.rawString().size());
        key.append(reinterpret_cast<const char*>(v.rawString().data()), v.rawString().size() * sizeof(char16_t));
        return true;
    case vbs::VarType::Array: {
        const vbs::ArrayData& a = *v.rawArray();
        raw(a.bounds.size());
        for (const vbs::ArrayBound& b : a.bounds) {
            raw(b.lower);
            raw(b.count);
        }
        for (const Variant& item : a.items)
            if (!putValue(key, item)) return false;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

void ScriptSkillScoring::planKey(int side, int front, int s) {
    KeyPlan& kp = keyPlans_[static_cast<std::size_t>(s)];
    kp.kept = false;
    auto& reads = reads_[static_cast<std::size_t>(s)];
    if (!reads) {
        const vbs::Engine* engine = scripts_.catalogue().engine(scripting::activeEngineIndex(side, front, s));
        // A script run through its wine entry point is handed one object, not the arrays.
        reads = engine && !scripts_.catalogue().wineMode() ? engine->ArgumentsRead("atking") : std::nullopt;
    }
    if (!*reads) return;
    const std::vector<vbs::ArgumentReads>& r = **reads;
    const auto names = scripting::ScriptRuns::atkingArguments();
    if (r.size() != names.size() + 1 || !r[0].cells.empty()) return;  // [0]: the event code, always 99

    // Whether a value comes from the plan or from a pattern depends on the array and the cell
    // alone, so every plan lays out a skill's key alike.
    kp.prefix.assign(1, static_cast<char>(s));
    kp.sources.clear();
    kp.wholeCards = kp.wholeSums = false;
    const int n = static_cast<int>(cardCells_.size());
    for (std::size_t p = 1; p < r.size(); ++p) {
        const A::Name name = names[p - 1];
        if (r[p].whole) {
            if (name == A::ZRTPageCardNumVS) kp.wholeCards = true;
            else if (name == A::AtkingPagetotVS) kp.wholeSums = true;
            else if (name == A::ZRTAtkingVSS) {
                if (!putValue(kp.prefix, planStepValues_)) return;
            } else {
                kp.prefix.push_back('=');  // the battle's arrays stay as they are through the decision
            }
        }
        for (const std::vector<int>& cell : r[p].cells) {
            if (name == A::ZRTPageCardNumVS) {
                if (cell.size() != 2 || cell[0] < 1 || cell[0] > n || cell[1] < 1 || cell[1] > 6) return;
                if (cell[1] > 4) kp.prefix.push_back('1');  // always 1
                else kp.sources.push_back({Source::Card, cell[0] - 1, cell[1] - 1});
            } else if (name == A::AtkingPagetotVS && cell.size() == 2 && cell[0] == 1 && cell[1] >= 1 && cell[1] <= 5) {
                kp.sources.push_back({Source::Sum, 0, cell[1]});
            } else {
                const Variant& v = name == A::ZRTAtkingVSS     ? planStepValues_
                                   : name == A::AtkingPagetotVS ? snapshot_[A::AtkingPagetotVS]  // the other side's row
                                                                : snapshot_[name];
                const long at = v.isArray() ? v.rawArray()->offset(cell.data(), cell.size()) : -1;
                if (at < 0 || !putValue(kp.prefix, v.rawArray()->items[static_cast<std::size_t>(at)])) return;
            }
        }
    }
    kp.kept = true;
}

void ScriptSkillScoring::writeKey(int s, const CardPlan& plan, int i) {
    const KeyPlan& kp = keyPlans_[static_cast<std::size_t>(s)];
    key_ = kp.prefix;
    auto card = [&](int row, int col) -> const Variant& {
        return cardCells_[static_cast<std::size_t>(row)][plan.turned(i, row) ? 1 : 0][static_cast<std::size_t>(col)];
    };
    auto sum = [&](int k) { return whole(plan.kindSum(i, static_cast<CardKind>(k))); };
    for (const Source& src : kp.sources) {
        if (src.kind == Source::Card) putValue(key_, card(src.row, src.col));
        else putValue(key_, sum(src.col));
    }
    auto raw = [this](const auto& x) { key_.append(reinterpret_cast<const char*>(&x), sizeof x); };
    if (kp.wholeCards) {
        const int n = plan.cardCount();
        raw(n);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < n; ++row) putValue(key_, card(row, col));
    }
    if (kp.wholeSums)
        for (int k = 1; k <= 5; ++k) putValue(key_, sum(k));
}

bool ScriptSkillScoring::scorePattern(CardPlan& plan, const PlanRequest& request, int i, int skill, int front,
                                      Answer& answer) {
    const int side = request.side;
    bool ran = false;
    if (!answer.asked) {
        answer.record = findScoreRecord(scripts_.runs().RunAtkingScript(skill, kAsk, side, front));
        answer.asked = ran = true;
    }
    const std::optional<ScoreRecord>& record = answer.record;
    if (!record) return ran;
    if (record->a() == 3) {
        plan.setScore(i, -100);
        return ran;
    }
    if (record->a() != 1) return ran;
    const int b = record->b();
    if (b == 1) {
        plan.setScore(i, clampScore(static_cast<double>(plan.score(i)) + 10));
    } else if (b == 2) {
        // The second run sees the arrays as the first left them.
        if (!answer.totals) {
            answer.totals = scripts_.runs().RunAtkingScript(skill, kTotals, side, front);
            ran = true;
        }
        const std::string& totals = *answer.totals;
        const battle::BattleState& st = scripts_.battle().state();
        const PersonInfo& info = scripts_.personInfo();
        const int other = battle::otherSide(side);
        auto stat = [&](int s, const PersonCell& c) {
            const int slot = st.frontSlot(s);
            return slot >= 1 && slot <= 3 ? clampScore(leadingNumber(info.at(s, slot, c.group, c.item, c.layer))) : 0;
        };
        const FrontStats stats{stat(side, cell::persondef), stat(other, cell::persondef), stat(other, cell::personatk)};
        plan.setScore(i, applyTotalsChanges(clampScore(plan.score(i)), totals, request.mode, stats));
    } else {
        return ran;
    }
    for (std::size_t k = 2; k < record->fields.size(); ++k) {
        const int p = record->fields[k];
        if (p >= 1 && p <= plan.cardCount()) plan.markUsed(i, p - 1);
    }
    return ran;
}

void ScriptSkillScoring::score(CardPlan& plan, const PlanRequest& request) {
    std::array<int, 4> skills{};
    const int count = eligible(request, skills);
    if (count == 0) return;
    const int side = request.side;
    const int front = scripts_.battle().state().frontSlot(side);

    // One command frame for the whole scoring, as for an event; popped also when a script fails.
    struct Frame {
        scripting::ScriptSystem& s;
        explicit Frame(scripting::ScriptSystem& system) : s(system) { s.CommandFramePushPop(1); }
        ~Frame() { s.CommandFramePushPop(2); }
    } frame(scripts_);

    if (snapshotSide_ != side) takeSnapshot(side);
    preparePlan(plan, request);
    for (int k = 0; k < count; ++k) planKey(side, front, skills[static_cast<std::size_t>(k)]);
    for (int i = 0; i < plan.patternCount(); ++i) {
        bool installed = false;  // and no run since that may have written into the arrays
        for (int k = 0; k < count; ++k) {
            const int s = skills[static_cast<std::size_t>(k)];
            if (!listens(side, front, s)) continue;
            Answer once;
            Answer* kept = nullptr;
            if (keyPlans_[static_cast<std::size_t>(s)].kept) {
                writeKey(s, plan, i);
                // Patterns next to each other often show a skill the same values.
                auto& [lastKey, lastAnswer] = lastAnswers_[static_cast<std::size_t>(s)];
                if (!lastAnswer || lastKey != key_) {
                    lastKey = key_;
                    lastAnswer = &answers_[key_];
                }
                kept = lastAnswer;
            }
            Answer& answer = kept ? *kept : once;
            // A kept answer needs no arrays: they are put in place only for a run.
            if (!installed && answer.needsRun()) {
                installPattern(plan, i);
                installed = true;
            }
            if (scorePattern(plan, request, i, s, front, answer)) installed = false;
        }
    }
}

}  // namespace quorvel::opponent
