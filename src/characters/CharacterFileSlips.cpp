#include "characters/CharacterFileSlips.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "characters/CharacterKeys.h"
#include "characters/CharacterLines.h"
#include "characters/LeadingNumber.h"
#include "platform/AppFolder.h"
#include "platform/NearNames.h"
#include "platform/VisibleText.h"

namespace quorvel {

namespace {

std::string lineSaid(std::size_t line) { return "line " + std::to_string(line); }

// Blanks, tabs and U+FEFF marks at either end of a text.
std::string_view trimEdges(std::string_view text) {
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        if (text.front() == ' ' || text.front() == '\t') text.remove_prefix(1), trimmed = true;
        else if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size()), trimmed = true;
        if (text.empty()) break;
        if (text.back() == ' ' || text.back() == '\t') text.remove_suffix(1), trimmed = true;
        else if (text.ends_with(kByteOrderMark)) text.remove_suffix(kByteOrderMark.size()), trimmed = true;
    }
    return text;
}

// Every key a reader knows, by its letters in one case: the line keys, the blocks' own, the
// person and talk keys.
const std::unordered_map<std::string, std::string>& keysByFoldedName() {
    static const std::unordered_map<std::string, std::string> keys = [] {
        std::unordered_map<std::string, std::string> all;
        for (const char* key : {"MenuName", "MenuList", "EndFirst", "StartPerson", "EndPerson", "StartTalk", "EndTalk"})
            all.emplace(asciiLower(key), key);
        for (const auto& [key, _] : personKeys()) all.emplace(asciiLower(key), key);
        for (const auto& [key, _] : talkKeys()) all.emplace(asciiLower(key), key);
        return all;
    }();
    return keys;
}

bool isKey(std::string_view key) {
    return key == "MenuName" || key == "MenuList" || key == "EndFirst" || key == "StartPerson" || key == "EndPerson" ||
           key == "StartTalk" || key == "EndTalk" || personKeys().contains(key) || talkKeys().contains(key);
}

// A key of a numbered family split into its family and number: "atkingname(9)" is ("atkingname(",
// 9, ")"), "TalkA21" ("TalkA", 21, ""). Nothing for a key without a number at its end.
struct NumberedKey {
    std::string family;  // what stands before the number, and after it: "atkingname()"
    long number = 0;
};
std::optional<NumberedKey> numberedKey(std::string_view key) {
    const bool bracketed = key.ends_with(')');
    const std::string_view body = bracketed ? key.substr(0, key.size() - 1) : key;
    std::size_t digits = body.size();
    while (digits > 0 && body[digits - 1] >= '0' && body[digits - 1] <= '9') --digits;
    // Past nine digits no family's number is near: such a key is no numbered one.
    if (digits == body.size() || body.size() - digits > 9 || digits == 0) return std::nullopt;
    if (bracketed != (body[digits - 1] == '(')) return std::nullopt;
    NumberedKey out{std::string(body.substr(0, digits)) + (bracketed ? ")" : ""), 0};
    for (std::size_t i = digits; i < body.size(); ++i) out.number = out.number * 10 + (body[i] - '0');
    return out;
}

// The numbered families of the known keys, with their lowest and highest numbers.
const std::unordered_map<std::string, std::pair<long, long>>& keyFamilies() {
    static const std::unordered_map<std::string, std::pair<long, long>> families = [] {
        std::unordered_map<std::string, std::pair<long, long>> all;
        const auto add = [&](const std::string& key) {
            const auto numbered = numberedKey(key);
            if (!numbered) return;
            const auto [it, fresh] = all.try_emplace(numbered->family, numbered->number, numbered->number);
            it->second.first = std::min(it->second.first, numbered->number);
            it->second.second = std::max(it->second.second, numbered->number);
        };
        for (const auto& [key, _] : personKeys()) add(key);
        for (const auto& [key, _] : talkKeys()) add(key);
        return all;
    }();
    return families;
}

// A known family's key as it is written with `number`.
std::string familyKey(const std::string& family, long number) {
    const bool bracketed = family.ends_with(')');
    return (bracketed ? family.substr(0, family.size() - 1) : family) + std::to_string(number) + (bracketed ? ")" : "");
}

