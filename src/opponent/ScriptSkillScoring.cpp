#include "opponent/ScriptSkillScoring.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "characters/LeadingNumber.h"
#include "characters/PersonInfo.h"
#include "opponent/CardPlan.h"
#include "opponent/SkillAnswers.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptRuns.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"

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

// An answer as far as the trace shows it (then cut to its characters): a long text is not
// converted whole. Two code units a character at most, and one more character to mark the cut.
std::string shownAnswer(const Variant& said) {
    constexpr std::size_t kShownUnits = 2 * (scripting::kMaxScriptTextCharacters + 1);
    const Variant& v = said.deref();
    if (!v.isString() || v.rawString().size() <= kShownUnits) return said.toUtf8();
    return Variant::string(v.rawString().substr(0, kShownUnits)).toUtf8();
}

}  // namespace

int ScriptSkillScoring::eligible(const PlanRequest& request, std::array<int, 4>& skills) const {
    const battle::BattleState& b = scripts_.battleState();
    const int side = request.side;
    if (side != 1 && side != 2) return 0;
    const int front = b.frontSlot(side);
    if (front < 1 || front > 3) return 0;
    int count = 0;
    for (int s = 1; s <= 4; ++s) {
        if (scripts_.state().skillDisabled[side][front][s] != 0) continue;
        // The skill's phase code (the second piece of its main(4) answer) against the plan's mode;
        // a skill whose lamp is off is asked all the same.
        if (phaseOf(side, front, s) != static_cast<int>(request.mode)) continue;
        skills[static_cast<std::size_t>(count++)] = s;
    }
    return count;
}

double ScriptSkillScoring::phaseOf(int side, int front, int s) const {
    const std::string& text = scripts_.personInfo().at(side, front, cell::kSkillGroup, s, 8);
    PhaseText& known = phases_[side][front][s];
    if (!known.read || known.text != text) known = {true, text, leadingNumber(text)};
    return known.phase;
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
    packedAnswers_.assign(64, {});
    packedCount_ = 0;
    prefixIds_.clear();
    answerTables_.clear();
    tableSlots_ = 0;
    stepValues_.clear();
    cellValues_.clear();
    readCards_.clear();
    for (auto& trees : readTrees_)
        for (auto& tree : trees)
            if (tree) tree->clear();
    readNodes_ = 0;
    readsDisagree_.fill(false);
    changesKept_ = 0;
    again_ = {};
    againFor_ = nullptr;
    sums_ = Variant();  // its other side's row is this snapshot's
    scripts_.BuildScriptArrays(side, {}, 1);
    for (int n = 0; n < A::kCount; ++n)
        if (n != A::ZRTVSBuffNum) snapshot_[n] = scripts_.arrays()[static_cast<A::Name>(n)];
    snapshotSide_ = side;
}

void ScriptSkillScoring::preparePlan(const CardPlan& plan, const PlanRequest& request) {
    const battle::BattleState& b = scripts_.battleState();
    const int n = plan.cardCount();

    // The step values hang on these alone; the plans of a decision show few sets of them.
    const StepKey key{n, request.distance, static_cast<int>(request.mode), b.initiative == request.side, request.lookahead};
    const auto known = std::find_if(stepValues_.begin(), stepValues_.end(), [&](const auto& e) { return e.first == key; });
    if (known != stepValues_.end()) {
        planStepValues_ = known->second;
    } else {
        planStepValues_ = snapshot_[A::ZRTAtkingVSS];
        auto& vss = planStepValues_.mutableArray()->items;
        vss[0] = whole(1);
        vss[1] = whole(n);
        vss[2] = whole(0);
        vss[6] = whole(request.distance);
        const auto [step, role] = stepOf(request.mode);
        vss[12] = whole(step);
        vss[13] = whole(role);
        vss[16] = whole(key.initiative ? 1 : 2);
        if (request.lookahead) {
            // The look at the cards kept in hand shows no fight under way.
            for (int k : {5, 7, 8, 14, 15}) vss[static_cast<std::size_t>(k)] = whole(0);
            vss[16] = whole(1);
        }
        stepValues_.emplace_back(key, planStepValues_);  // shared: a run that writes into it writes into its own copy
    }

    shownRows_ = 0;  // the plan's cards are new: every row is written afresh
    cardCells_.resize(static_cast<std::size_t>(n));
    auto sameTexts = [](const HandCard& a, const HandCard& b) {
        return a.up.kind == b.up.kind && a.up.value == b.up.value && a.down.kind == b.down.kind && a.down.value == b.down.value;
    };
    for (int k = 0; k < n; ++k) {
        const HandCard& card = *plan.card(k).source;
        ReadCard& read = readCards_[&card];
        if (!sameTexts(read.texts, card) || read.cells[0][0].isEmpty()) {
            auto cellsOf = [](const CardFace& up, const CardFace& down) {
                return std::array<Variant, 4>{whole(scripting::scriptCardKind(up.kind)), Variant::doubleValue(leadingNumber(up.value)),
                                              whole(scripting::scriptCardKind(down.kind)), Variant::doubleValue(leadingNumber(down.value))};
            };
            read.texts = card;
            read.cells = {cellsOf(card.up, card.down), cellsOf(card.down, card.up)};
            for (auto& side : read.ids) side.fill(kUnasked);
        }
        cardCells_[static_cast<std::size_t>(k)] = &read;
    }
}

