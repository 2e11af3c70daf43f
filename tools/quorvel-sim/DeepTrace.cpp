/*
 * Writes the deep trace of a headless battle as text lines, each stamped with the scheduler's
 * virtual time. RecordingView turns each screen call into a line with Line, passes it to its write
 * callback and then forwards the call. It wraps each animation-end callback so that the end is
 * also written. DeepTrace owns the file and a RecordingView whose callback is DeepTrace::write.
 * follow, called once the match is built on screen(), sets the clock, points the view at the
 * match's own screen, hooks both action queues and returns the script trace, which appends
 * variantDigest values of the script arrays to each run line.
 */
#include "DeepTrace.h"

#include <cerrno>
#include <cstring>

#include "match/HeadlessMatch.h"

namespace quorvel::sim {

namespace {

// One trace line: a name, then each value after a space; texts quoted, so that an empty one or
// one with spaces still reads as one value.
class Line {
public:
    explicit Line(const char* name) : text_(name) {}
    // Bool arguments also take this overload through integral promotion, so true is written as 1
    // and false as 0.
    Line& operator<<(int value) {
        text_ += ' ';
        text_ += std::to_string(value);
        return *this;
    }
    Line& operator<<(const std::string& value) {
        // The value is quoted and quote and backslash are escaped: a"b is written as "a\"b". A
        // byte below 0x20 becomes \x and two hex digits, so a newline becomes \x0a and a line
        // never splits. Bytes from 0x80 up pass through unchanged.
        text_ += " \"";
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // Five bytes hold the backslash, x, two hex digits and the terminator.
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
                text_ += escaped;
            } else {
                text_ += c;
            }
        }
        text_ += '"';
        return *this;
    }
    // A position is written as two plain numbers, left and then top.
    Line& operator<<(battle::CardPosition at) { return *this << at.left << at.top; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Enums are written as their underlying number.
template <typename E>
int number(E value) {
    return static_cast<int>(value);
}

// FNV-1a over the bytes of each value, in order.
class Digest {
public:
    template <typename T>
    void add(const T& value) {
        // The value's in-memory bytes are hashed, so the digest depends on the type's size and the
        // machine's byte order; a std::size_t adds eight bytes on a typical 64-bit build.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        // The FNV-1a step: xor in the byte, then multiply by the 64-bit FNV prime, wrapping modulo
        // 2^64.
        for (const unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ULL;
    }
    void add(const vbs::Variant& value) {
        const vbs::Variant& v = value.deref();
        // The subtype goes in first, so the same raw number under two subtypes, such as Integer
        // and Long, gives different digests.
        add(static_cast<std::uint16_t>(v.type()));
        switch (v.type()) {
            case vbs::VarType::Integer:
            case vbs::VarType::Long:
            case vbs::VarType::Boolean:
            case vbs::VarType::Byte:
            case vbs::VarType::Error:
                add(v.rawInt());
                break;
            case vbs::VarType::Single:
            case vbs::VarType::Double:
            case vbs::VarType::Date:
                add(v.rawDouble());
                break;
            case vbs::VarType::Currency:
                add(v.rawCurrency());
                break;
            case vbs::VarType::String:
                // The length goes before the UTF-16 units, so two arrays holding "ab","c" and
                // "a","bc" give different digests.
                add(v.rawString().size());
                for (const char16_t unit : v.rawString()) add(unit);
                break;
            case vbs::VarType::Array: {
                const vbs::ArrayData& a = *v.rawArray();
                // The dimension count, each bound's lower and count, and then every element, each
                // digested recursively in items order.
                add(a.bounds.size());
                for (const vbs::ArrayBound& b : a.bounds) {
                    add(b.lower);
                    add(b.count);
                }
                for (const vbs::Variant& item : a.items) add(item);
                break;
            }
            default:  // Empty, Null, and objects, whose insides a digest cannot reach: the type alone
                break;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    // The 64-bit FNV-1a offset basis.
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

// Each call starts from the offset basis, so a digest does not depend on any earlier value.
std::uint64_t variantDigest(const vbs::Variant& value) {
    Digest d;
    d.add(value);
    return d.value();
}

// The wrapped callback writes its line before calling the original, so the end is traced before
// anything the battle does in response. It captures this, so the view must outlive every pending
// callback.
RecordingView::Done RecordingView::noted(Done done, std::string line) {
    if (!done) return done;
    return [this, done = std::move(done), line = std::move(line)] {
        write_(line);
        done();
    };
}

// Every method writes first and forwards after, so its line precedes any line the screen behind
// causes while handling the call.
void RecordingView::showMessage(const std::string& text) {
    write_((Line("showMessage") << text).text());
    ForwardingView::showMessage(text);
}
void RecordingView::showDeckCount(int cards) {
    write_((Line("showDeckCount") << cards).text());
    ForwardingView::showDeckCount(cards);
}
void RecordingView::showHandCount(int side, int cards) {
    write_((Line("showHandCount") << side << cards).text());
    ForwardingView::showHandCount(side, cards);
}
void RecordingView::showFieldCount(int side, int cards) {
    write_((Line("showFieldCount") << side << cards).text());
    ForwardingView::showFieldCount(side, cards);
}
void RecordingView::showTurn(int turn) {
    write_((Line("showTurn") << turn).text());
    ForwardingView::showTurn(turn);
}
void RecordingView::showDistance(int distance) {
    write_((Line("showDistance") << distance).text());
    ForwardingView::showDistance(distance);
}
void RecordingView::showCard(int row, battle::CardLook look, int rotation) {
    write_((Line("showCard") << row << number(look) << rotation).text());
    ForwardingView::showCard(row, look, rotation);
}
void RecordingView::placeCard(int row, battle::CardPosition at) {
    write_((Line("placeCard") << row << at).text());
    ForwardingView::placeCard(row, at);
}
void RecordingView::slideCard(int row, battle::CardPosition from, battle::CardPosition to, int ticks, Done done) {
    write_((Line("slideCard") << row << from << to << ticks).text());
    // The end line carries only the row.
    ForwardingView::slideCard(row, from, to, ticks, noted(std::move(done), (Line("slid") << row).text()));
}
void RecordingView::alignCards(const std::vector<battle::CardSlide>& moves, int ticks, Done done) {
    Line line("alignCards");
    line << ticks;
    // Each move adds its row and its target's left and top after the tick count.
    for (const battle::CardSlide& m : moves) line << m.row << m.to;
    write_(line.text());
    // The end line names the first move's row, or 0 when there are no moves.
    ForwardingView::alignCards(moves, ticks,
                       noted(std::move(done), (Line("aligned") << (moves.empty() ? 0 : moves.front().row)).text()));
}
void RecordingView::showHp(int side, int slot, int label, int panel) {
    write_((Line("showHp") << side << slot << label << panel).text());
    ForwardingView::showHp(side, slot, label, panel);
}
void RecordingView::showFrontHp(int side, int number, int bar) {
    write_((Line("showFrontHp") << side << number << bar).text());
    ForwardingView::showFrontHp(side, number, bar);
}
void RecordingView::showTotal(int side, int value) {
    write_((Line("showTotal") << side << value).text());
    ForwardingView::showTotal(side, value);
}
void RecordingView::showSkillLamp(int side, battle::SkillKind kind, int number, bool lit) {
    // The qualification is needed because the parameter `number` hides the number template here.
    write_((Line("showSkillLamp") << side << sim::number(kind) << number << lit).text());
    ForwardingView::showSkillLamp(side, kind, number, lit);
}
void RecordingView::showCardBack(int side, int slot, const battle::CardBackRows& rows) {
    // Every text of every row is added in order, with no mark between rows, so the row boundaries
    // do not show in the line.
    Line line("showCardBack");
    line << side << slot;
    for (const auto& row : rows)
        for (const std::string& text : row) line << text;
    write_(line.text());
    ForwardingView::showCardBack(side, slot, rows);
}
void RecordingView::showStatuses(int side, int slot, const std::vector<battle::StatusIcon>& statuses) {
    Line line("showStatuses");
    line << side << slot;
    // Each icon adds four values: image path, value, total and visible.
    for (const battle::StatusIcon& icon : statuses) line << icon.imagePath << icon.value << icon.total << icon.visible;
    write_(line.text());
    ForwardingView::showStatuses(side, slot, statuses);
}
void RecordingView::showFigureLook(int side, const battle::FigureLook& look) {
    // Written in this order: figure, shadow, strip, portrait, then the shadow's left and top.
    write_((Line("showFigureLook") << side << look.figure << look.shadow << look.strip << look.portrait
                                   << look.shadowLeft << look.shadowTop)
               .text());
    ForwardingView::showFigureLook(side, look);
}
void RecordingView::showTimeBar(const battle::TimeBar& bar, bool visible) {
    write_((Line("showTimeBar") << bar.barStart << bar.barEnd << bar.running << visible).text());
    ForwardingView::showTimeBar(bar, visible);
}
void RecordingView::showStripFigures(int perSide) {
    write_((Line("showStripFigures") << perSide).text());
    ForwardingView::showStripFigures(perSide);
}
void RecordingView::moveFigures(battle::FigureMove us, battle::FigureMove com, std::function<void(int)> arrived) {
    write_((Line("moveFigures") << number(us) << number(com)).text());
    // An empty callback stays empty. Otherwise each side's arrival writes an "arrived" line with
    // that side before the battle's callback runs.
    if (arrived)
        arrived = [this, arrived = std::move(arrived)](int side) {
            write_((Line("arrived") << side).text());
            arrived(side);
        };
    ForwardingView::moveFigures(us, com, std::move(arrived));
}
void RecordingView::fadeFigure(int side, bool out, Done done) {
    write_((Line("fadeFigure") << side << out).text());
    // The end line repeats the side and the fade direction.
    ForwardingView::fadeFigure(side, out, noted(std::move(done), (Line("faded") << side << out).text()));
}
void RecordingView::showMoveDirection(battle::MoveDirection usDirection, int usValue,
                                      battle::MoveDirection comDirection, int comValue, Done done) {
    write_((Line("showMoveDirection") << number(usDirection) << usValue << number(comDirection) << comValue).text());
    ForwardingView::showMoveDirection(usDirection, usValue, comDirection, comValue,
                              noted(std::move(done), Line("directionShown").text()));
}
void RecordingView::rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) {
    write_((Line("rollDice") << attacker << usDice << comDice).text());
    ForwardingView::rollDice(attacker, usDice, comDice, noted(std::move(done), Line("rolled").text()));
}
void RecordingView::showCutIn(int side, const std::string& picture, const std::string& secondPicture,
                              const std::string& origin, std::function<void(int)> step) {
    // The origin is forwarded but not written.
    write_((Line("showCutIn") << side << picture << secondPicture).text());
    // Each step writes "cutInStep" with the call's side and the step number before the battle's
    // callback sees it.
    if (step)
        step = [this, side, step = std::move(step)](int s) {
            write_((Line("cutInStep") << side << s).text());
            step(s);
        };
    ForwardingView::showCutIn(side, picture, secondPicture, origin, std::move(step));
}
void RecordingView::showInitiative(int side) {
    write_((Line("showInitiative") << side).text());
    ForwardingView::showInitiative(side);
}
void RecordingView::showPhase(battle::BattlePhaseCode phase) {
    write_((Line("showPhase") << number(phase)).text());
    ForwardingView::showPhase(phase);
}
void RecordingView::showNextTurn() {
    write_(Line("showNextTurn").text());
    ForwardingView::showNextTurn();
}
void RecordingView::showTurnStart() {
    write_(Line("showTurnStart").text());
    ForwardingView::showTurnStart();
}
void RecordingView::showOkButton(bool visible, bool enabled) {
    write_((Line("showOkButton") << visible << enabled).text());
    ForwardingView::showOkButton(visible, enabled);
}
void RecordingView::playSound(battle::Sound effect) {
    write_((Line("playSound") << number(effect)).text());
    ForwardingView::playSound(effect);
}
void RecordingView::setEffectsMuted(bool muted) {
    write_((Line("setEffectsMuted") << muted).text());
    ForwardingView::setEffectsMuted(muted);
}
void RecordingView::stopMusic() {
    write_(Line("stopMusic").text());
    ForwardingView::stopMusic();
}
void RecordingView::playEndSound() {
    write_(Line("playEndSound").text());
    ForwardingView::playEndSound();
}
void RecordingView::showEndPage(int winner, bool buttons) {
    write_((Line("showEndPage") << winner << buttons).text());
    ForwardingView::showEndPage(winner, buttons);
}

std::unique_ptr<DeepTrace> DeepTrace::open(const std::string& path, std::string& error) {
    // Binary mode keeps each "\n" as a single byte on every platform.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        // errno is read right after fopen fails, so strerror describes that failure.
        error = "cannot write the deep trace to " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<DeepTrace>(new DeepTrace(out));
}

// With no file, screen() returns null and follow only installs the doing hooks, so write is not
// reached through them.
std::unique_ptr<DeepTrace> DeepTrace::unwritten() { return std::unique_ptr<DeepTrace>(new DeepTrace(nullptr)); }

// The view's lines go through write, so they get the same stamp and file as the queue and script
// lines.
DeepTrace::DeepTrace(std::FILE* out) : out_(out), view_([this](const std::string& line) { write(line); }) {}

DeepTrace::~DeepTrace() {
    if (out_) std::fclose(out_);
}

// clock_ must be set first, and follow sets it before installing any hook that calls doing.
void DeepTrace::doing() { lastDoingAt_ = clock_->now(); }

void DeepTrace::write(const std::string& line) {
    // A line reads "<time> <line>", for example "1500 showTurn 3". The time is 0 until follow sets
    // the clock.
    const std::string stamped = std::to_string(clock_ ? clock_->now() : 0) + " " + line + "\n";
    std::fwrite(stamped.data(), 1, stamped.size(), out_);
}

scripting::ScriptSystem::Trace DeepTrace::follow(HeadlessMatch& match, scripting::ScriptSystem& scripts,
                                                 scripting::ScriptSystem::Trace next) {
    // The clock is set first, so every later line and doing uses the match's virtual time.
    clock_ = &match.scheduler;
    // Scripts work only inside an instant of the battle (an event's scripts and lists, the
    // start-up); a wait for the screen inside one sets it aside and takes it up again after.
    match.scheduler.setOnInstant([this](bool) { doing(); });
    if (!out_) {
        // Nothing is written: the screen and the script trace stay as they were, none of their
        // lines made.
        match.battle.watchQueues([this](int) { doing(); }, [this](int) { doing(); });
        return next;
    }
    // From here the battle's screen calls pass through view_ to the match's own view.
    view_.forwardTo(match.view);
    match.battle.watchQueues(
        [this](int code) {
            doing();
            write((Line("queue1") << code).text());
        },
        [this](int code) {
            doing();
            write((Line("queue2") << code).text());
        });
    return [this, &scripts, next = std::move(next)](const std::string& line) {
        // The arrays are filled (and a buff's own array set) before the run's line is traced.
        const auto text = line.find_first_not_of(' ');
        // Leading spaces are skipped before "run " is matched, so an indented run line is
        // recognised too. Example: "  run x" becomes "script   run x arrays" followed by kCount
        // words of eight hex digits.
        if (text != std::string::npos && line.compare(text, 4, "run ") == 0) {
            std::string digests = line + " arrays";
            for (int n = 0; n < scripting::ScriptArrays::kCount; ++n) {
                // The buffer holds a space, eight hex digits and the terminator. The cast to
                // unsigned keeps only the digest's low bits: 32 where unsigned is 32 bits.
                char hex[10];
                const auto name = static_cast<scripting::ScriptArrays::Name>(n);
                std::snprintf(hex, sizeof hex, " %08x", static_cast<unsigned>(variantDigest(scripts.arrays()[name])));
                digests += hex;
            }
            write("script " + digests);
        } else {
            write("script " + line);
        }
        // next receives the original line, not the one with digests added.
        if (next) next(line);
    };
}

}  // namespace quorvel::sim