// Every key a reader knows, in a fixed order, for the nearest names.
const std::vector<std::string>& keysInOrder() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const auto& [_, key] : keysByFoldedName()) all.push_back(key);
        std::sort(all.begin(), all.end());
        return all;
    }();
    return keys;
}

// No known key is longer than this many bytes: a key much longer is near none of them.
constexpr std::size_t kLongestNearKey = 40;
// The unknown keys of a file looked at for the nearest names, and the notes a file gets: a file of
// thousands of unknown keys (a hostile one) is not compared key by key with every known one, nor
// told line by line. Far more than an author's slips come to.
constexpr std::size_t kMostKeysLookedAt = 256;
constexpr std::size_t kMostKeyNotes = 32;

// What the note of a key that is no key says, and the known key it means when there is one; empty
// when it says nothing: a known key in another letter case or with blanks (or a U+FEFF) around it,
// a numbered key's number outside its family's, and (with `lookNear`) a key a few letters from a
// known one. An unknown key far from every known one is the author's own.
struct KeySaid {
    std::string said;
    std::string meant;
};
KeySaid unknownKeySaid(std::string_view key, bool lookNear) {
    const std::string_view trimmed = trimEdges(key);
    if (trimmed.empty()) return {};
    // A mark an editor may leave at a line's start shows as nothing in the file: the note's quote
    // shows it escaped, and says what it is.
    const std::string mark = key.find(kByteOrderMark) == std::string_view::npos
                                 ? ""
                                 : "; \\uFEFF is a byte-order mark (U+FEFF), which an editor may leave in a file and "
                                   "which shows as nothing";
    const auto known = keysByFoldedName().find(asciiLower(trimmed));
    if (known != keysByFoldedName().end())
        return {"did you mean \"" + known->second + "\"? keys are compared exactly, case included" + mark,
                known->second};
    if (const auto numbered = numberedKey(trimmed)) {
        const auto family = keyFamilies().find(numbered->family);
        if (family != keyFamilies().end()) {
            const auto [low, high] = family->second;
            if (numbered->number >= low && numbered->number <= high) {
                const std::string meant = familyKey(family->first, numbered->number);
                return {"did you mean \"" + meant + "\"?" + mark, meant};
            }
            return {"its number is outside " + std::to_string(low) + " to " + std::to_string(high) + ", \"" +
                        familyKey(family->first, low) + "\" to \"" + familyKey(family->first, high) + "\"",
                    {}};
        }
    }
    if (!lookNear || key.size() > kLongestNearKey) return {};
    const std::vector<std::string> near = nearNames(key, keysInOrder(), true);
    if (near.empty()) return {};
    return {"did you mean " + quotedChoices(near) + "?", near.size() == 1 ? near.front() : std::string()};
}

// The person and talk blocks as the author wrote them: each start line should follow the end of
// the block before it. The readers know no nesting: a start line inside a block is read there as
// any other line (passed over where the block is, up to the block's end line), an end line with no
// block open ends nothing, and a block open at the file's end runs to it.
struct BlockSlips {
    struct Inside {
        std::size_t line;    // the start line read inside another block
        std::size_t openAt;  // the start line of that block
        std::string_view startLine;
    };
    struct StrayEnd {
        std::size_t line;
        std::size_t after;  // the end line before it, or the header's end, or 0 for none
    };
    std::vector<Inside> inside[2];  // [0] person blocks, [1] talk blocks
    std::vector<StrayEnd> strayEnds[2];
    std::size_t openAtEnd[2] = {0, 0};
    std::string_view openAtEndLine[2];
    std::size_t lastKeyInOpen[2] = {0, 0};  // the last person (talk) key of the block open at the end
    std::size_t headerEnd = 0;
};

// The most of each kind of block slip a file is told: a hostile file may hold millions.
constexpr std::size_t kMostBlockSlips = 32;

const char* const kStartKey[2] = {"StartPerson", "StartTalk"};
const char* const kEndKey[2] = {"EndPerson", "EndTalk"};