void ScriptSkillScoring::installPattern(const PatternView& pattern) {
    scripting::ScriptArrays& arrays = scripts_.arrays();
    // Our copies are handed over shared: a run that writes into one writes into its own copy, so
    // ours still hold what we wrote and only the rows this pattern turns differently change.
    // Dropping the system's hold first lets them be changed in place.
    arrays[A::ZRTPageCardNumVS] = Variant();
    arrays[A::AtkingPagetotVS] = Variant();
    const int n = pattern.n;
    const std::size_t rows = static_cast<std::size_t>(n);
    const bool fresh = !cards_.isArray() || cards_.rawArray()->refCount() != 1 || shownRows_ != n;
    auto& cards = ownArray(cards_, {{1, n}, {1, 6}});
    // Only the rows whose card shows the other face than before are written again.
    const std::uint32_t all = n >= 32 ? ~0U : (1U << n) - 1;
    for (std::uint32_t changed = fresh ? all : (pattern.turns ^ shownTurns_) & all; changed != 0; changed &= changed - 1) {
        const int bit = std::countr_zero(changed);
        const std::size_t r = static_cast<std::size_t>(n - 1 - bit);
        const auto& cells = cardCells_[r]->cells[(pattern.turns >> bit) & 1U];
        for (std::size_t col = 0; col < 4; ++col) cards[r + rows * col] = cells[col];
        cards[r + rows * 4] = whole(1);
        cards[r + rows * 5] = whole(1);
    }
    shownTurns_ = pattern.turns;
    shownRows_ = n;
    // The other side's row stays as written until the array is made afresh.
    const bool freshSums = !sums_.isArray() || sums_.rawArray()->refCount() != 1;
    auto& sums = ownArray(sums_, {{1, 2}, {1, 5}});
    const auto& other = snapshot_[A::AtkingPagetotVS].rawArray()->items;
    for (int k = 1; k <= 5; ++k) {
        const std::size_t at = 2 * static_cast<std::size_t>(k - 1);
        sums[at].setWhole(false, std::clamp(pattern.kindSum(static_cast<CardKind>(k)), -32768, 32767));
        if (freshSums) sums[at + 1] = other[at + 1];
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

bool ScriptSkillScoring::asksWhetherListening(int side, int front, int s) {
    const std::size_t at = static_cast<std::size_t>(s);
    const std::string& id = scripts_.personInfo().at(side, front, cell::kSkillGroup, s, cell::kActiveSkillIdLayer);
    const scripting::ScriptId skill = scripting::ScriptId::active(side, front, s);
    const bool yes = scripts_.IsScriptTriggered(skill, kAsk, id);
    // Its main(1) and main(2).
    scripts_.decisionRan(skill, kAsk, 2);
    const vbs::Engine* engine = scripts_.catalogue().engine(scripting::activeEngineIndex(side, front, s));
    if (!engine || mainSelfContained(*engine, side, front, s)) triggered_[at] = yes ? 1 : 0;
    return yes;
}

bool ScriptSkillScoring::mainSelfContained(const vbs::Engine& engine, int side, int front, int s) {
    if (side < 1 || side > 2 || front < 1 || front > 3 || s < 1 || s > 4) return engine.IsSelfContained("main");
    MainKind& kind = mainKinds_[side][front][s];
    const std::uint64_t stamp = engine.CodeStamp();
    if (kind.stamp != stamp) kind = {stamp, engine.IsSelfContained("main")};
    return kind.selfContained;
}

namespace {

// Texts longer than this in the arrays are the host's kept texts, shared with the snapshot.
constexpr std::size_t kTextKeptByPlace = 4096;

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
    case vbs::VarType::String: {
        const std::u16string& text = v.rawString();
        raw(text.size());
        // A long text (a skill's kept record, up to megabytes) is told by where it lies: the keys
        // stand for one snapshot, whose arrays hold each such text alive and unchanged, and every
        // plan would otherwise copy and hash all of it.
        if (text.size() > kTextKeptByPlace) raw(text.data());
        else key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
        return true;
    }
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
    kp.traced = false;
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
    kp.wholeSums = false;
    const int n = static_cast<int>(cardCells_.size());
    for (std::size_t p = 1; p < r.size(); ++p) {
        const A::Name name = names[p - 1];
        if (r[p].whole) {
            // Its key would be the whole hand, which the patterns of a plan never show twice (the
            // plan keeps one pattern of each set of faces) and other plans seldom do: keeping its
            // answers would only fill memory, by the million in a look ahead over a large hand.
            // They are kept by the cells each run reads instead, where the engine can tell.
            if (name == A::ZRTPageCardNumVS) {
                kp.traced = traceable(r) && !readsDisagree_[static_cast<std::size_t>(s)];
                return;
            }
            if (name == A::AtkingPagetotVS) kp.wholeSums = true;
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

    int bits = kp.wholeSums ? 5 * 16 : 0;
    kp.packed = true;
    for (Source& src : kp.sources) {
        bits += src.kind == Source::Card ? 8 : 16;
        if (src.kind != Source::Card) continue;
        ReadCard& card = *cardCells_[static_cast<std::size_t>(src.row)];
        for (std::size_t turned = 0; turned < 2 && kp.packed; ++turned) {
            short& id = card.ids[turned][static_cast<std::size_t>(src.col)];
            if (id == kUnasked) id = cellId(card.cells[turned][static_cast<std::size_t>(src.col)]).value_or(-1);
            kp.packed = id >= 0;
            src.ids[turned] = static_cast<unsigned char>(std::max<short>(id, 0));
        }
    }
    kp.packed = kp.packed && bits <= 128;
    if (kp.packed) kp.prefixId = prefixIds_.try_emplace(kp.prefix, static_cast<std::uint32_t>(prefixIds_.size())).first->second;
}

std::optional<unsigned char> ScriptSkillScoring::cellId(const Variant& value) {
    std::string text;
    if (!putValue(text, value)) return std::nullopt;
    const auto known = std::find(cellValues_.begin(), cellValues_.end(), text);
    if (known != cellValues_.end()) return static_cast<unsigned char>(known - cellValues_.begin());
    if (cellValues_.size() > 255) return std::nullopt;
    cellValues_.push_back(std::move(text));
    return static_cast<unsigned char>(cellValues_.size() - 1);
}

ScriptSkillScoring::PackedKey ScriptSkillScoring::packedKey(const KeyPlan& kp, const PatternView& pattern) const {
    PackedKey key{0, kp.prefixId};
    int shift = 0;
    auto put = [&](unsigned value, int bits) {
        key.values |= static_cast<unsigned __int128>(value) << shift;
        shift += bits;
    };
    auto sum = [&](int k) { return static_cast<std::uint16_t>(std::clamp(pattern.kindSum(static_cast<CardKind>(k)), -32768, 32767)); };
    for (const Source& src : kp.sources) {
        if (src.kind == Source::Card) put(src.ids[pattern.turned(src.row) ? 1 : 0], 8);
        else put(sum(src.col), 16);
    }
    if (kp.wholeSums)
        for (int k = 1; k <= 5; ++k) put(sum(k), 16);
    return key;
}

void ScriptSkillScoring::planTable(KeyPlan& kp, const CardPlan& plan, bool halves) {
    constexpr std::size_t kMostSlots = std::size_t{1} << 15;
    constexpr std::size_t kMostSlotsInAll = std::size_t{1} << 20;  // a decision's tables, 8 MB
    constexpr std::size_t kMostDigits = 16;  // a packed key holds at most 16 card cells
    kp.direct = false;
    if (!kp.packed) return;
    // The digits in key order: a card cell (row) or a sum of a kind (row -1).
    struct Digit {
        int row;
        int kind;  // of a sum; for a card cell its ids as it lies and turned
        std::array<unsigned char, 2> ids;
    };
    std::array<Digit, kMostDigits> digits{};
    std::size_t d = 0;
    for (const Source& src : kp.sources) {
        if (d == kMostDigits) return;
        digits[d++] = src.kind == Source::Card ? Digit{src.row, 0, src.ids} : Digit{-1, src.col, {}};
    }
    for (int k = 1; kp.wholeSums && k <= kCountedKinds; ++k) {
        if (d == kMostDigits) return;
        digits[d++] = {-1, k, {}};
    }
    const int n = plan.cardCount();
    auto valueOf = [&](int c, int f, int k) {
        const PlanFace& face = plan.card(c).face[static_cast<std::size_t>(f)];
        return face.kind == static_cast<CardKind>(k) ? face.value : 0;
    };
    // The least and greatest value of each digit in this plan's patterns.
    std::array<int, kMostDigits> least{}, most{};
    for (std::size_t j = 0; j < d; ++j) {
        const Digit& g = digits[j];
        if (g.row >= 0) {
            least[j] = std::min(g.ids[0], g.ids[1]);
            most[j] = std::max(g.ids[0], g.ids[1]);
            continue;
        }
        for (int c = 0; c < n; ++c) {
            least[j] += std::min(valueOf(c, 0, g.kind), valueOf(c, 1, g.kind));
            most[j] += std::max(valueOf(c, 0, g.kind), valueOf(c, 1, g.kind));
        }
    }

    if (answerTables_.size() <= kp.prefixId) answerTables_.resize(kp.prefixId + 1);
    AnswerTable& table = answerTables_[kp.prefixId];
    // A table not laid out yet has no place, not even the single one of a skill that reads nothing
    // of the pattern (no digits).
    bool fits = table.ranges.size() == d && !table.places.empty();
    for (std::size_t j = 0; j < d && fits; ++j)
        fits = least[j] >= table.lows[j] && most[j] < table.lows[j] + table.ranges[j];
    if (!fits) {
        // Laid out again to hold what it held and this plan; the answers are found again by key.
        const bool grow = table.ranges.size() == d;
        std::vector<int> lows(d), ranges(d);
        std::size_t places = 1;
        for (std::size_t j = 0; j < d; ++j) {
            int low = digits[j].row >= 0 ? 0 : least[j];
            int high = most[j];
            if (grow) {
                low = std::min(low, table.lows[j]);
                high = std::max(high, table.lows[j] + table.ranges[j] - 1);
            }
            // Card cells' ids are handed out as new values come: room for some more.
            if (digits[j].row >= 0) high = std::max(high, 7);
            lows[j] = low;
            ranges[j] = high - low + 1;
            places *= static_cast<std::size_t>(ranges[j]);
            if (places > kMostSlots) return;
        }
        if (tableSlots_ - table.places.size() + places > kMostSlotsInAll) return;
        tableSlots_ += places - table.places.size();
        table.lows = std::move(lows);
        table.ranges = std::move(ranges);
        table.places.assign(places, nullptr);
    }

    // The place of the pattern that turns nothing, and the step each card's turn adds; the last
    // digit counts ones.
    int base = 0;
    std::array<int, 32> step{};  // by bit
    int stride = 1;
    for (std::size_t j = d; j-- > 0;) {
        const Digit& g = digits[j];
        if (g.row >= 0) {
            base += stride * g.ids[0];
            step[static_cast<std::size_t>(n - 1 - g.row)] += stride * (g.ids[1] - g.ids[0]);
        } else {
            base -= stride * table.lows[j];
            for (int c = 0; c < n; ++c) {
                base += stride * valueOf(c, 0, g.kind);
                step[static_cast<std::size_t>(n - 1 - c)] += stride * (valueOf(c, 1, g.kind) - valueOf(c, 0, g.kind));
            }
        }
        stride *= table.ranges[j];
    }
    kp.placeAtZero = base;
    kp.placeByBit = step;
    kp.places = table.places.data();
    kp.direct = true;
    if (!halves) return;
    kp.lowBits = (n + 1) / 2;
    auto fill = [&](std::vector<int>& half, int bits, int firstBit, int start) {
        half.resize(std::size_t{1} << bits);
        half[0] = start;
        for (std::size_t x = 1; x < half.size(); ++x)
            half[x] = half[x & (x - 1)] + step[static_cast<std::size_t>(firstBit + std::countr_zero(x))];
    };
    fill(kp.lowHalf, kp.lowBits, 0, base);
    fill(kp.highHalf, n - kp.lowBits, kp.lowBits, 0);
}

ScriptSkillScoring::Answer& ScriptSkillScoring::answerByKey(int s, const PatternView& pattern) {
    const KeyPlan& kp = keyPlans_[static_cast<std::size_t>(s)];
    if (!kp.packed) {
        writeKey(s, pattern);
        // Patterns next to each other often show a skill the same values.
        auto& [lastKey, lastAnswer] = lastAnswers_[static_cast<std::size_t>(s)];
        if (!lastAnswer || lastKey != key_) {
            lastKey = key_;
            lastAnswer = &answers_[key_];
        }
        return *lastAnswer;
    }
    const PackedKey key = packedKey(kp, pattern);
    auto slotOf = [this](const PackedKey& k) {
        std::uint64_t h = static_cast<std::uint64_t>(k.values) ^ (static_cast<std::uint64_t>(k.values >> 64) * 0x9e3779b97f4a7c15ULL) ^
                          (static_cast<std::uint64_t>(k.prefix) * 0xbf58476d1ce4e5b9ULL);
        h ^= h >> 29;
        h *= 0x94d049bb133111ebULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & (packedAnswers_.size() - 1);
    };
    std::size_t slot = slotOf(key);
    for (; packedAnswers_[slot].second; slot = (slot + 1) & (packedAnswers_.size() - 1))
        if (packedAnswers_[slot].first == key) return *packedAnswers_[slot].second;

    // First seen in this form: the answer is the one kept by the key's text.
    writeKey(s, pattern);
    Answer* answer = &answers_[key_];
    if (2 * (packedCount_ + 1) > packedAnswers_.size()) {
        std::vector<std::pair<PackedKey, Answer*>> old(packedAnswers_.size() * 2);
        old.swap(packedAnswers_);
        for (const auto& entry : old) {
            if (!entry.second) continue;
            std::size_t at = slotOf(entry.first);
            while (packedAnswers_[at].second) at = (at + 1) & (packedAnswers_.size() - 1);
            packedAnswers_[at] = entry;
        }
        slot = slotOf(key);
        while (packedAnswers_[slot].second) slot = (slot + 1) & (packedAnswers_.size() - 1);
    }
    packedAnswers_[slot] = {key, answer};
    ++packedCount_;
    return *answer;
}

const FrontStats& ScriptSkillScoring::frontStats(int side) {
    if (!stats_) {
        const battle::BattleState& st = scripts_.battleState();
        const PersonInfo& info = scripts_.personInfo();
        const int other = battle::otherSide(side);
        auto stat = [&](int s, const PersonCell& c) {
            const int slot = st.frontSlot(s);
            return slot >= 1 && slot <= 3 ? clampScore(leadingNumber(info.at(s, slot, c.group, c.item, c.layer))) : 0;
        };
        stats_ = FrontStats{stat(side, cell::persondef), stat(other, cell::persondef), stat(other, cell::personatk)};
    }
    return *stats_;
}

void ScriptSkillScoring::writeKey(int s, const PatternView& pattern) {
    const KeyPlan& kp = keyPlans_[static_cast<std::size_t>(s)];
    key_ = kp.prefix;
    auto card = [&](int row, int col) -> const Variant& {
        return cardCells_[static_cast<std::size_t>(row)]->cells[pattern.turned(row) ? 1 : 0][static_cast<std::size_t>(col)];
    };
    auto sum = [&](int k) { return whole(pattern.kindSum(static_cast<CardKind>(k))); };
    for (const Source& src : kp.sources) {
        if (src.kind == Source::Card) putValue(key_, card(src.row, src.col));
        else putValue(key_, sum(src.col));
    }
    if (kp.wholeSums)
        for (int k = 1; k <= 5; ++k) putValue(key_, sum(k));
}

template <typename Run>
auto ScriptSkillScoring::traced(int event, int side, int front, int skill, Run run) {
    if (!scripts_.tracing()) return run();
    // Held already when an answer was noted; a failure's note writes what is held first.
    if (asked_.empty()) scripts_.holdTrace([this] { traceAsked(); });
    running_ = Running{event, side, front, skill};
    struct Done {
        std::optional<Running>& running;
        ~Done() { running.reset(); }
    } done{running_};
    return run();
}

void ScriptSkillScoring::ask(int skill, int side, int front, Answer& answer) {
    if (!answer.asked) {
        ++runs_;
        const Variant said =
            traced(kAsk, side, front, skill, [&] {
                return scripts_.runs().RunAtkingAnswer(scripting::ScriptId::active(side, front, skill), {kAsk});
            });
        if (scripts_.tracing()) noteAsked(kAsk, side, front, skill, shownAnswer(said));
        scripts_.decisionRan(scripting::ScriptId::active(side, front, skill), kAsk);
        answer.record = recordOf(said, side, front, skill);
        answer.asked = true;
    }
    if (answer.needsRun()) {
        // The second run sees the arrays as the first left them.
        answer.changes = totalsRun(skill, side, front);
        answer.totalled = true;
    }
    answer.noteRuns();
}

std::vector<TotalsChange> ScriptSkillScoring::totalsRun(int skill, int side, int front) {
    ++runs_;
    const std::string totals = traced(kTotals, side, front, skill, [&] {
        return scripts_.runs().RunAtkingScript(scripting::ScriptId::active(side, front, skill), {kTotals});
    });
    if (scripts_.tracing()) noteAsked(kTotals, side, front, skill, totals);
    scripts_.decisionRan(scripting::ScriptId::active(side, front, skill), kTotals);
    return readTotalsChanges(totals);
}

ScriptSkillScoring::~ScriptSkillScoring() { scripts_.holdTrace({}); }

void ScriptSkillScoring::startDecision() {
    snapshotSide_ = 0;
    triggered_.fill(kUnknown);
    asked_.clear();
    // What the decision asks of the skills is bounded as a whole, as a chain is.
    scripts_.startDecision();
}

void ScriptSkillScoring::endDecision() {
    scripts_.endDecision();
    scripts_.writeHeldTrace();
    // The next decision takes a snapshot of its own. Holding this one would share the system's
    // arrays, and its next build would copy them whole instead of patching them.
    snapshot_.fill(Variant());
    snapshotSide_ = 0;
}

void ScriptSkillScoring::noteAsked(int event, int side, int front, int skill, std::string_view said) {
    // Shown cut as the trace cuts a command's fields; answers alike as far as that are counted
    // together, and a decision's summary holds no whole answer.
    std::string answer = scripting::cutText(said, scripting::kMaxScriptTextCharacters);
    for (Asked& a : asked_)
        if (a.event == event && a.side == side && a.skill == skill && a.answer == answer) {
            ++a.runs;
            return;
        }
    // Held until the decision ends, or until a line comes first (a script's failure).
    if (asked_.empty()) scripts_.holdTrace([this] { traceAsked(); });
    asked_.push_back({event, side, skill, scripts_.personInfo().at(side, front, cell::kSkillGroup, skill, cell::kActiveSkillIdLayer),
                      std::move(answer), 1});
}

void ScriptSkillScoring::traceAsked() {
    const std::vector<Asked> asked = std::exchange(asked_, {});
    const auto question = [](int event, int side, const std::string& id) {
        return "computer's question " + std::to_string(event) + " side " + std::to_string(side) + " active " + id +
               ": ";
    };
    for (const Asked& a : asked)
        scripts_.trace(question(a.event, a.side, a.id) + std::to_string(a.runs) + (a.runs == 1 ? " run" : " runs") +
                       " answered \"" + a.answer + "\"");
    // Only a run's failure writes a line while a run is under way.
    if (const auto r = std::exchange(running_, std::nullopt))
        scripts_.trace(question(r->event, r->side,
                                scripts_.personInfo().at(r->side, r->front, cell::kSkillGroup, r->skill, cell::kActiveSkillIdLayer)) +
                       "the last run failed");
}

std::optional<ScriptSkillScoring::Record> ScriptSkillScoring::recordOf(const Variant& said, int side, int front,
                                                                      int skill) {
    // At most 4,096 answers of up to 1,024 code units are kept, 8 MB of text; others are read again.
    constexpr std::size_t kMostRecords = 4096;
    constexpr std::size_t kLongestKept = 1024;
    const std::u16string& text = said.deref().rawString();
    const bool keep = text.size() <= kLongestKept;
    const scripting::ScriptId script = scripting::ScriptId::active(side, front, skill);
    if (keep)
        if (const auto known = records_.find(text); known != records_.end()) {
            ReadRecord& read = known->second;
            if (!read.mistake.empty() && read.toldTo != script.engine()) [[unlikely]] {
                read.toldTo = script.engine();
                scripts_.noteScoreRecord(script, said.toUtf8(), read.mistake);
            }
            return read.record;
        }
    ReadRecord read;
    // Without the command's name there is no record: a long answer is not converted to find none.
    const bool named = std::u16string_view(text).find(u"EventActiveAIScore") != std::u16string_view::npos;
    if (named) {
        const std::string answer = said.toUtf8();
        if (const auto found = findScoreRecord(answer)) {
            read.record = Record{found->a(), found->b(), 0};
            for (std::size_t k = 2; k < found->fields.size(); ++k)
                if (const int p = found->fields[k]; p >= 1 && p <= kMaxPlanSize) read.record->cards |= 1U << (p - 1);
        }
        read.mistake = scoreRecordMistake(answer);
        if (!read.mistake.empty()) {
            read.toldTo = script.engine();
            scripts_.noteScoreRecord(script, answer, read.mistake);
        }
    }
    if (!keep) return read.record;
    if (records_.size() >= kMostRecords) records_.clear();
    return records_.emplace(text, std::move(read)).first->second.record;
}

template <typename Shown>
inline int ScriptSkillScoring::weighed(int score, const PlanRequest& request, int s, const Answer& answer,
                                       const Shown& shown) {
    using Weight = Answer::Weight;
    switch (answer.weight) {
    case Weight::Nothing:
        return score;
    case Weight::RuleOut:
        return -100;
    case Weight::Raise:
        return std::clamp(score + 10, -32768, 32767);
    case Weight::Totals:
        return applyTotalsChanges(clampScore(score),
                                  answer.changesLetGo ? changesAgain(s, request.side, answer, shown()) : answer.changes,
                                  request.mode, frontStats(request.side));
    }
    return score;
}

void ScriptSkillScoring::keepChanges(Answer& answer) {
    if (answer.changes.empty()) return;
    // What the vector holds, not only what it uses, counts against the room.
    answer.changes.shrink_to_fit();
    const std::size_t bytes = answer.changes.capacity() * sizeof(TotalsChange);
    if (!roomFor(bytes)) return letGoChanges(answer);
    countKept(bytes);
}

void ScriptSkillScoring::countKept(std::size_t bytes) {
    changesKept_ += bytes;
    mostChangesKept_ = std::max(mostChangesKept_, changesKept_);
}

void ScriptSkillScoring::letGoChanges(Answer& answer) {
    again_ = std::exchange(answer.changes, {});
    answer.changesLetGo = true;
    againFor_ = &answer;
}

const std::vector<TotalsChange>& ScriptSkillScoring::changesAgain(int s, int side, const Answer& answer,
                                                                  const PatternView& pattern) {
    if (againFor_ == &answer) return again_;
    // The skill's runs change none of its arrays, so the question's run left them as the pattern
    // puts them, and the totals' run answers as it did.
    installPattern(pattern);
    again_ = totalsRun(s, side, scripts_.battleState().frontSlot(side));
    againFor_ = &answer;
    return again_;
}

void ScriptSkillScoring::weigh(CardPlan& plan, const PlanRequest& request, int i, int s, const PatternView& pattern,
                               const Answer& answer) {
    plan.setScore(i, weighed(plan.score(i), request, s, answer, [&] { return pattern; }));
    if (answer.weight != Answer::Weight::Raise && answer.weight != Answer::Weight::Totals) return;
    for (std::uint32_t cards = answer.record->cards; cards != 0; cards &= cards - 1) {
        const int p = std::countr_zero(cards) + 1;
        if (p <= plan.cardCount()) plan.markUsed(i, p - 1);
    }
}

inline ScriptSkillScoring::Answer& ScriptSkillScoring::keptAnswer(int s, const PatternView& pattern) {
    KeyPlan& kp = keyPlans_[static_cast<std::size_t>(s)];
    if (!kp.direct) return answerByKey(s, pattern);
    Answer*& slot = kp.places[kp.place(pattern.turns)];
    if (!slot) slot = &answerByKey(s, pattern);
    return *slot;
}

// What score() and tally() do before the patterns, for the plan's eligible skills.
void ScriptSkillScoring::startPlan(const CardPlan& plan, const PlanRequest& request, std::span<const int> skills, bool halves) {
    const int side = request.side;
    const int front = scripts_.battleState().frontSlot(side);
    if (snapshotSide_ != side) takeSnapshot(side);
    preparePlan(plan, request);
    stats_.reset();
    for (const int s : skills) {
        planKey(side, front, s);
        if (keyPlans_[static_cast<std::size_t>(s)].kept) planTable(keyPlans_[static_cast<std::size_t>(s)], plan, halves);
    }
}

// One command frame for the whole scoring, as for an event; popped also when a script fails.
struct ScriptSkillScoring::Frame {
    scripting::ScriptSystem& s;
    explicit Frame(scripting::ScriptSystem& system) : s(system) {
        s.openFrame();
        s.setWeighing(true);
    }
    ~Frame() {
        s.setWeighing(false);
        s.closeFrame();
    }
};

void ScriptSkillScoring::score(CardPlan& plan, const PlanRequest& request) {
    Frame frame(scripts_);
    std::array<int, 4> skills{};
    const int count = eligible(request, skills);
    if (count == 0) return;
    startPlan(plan, request, std::span<const int>(skills).first(static_cast<std::size_t>(count)), true);
    const int side = request.side;
    const int front = scripts_.battleState().frontSlot(side);
    for (int i = 0; i < plan.patternCount(); ++i) {
        const PatternView pattern = plan.pattern(i);
        for (int k = 0; k < count; ++k) {
            const int s = skills[static_cast<std::size_t>(k)];
            if (!listens(side, front, s)) continue;
            // Every ask here runs the script, and a run may write into the arrays: the pattern is
            // put in place before each.
            auto askAndWeigh = [&](Answer& answer) {
                installPattern(pattern);
                ask(s, side, front, answer);
                weigh(plan, request, i, s, pattern, answer);
            };
            if (keyPlans_[static_cast<std::size_t>(s)].kept) {
                Answer& answer = keptAnswer(s, pattern);
                // A kept answer needs no arrays: they are put in place only for a run.
                if (!answer.complete) {
                    askAndWeigh(answer);
                    keepChanges(answer);
                } else if (answer.weight != Answer::Weight::Nothing) {
                    weigh(plan, request, i, s, pattern, answer);
                }
            } else if (keyPlans_[static_cast<std::size_t>(s)].traced) {
                weigh(plan, request, i, s, pattern, answerByReads(s, pattern, side, front));
            } else {
                Answer once;
                askAndWeigh(once);
            }
        }
    }
}

// A table place's answer the first time a plan of the decision shows it: the place keeps it,
// once it lacks nothing. An answer that lacks something always takes a run, which may write into
// the arrays: they are put in place for each.
ScriptSkillScoring::Answer& ScriptSkillScoring::firstAnswer(int s, const CardPlan& plan, std::uint32_t turns, int side,
                                                            int front) {
    const KindSums sums = plan.sumsOf(turns);
    const PatternView pattern{turns, &sums, plan.cardCount()};
    Answer& answer = answerByKey(s, pattern);
    if (!answer.complete) {
        installPattern(pattern);
        ask(s, side, front, answer);
        keepChanges(answer);
    }
    return answer;
}

bool ScriptSkillScoring::tally(CardPlan& plan, const PlanRequest& request, PlanTally& tally) {
    std::array<int, 4> skills{};
    const int count = eligible(request, skills);
    if (count == 0) {
        PlanTally found;
        plan.walk(request).forEachScore<0>([&](std::uint32_t, int score, const auto&) { found.add(score); });
        tally = found;
        return true;
    }
    // Every skill must be known to listen or not for the whole plan, and each that listens must
    // have its answers kept in a table, or by the cells its runs read: then a pattern costs a few
    // looks, and a run only where a pattern shows a skill values it has not answered yet.
    for (int k = 0; k < count; ++k)
        if (triggered_[static_cast<std::size_t>(skills[static_cast<std::size_t>(k)])] == kUnknown) return false;
    Frame frame(scripts_);
    startPlan(plan, request, std::span<const int>(skills).first(static_cast<std::size_t>(count)), false);
    std::array<int, 4> asked{};
    int listening = 0;
    // Every listening skill in order, the ones kept by reads as -s; weighing goes in this order.
    std::array<int, 4> order{};
    int ordered = 0;
    for (int k = 0; k < count; ++k) {
        const int s = skills[static_cast<std::size_t>(k)];
        if (triggered_[static_cast<std::size_t>(s)] != 1) continue;
        const KeyPlan& kp = keyPlans_[static_cast<std::size_t>(s)];
        if (kp.traced) {
            order[static_cast<std::size_t>(ordered++)] = -s;
            continue;
        }
        if (!kp.kept || !kp.direct) return false;
        order[static_cast<std::size_t>(ordered++)] = listening;
        asked[static_cast<std::size_t>(listening++)] = s;
    }
    const bool byReads = ordered > listening;
    const int side = request.side;
    const int front = scripts_.battleState().frontSlot(side);
    CardPlan::Walk w = plan.walk(request);
    // Each listening skill's place in its table rides along the walk.
    std::array<Answer**, 4> places{};
    for (int k = 0; k < listening; ++k) {
        const KeyPlan& kp = keyPlans_[static_cast<std::size_t>(asked[static_cast<std::size_t>(k)])];
        w.track(k, kp.placeAtZero, std::span<const int>(kp.placeByBit).first(static_cast<std::size_t>(plan.cardCount())));
        places[static_cast<std::size_t>(k)] = kp.places;
    }
    // The kind sums of the way shown, for the skills kept by reads: moved along from the last way
    // by the cards turned in between (a few per way in counting order).
    const int n = plan.cardCount();
    std::uint32_t sumsTurns = 0;
    KindSums sums = byReads ? plan.sumsOf(0) : KindSums{};
    KindSums shownSums{};  // of a way whose answer's totals are run again
    auto sumsFor = [&](std::uint32_t turns) -> const KindSums& {
        for (std::uint32_t changed = turns ^ sumsTurns; changed != 0; changed &= changed - 1) {
            const int b = std::countr_zero(changed);
            const PlanCard& card = plan.card(n - 1 - b);
            const std::size_t now = (turns >> b) & 1U;
            const PlanFace& from = card.face[1 - now];
            const PlanFace& to = card.face[now];
            sums[static_cast<std::size_t>(from.kind)] -= from.value;
            sums[static_cast<std::size_t>(to.kind)] += to.value;
        }
        sumsTurns = turns;
        return sums;
    };
    // The number of listening skills fixed, so that the loop over them unrolls.
    auto walkWith = [&]<int L>() {
        PlanTally found;
        w.forEachScore<L>([&](std::uint32_t turns, int score, const auto& channels) {
            if (byReads) {
                const PatternView pattern{turns, &sumsFor(turns), n};
                for (int j = 0; j < ordered; ++j) {
                    const int k = order[static_cast<std::size_t>(j)];
                    const int s = k < 0 ? -k : asked[static_cast<std::size_t>(k)];
                    const Answer* answer = nullptr;
                    if (k < 0) {
                        answer = &answerByReads(s, pattern, side, front);
                    } else {
                        Answer*& kept = places[static_cast<std::size_t>(k)][channels[static_cast<std::size_t>(k)]];
                        if (!kept) kept = &firstAnswer(s, plan, turns, side, front);
                        answer = kept;
                    }
                    if (answer->weight != Answer::Weight::Nothing)
                        score = weighed(score, request, s, *answer, [&] { return pattern; });
                }
                found.add(score);
                return;
            }
            for (int k = 0; k < L; ++k) {
                const int s = asked[static_cast<std::size_t>(k)];
                Answer*& kept = places[static_cast<std::size_t>(k)][channels[static_cast<std::size_t>(k)]];
                if (!kept) kept = &firstAnswer(s, plan, turns, side, front);
                if (kept->weight != Answer::Weight::Nothing)
                    score = weighed(score, request, s, *kept, [&] {
                        shownSums = plan.sumsOf(turns);
                        return PatternView{turns, &shownSums, n};
                    });
            }
            found.add(score);
        });
        tally = found;
    };
    switch (listening) {
    case 0: walkWith.template operator()<0>(); break;
    case 1: walkWith.template operator()<1>(); break;
    case 2: walkWith.template operator()<2>(); break;
    case 3: walkWith.template operator()<3>(); break;
    default: walkWith.template operator()<4>(); break;
    }
    return true;
}

bool ScriptSkillScoring::traceable(const std::vector<vbs::ArgumentReads>& reads) {
    const auto names = scripting::ScriptRuns::atkingArguments();
    for (std::size_t p = 1; p < reads.size() && p <= names.size(); ++p) {
        const A::Name name = names[p - 1];
        const bool pattern = name == A::ZRTPageCardNumVS || name == A::AtkingPagetotVS || name == A::ZRTAtkingVSS;
        if (pattern && reads[p].escapes) return false;
    }
    return true;
}

ScriptSkillScoring::Tree& ScriptSkillScoring::readTree(int s, int n) {
    auto& trees = readTrees_[static_cast<std::size_t>(s)];
    if (trees.size() <= static_cast<std::size_t>(n)) trees.resize(static_cast<std::size_t>(n) + 1);
    auto& tree = trees[static_cast<std::size_t>(n)];
    if (!tree) tree = std::make_unique<Tree>();
    return *tree;
}

Variant ScriptSkillScoring::shownCell(Tree::Cell cell, const PatternView& pattern) const {
    switch (cell.array) {
    case kCardsTag: {
        const std::size_t rows = static_cast<std::size_t>(pattern.n);
        const std::size_t row = cell.offset % rows, col = cell.offset / rows;
        if (col >= 4) return whole(1);
        return cardCells_[row]->cells[pattern.turned(static_cast<int>(row)) ? 1 : 0][col];
    }
    case kSumsTag: {
        if (cell.offset % 2 == 1) return snapshot_[A::AtkingPagetotVS].rawArray()->items[cell.offset];
        Variant sum;
        sum.setWhole(false, std::clamp(pattern.kindSum(static_cast<CardKind>(cell.offset / 2 + 1)), -32768, 32767));
        return sum;
    }
    default:
        return planStepValues_.rawArray()->items[cell.offset];
    }
}

bool ScriptSkillScoring::askReading(int s, int side, int front, Answer& answer) {
    elementReads_.clear();
    {
        vbs::ReadMarks marks(elementReads_);
        marks.mark(*cards_.rawArray(), kCardsTag);
        marks.mark(*sums_.rawArray(), kSumsTag);
        marks.mark(*planStepValues_.rawArray(), kStepTag);
        ask(s, side, front, answer);
    }
    firstReads_.clear();
    if (elementReads_.overflowed()) return false;
    for (const vbs::ElementRead& read : elementReads_.reads()) {
        const Tree::Cell cell{read.tag, read.offset};
        if (std::find(firstReads_.begin(), firstReads_.end(), cell) == firstReads_.end()) firstReads_.push_back(cell);
    }
    return true;
}

const ScriptSkillScoring::Answer& ScriptSkillScoring::answerByReads(int s, const PatternView& pattern, int side,
                                                                    int front) {
    // A decision's trees hold at most this many cells in all, some 20 MB.
    constexpr std::size_t kMostNodes = std::size_t{1} << 18;
    // A tree whose answers are seldom found again costs more than it saves: it is neither looked
    // in nor added to any more.
    constexpr std::size_t kTrial = 512;
    const std::size_t at = static_cast<std::size_t>(s);
    const auto shown = [&](Tree::Cell cell) { return shownCell(cell, pattern); };
    Tree& tree = readTree(s, pattern.n);
    const bool used = !readsDisagree_[at] && (tree.size() < kTrial || tree.hits() >= tree.size() / 4);
    bool deep = false;
    if (used)
        if (const Answer* kept = tree.find(shown, deep)) return *kept;
    // Every ask here runs the script, and a run may write into the arrays: the pattern is put in
    // place before each.
    unkept_ = Answer();
    installPattern(pattern);
    if (!used || deep || readNodes_ >= kMostNodes) {
        ask(s, side, front, unkept_);
        return unkept_;
    }
    if (!askReading(s, side, front, unkept_)) return unkept_;
    // The tree keeps a copy (which holds no more than it uses): without the changes, where they
    // would not fit.
    const std::size_t bytes = unkept_.changes.size() * sizeof(TotalsChange);
    const bool letGo = !roomFor(bytes);
    if (letGo) letGoChanges(unkept_);
    const std::size_t nodes = tree.nodeCount();
    const Answer* kept = tree.keep(std::span<const Tree::Cell>(firstReads_), shown, unkept_);
    readNodes_ += tree.nodeCount() - nodes;
    if (kept && kept != &unkept_) {
        if (letGo) againFor_ = kept;
        else countKept(bytes);
        return *kept;
    }
    if (letGo) {
        unkept_.changes = std::exchange(again_, {});
        unkept_.changesLetGo = false;
        againFor_ = nullptr;
    }
    if (kept) return unkept_;
    // A run that read other cells than those its tree expects hangs on more than what it read.
    readsDisagree_[at] = true;
    return unkept_;
}

}  // namespace quorvel::opponent