BlockSlips blockSlipsOf(const CharacterFile& file) {
    BlockSlips slips;
    std::size_t open[2] = {0, 0}, lastEnd[2] = {0, 0}, lastKey[2] = {0, 0};
    std::string_view openLine[2];
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const std::string_view key = splitCharacterLine(line).key;
        if (personKeys().contains(key)) lastKey[0] = number;
        if (talkKeys().contains(key)) lastKey[1] = number;
        if (key == "EndFirst" && slips.headerEnd == 0) {
            slips.headerEnd = lastEnd[0] = lastEnd[1] = number;
            return true;
        }
        for (std::size_t k = 0; k < 2; ++k) {
            if (key == kStartKey[k]) {
                if (open[k] != 0 && slips.inside[k].size() < kMostBlockSlips)
                    slips.inside[k].push_back({number, open[k], line});
                // Where the block that stands open is read, this start line decides anew: for the
                // author it opens the next block.
                open[k] = number;
                openLine[k] = line;
                lastKey[k] = 0;
            } else if (key == kEndKey[k]) {
                if (open[k] == 0 && slips.strayEnds[k].size() < kMostBlockSlips)
                    slips.strayEnds[k].push_back({number, lastEnd[k]});
                open[k] = 0;
                lastEnd[k] = number;
            }
        }
        return true;
    });
    for (std::size_t k = 0; k < 2; ++k) {
        slips.openAtEnd[k] = open[k];
        slips.openAtEndLine[k] = openLine[k];
        slips.lastKeyInOpen[k] = lastKey[k];
    }
    return slips;
}

std::string quotedLine(std::string_view line) { return "\"" + shownText(line) + "\""; }

std::string insideNote(const BlockSlips::Inside& inside, std::size_t k) {
    const std::string block = k == 0 ? "block" : "talk block";
    std::string note = lineSaid(inside.line) + ": " + quotedLine(inside.startLine) + " stands inside the " + block +
                       " opened at line " + std::to_string(inside.openAt) + ", which no " + kEndKey[k] +
                       " closes before it (blocks do not nest): wherever that " + block +
                       " is passed over, this one is passed over with it, up to the next " + kEndKey[k];
    if (k == 0) {
        const CharacterLineFields f = splitCharacterLine(inside.startLine);
        note += ", so level " + shownText(f.value(1)) + " reads nothing of its block";
    }
    return note + " (put " + kEndKey[k] + " before line " + std::to_string(inside.line) + ")";
}

std::string strayEndNote(const BlockSlips::StrayEnd& end, std::size_t k, std::size_t headerEnd) {
    const std::string from = end.after == 0           ? std::string("the file's start")
                             : end.after == headerEnd ? "the header's end (line " + std::to_string(end.after) + ")"
                                                      : "the " + std::string(kEndKey[k]) + " at line " +
                                                            std::to_string(end.after);
    std::string note = lineSaid(end.line) + ": " + kEndKey[k] + " closes no block: no " + kStartKey[k] +
                       " stands between it and " + from;
    if (end.line > end.after + 1)
        note += (end.line == end.after + 2 ? ", so line " + std::to_string(end.after + 1) + " applies"
                                           : ", so lines " + std::to_string(end.after + 1) + " to " +
                                                 std::to_string(end.line - 1) + " apply") +
                (k == 0 ? " to every level" : " wherever talk lines outside blocks do");
    return note;
}

std::string openAtEndNote(const BlockSlips& blocks, std::size_t k) {
    std::string note = lineSaid(blocks.openAtEnd[k]) + ": no " + kEndKey[k] + " closes the " +
                       (k == 0 ? "block " : "talk block ") + quotedLine(blocks.openAtEndLine[k]) +
                       ": it runs to the end of the file";
    // Where the block's own lines most likely end: after its last person key (the talk lines that
    // follow the person blocks are none of theirs; general talk lines follow a talk block as well).
    if (k == 0 && blocks.lastKeyInOpen[k] != 0)
        note += " (its last person key stands on line " + std::to_string(blocks.lastKeyInOpen[k]) + ")";
    return note;
}

// The first line that offers a level in the header's MenuList lines, and the MenuName line.
struct HeaderLines {
    std::size_t menuName = 0;
    std::string_view menuNameValue;
};
HeaderLines headerLinesOf(const CharacterFile& file) {
    HeaderLines lines;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (f.key == "EndFirst") return false;
        if (f.key == "MenuName" && f.fields >= 2 && lines.menuName == 0) {
            lines.menuName = number;
            lines.menuNameValue = f.value(1);
        }
        return true;
    });
    return lines;
}
std::size_t lineOfferingLevel(const CharacterFile& file, std::string_view level) {
    std::size_t found = 0;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (f.key == "EndFirst") return false;
        if (f.key == "MenuList")
            forEachLineValue(line, [&](std::string_view v) {
                if (found == 0 && v == level) found = number;
            });
        return found == 0;
    });
    return found;
}

// A StartPerson line whose level or name misses a level offered or the menu name by letter case or
// blanks alone (and whose other value is right, or misses so too): what the note says of it, or
// empty. `levels` are the levels looked at: all those offered, or the one a refusal is about.
std::string nearBlockSaid(const CharacterFile& file, const CharacterLineFields& f, std::string_view menuName,
                          const std::vector<std::string>& levels, const HeaderLines& header) {
    const std::string_view level = f.value(1), name = f.value(2);
    const std::string nameMiss = nearDifference(name, menuName);
    if (name != menuName && nameMiss.empty()) return {};
    std::string said;
    const auto offered = [&](std::string_view l) { return std::find(levels.begin(), levels.end(), l) != levels.end(); };
    if (!offered(level)) {
        for (const std::string& l : levels) {
            const std::string miss = nearDifference(level, l);
            if (miss.empty()) continue;
            said = "is no block of level \"" + shownText(l) + "\" (offered on line " +
                   std::to_string(lineOfferingLevel(file, l)) + "): \"" + shownText(level) + "\" differs from it " + miss;
            break;
        }
        if (said.empty()) return {};
    }
    if (!nameMiss.empty())
        said += std::string(said.empty() ? "is no block of " : ", and ") + "the MenuName \"" + shownText(menuName) +
                "\" (line " + std::to_string(header.menuName) + "): \"" + shownText(name) + "\" differs from it " +
                nameMiss;
    if (said.empty()) return {};
    return said + "; levels and names are compared exactly, letter case and blanks included";
}

}  // namespace

std::string shownText(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return visibleText(text);
    // Cut before a character's continuation bytes, never inside it.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return visibleText(text.substr(0, cut)) + "…";
}

std::string nearDifference(std::string_view written, std::string_view meant) {
    if (written == meant) return {};
    const std::string_view w = trimEdges(written), m = trimEdges(meant);
    if (w.empty() || asciiLower(w) != asciiLower(m)) return {};
    const bool blanks = w.size() != written.size() || m.size() != meant.size();
    const bool letterCase = w != m;
    return letterCase && blanks ? "in letter case and blanks" : letterCase ? "in letter case alone" : "in blanks alone";
}

std::vector<KeySlip> keySlips(const CharacterFile& file) {
    std::vector<KeySlip> slips;
    if (file.status != CharacterFile::Status::Ok) return slips;
    // A key written on many lines is looked at once.
    std::unordered_map<std::string_view, KeySaid> saidOf;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        // The first line is the file's mark, which the reader checked: no key.
        if (number == 1) return true;
        const std::string_view key = splitCharacterLine(line).key;
        if (isKey(key)) return true;
        const auto seen = saidOf.find(key);
        const KeySaid said = seen != saidOf.end()                ? seen->second
                             : saidOf.size() < kMostKeysLookedAt ? saidOf.emplace(key, unknownKeySaid(key, true)).first->second
                                                                 : unknownKeySaid(key, false);
        if (!said.said.empty())
            slips.push_back({number, said.meant,
                             lineSaid(number) + ": \"" + shownText(key) + "\" is no key (" + said.said +
                                 "); the line is passed over"});
        return slips.size() < kMostKeyNotes;
    });
    return slips;
}

std::vector<std::string> missingHpCauses(const CharacterFile& file, std::string_view menuName, std::string_view level) {
    std::vector<std::string> causes;
    if (level.empty()) {
        const std::size_t offering = lineOfferingLevel(file, level);
        causes.push_back(lineSaid(offering) +
                         " (MenuList) offers an empty level: an \"=\" ends the line, or two stand in a row");
    }
    const BlockSlips blocks = blockSlipsOf(file);
    for (const BlockSlips::Inside& inside : blocks.inside[0]) {
        const CharacterLineFields f = splitCharacterLine(inside.startLine);
        if (f.value(1) == level && f.value(2) == menuName) causes.push_back(insideNote(inside, 0));
    }
    const HeaderLines header = headerLinesOf(file);
    const std::vector<std::string> levels{std::string(level)};
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (f.key != "StartPerson" || causes.size() >= kMostBlockSlips) return true;
        const std::string said = nearBlockSaid(file, f, menuName, levels, header);
        if (!said.empty()) causes.push_back(lineSaid(number) + ": " + quotedLine(line) + " " + said);
        return true;
    });
    // A key slip that leaves the level without its HP or its block: the HP's own, or a block's
    // start or end line the reader does not know.
    for (const KeySlip& slip : keySlips(file))
        if (slip.meant == "personhp" || slip.meant == "StartPerson" || slip.meant == "EndPerson")
            causes.push_back(slip.note);
    return causes;
}

std::vector<std::string> blockNotes(const CharacterFile& file, std::string_view menuName,
                                    const std::vector<std::string>& levels) {
    std::vector<std::string> notes;
    if (file.status != CharacterFile::Status::Ok) return notes;
    const BlockSlips blocks = blockSlipsOf(file);
    for (std::size_t k = 0; k < 2; ++k) {
        for (const BlockSlips::Inside& inside : blocks.inside[k]) notes.push_back(insideNote(inside, k));
        for (const BlockSlips::StrayEnd& end : blocks.strayEnds[k]) notes.push_back(strayEndNote(end, k, blocks.headerEnd));
        if (blocks.openAtEnd[k] != 0) notes.push_back(openAtEndNote(blocks, k));
    }
    const HeaderLines header = headerLinesOf(file);
    std::size_t near = 0;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        std::string said;
        if (f.key == "StartPerson") {
            said = nearBlockSaid(file, f, menuName, levels, header);
        } else if (f.key == "StartTalk") {
            const std::string miss = nearDifference(f.value(1), menuName);
            if (!miss.empty())
                said = "is no talk block of the MenuName \"" + shownText(menuName) + "\" (line " +
                       std::to_string(header.menuName) + "): \"" + shownText(f.value(1)) + "\" differs from it " +
                       miss + "; names are compared exactly, letter case and blanks included";
        }
        if (said.empty()) return true;
        notes.push_back(lineSaid(number) + ": " + quotedLine(line) + " " + said);
        return ++near < kMostBlockSlips;
    });
    return notes;
}

std::vector<std::string> headerNotes(const CharacterFile& file) {
    std::vector<std::string> notes;
    if (file.status != CharacterFile::Status::Ok) return notes;
    const auto edges = [](std::string_view value) -> std::string {
        const std::string_view inner = trimEdges(value);
        if (inner.size() == value.size()) return {};
        const bool before = !value.starts_with(inner);
        const bool after = !value.ends_with(inner) || (inner.empty() && !value.empty());
        const std::string what = value.find(kByteOrderMark) != std::string_view::npos ? "a blank or a U+FEFF" : "a blank";
        return std::string(before && after ? "begins and ends with " : before ? "begins with " : "ends with ") + what;
    };
    std::size_t told = 0;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (f.key == "EndFirst") return false;
        if (f.key == "MenuName" && f.fields >= 2) {
            const std::string said = edges(f.value(1));
            if (!said.empty())
                notes.push_back(lineSaid(number) + ": the MenuName \"" + shownText(f.value(1)) + "\" " + said +
                                ", which is part of the name (names are compared exactly, blanks included)");
        }
        if (f.key == "MenuList") {
            bool empty = false;
            forEachLineValue(line, [&](std::string_view level) {
                if (told >= kMostBlockSlips) return;
                if (level.empty()) {
                    empty = true;
                    return;
                }
                const std::string said = edges(level);
                if (said.empty()) return;
                notes.push_back(lineSaid(number) + ": the level \"" + shownText(level) + "\" " + said +
                                ", which is part of the level (levels are compared exactly, blanks included)");
                ++told;
            });
            if (empty)
                notes.push_back(lineSaid(number) +
                                ": MenuList offers an empty level (an \"=\" ends the line, or two stand in a row)");
        }
        return told < kMostBlockSlips;
    });
    return notes;
}

std::vector<std::string> valueNotes(const PersonKeys& keys) {
    std::vector<std::string> notes;
    const auto is = [](const PersonWrite& w, PersonCell c) {
        return w.group == c.group && w.item == c.item && w.layer == c.layer;
    };
    for (const PersonWrite& w : keys.cells) {
        const char* key = is(w, cell::personhp)       ? "personhp"
                          : is(w, cell::personatk)    ? "personatk"
                          : is(w, cell::persondef)    ? "persondef"
                          : is(w, cell::personlevel2) ? "personlevel2"
                          : is(w, cell::persontg)     ? "persontg"
                          : is(w, cell::personengname) ? "personengname"
                                                      : nullptr;
        if (!key) continue;
        const std::string_view value = w.value;
        const std::string quoted = std::string(key) + " \"" + shownText(value) + "\"";
        if (is(w, cell::persontg)) {
            // One digit from 0 to 7 for each of the six event-card slots.
            std::string none;
            for (std::size_t slot = 0; slot < 6; ++slot)
                if (slot >= value.size() || value[slot] < '0' || value[slot] > '7')
                    none += (none.empty() ? "" : ", ") + std::to_string(slot + 1);
            if (!none.empty())
                notes.push_back(lineSaid(w.line) + ": " + quoted +
                                " is not six digits from 0 to 7, one for each event-card slot: slot" +
                                (none.size() > 1 ? "s " + none + " get" : " " + none + " gets") + " no colour");
            else if (value.size() > 6)
                notes.push_back(lineSaid(w.line) + ": " + quoted + " has more than six digits: only the first six, one for "
                                "each event-card slot, are read");
            continue;
        }
        if (is(w, cell::personengname)) {
            if (trimEdges(value).size() != value.size())
                notes.push_back(lineSaid(w.line) + ": " + quoted + " has a blank at an end, which is part of the folder's name");
            continue;
        }
        // A whole number, blanks around it aside, reads as it stands; anything else by its
        // leading number.
        const std::string_view inner = trimEdges(value);
        std::size_t digits = inner.starts_with('-') || inner.starts_with('+') ? 1 : 0;
        const bool whole = inner.size() > digits &&
                           std::all_of(inner.begin() + static_cast<std::ptrdiff_t>(digits), inner.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
        if (whole) continue;
        notes.push_back(lineSaid(w.line) + ": " + quoted + (value.empty() ? " is empty" : " is no whole number") +
                        ": it is read as " + std::to_string(leadingWholeNumber(value)));
    }
    for (std::size_t i = 0; i < keys.skills.size(); ++i) {
        const SkillWrite& s = keys.skills[i];
        const std::string key = "atkingname(" + std::to_string(s.skill) + ")";
        if (trimEdges(s.identifier).size() != s.identifier.size())
            notes.push_back(lineSaid(s.line) + ": the identifier \"" + shownText(s.identifier) + "\" of " + key +
                            " has a blank at an end, which is part of it: its script's main(1) must answer it so");
        if (trimEdges(s.scriptFile).size() != s.scriptFile.size())
            notes.push_back(lineSaid(s.line) + ": the script file \"" + shownText(s.scriptFile) + "\" of " + key +
                            " has a blank at an end, which is part of its name");
        if (s.identifier.empty()) continue;
        for (std::size_t j = 0; j < i; ++j)
            if (keys.skills[j].identifier == s.identifier) {
                notes.push_back(lineSaid(s.line) + ": " + key + " gives the skill \"" + shownText(s.identifier) +
                                "\", which atkingname(" + std::to_string(keys.skills[j].skill) + ") gives too (line " +
                                std::to_string(keys.skills[j].line) +
                                "): the character has it in both slots, and both run");
                break;
            }
    }
    return notes;
}

}  // namespace quorvel
