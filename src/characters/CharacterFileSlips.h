#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterFile.h"

namespace quorvel {

// An author's slips that a card file's readers take in silence or read otherwise than meant: the
// file check names them as the cause of a refusal, and the notes of a character that plays name
// the rest. Each is told as "line N: …".

// A value quoted in a message: its first 40 bytes (cut before a character, never inside it) and
// "…" for the rest, what would not show escaped (visibleText).
std::string shownText(std::string_view text);

// How `written` differs from `meant` when only letter case and blanks at either end (a blank, a
// tab, a U+FEFF) part them: "in letter case alone", "in blanks alone", "in letter case and
// blanks"; empty when they are equal or further apart.
std::string nearDifference(std::string_view written, std::string_view meant);

// A line whose key is none but, its blanks, U+FEFF and letter case aside, or a slip of a letter or
// two, would be one.
struct KeySlip {
    std::size_t line = 0;
    std::string meant;  // the known key it comes nearest, when there is one
    std::string note;   // "line N: "…" is no key (…); the line is passed over"
};
std::vector<KeySlip> keySlips(const CharacterFile& file);

// Why a level offered has no personhp line, where the file shows it: the level offered empty, its
// block read inside another one, a block whose level or name misses by letter case or blanks, a
// personhp key slip. Empty when none of these.
std::vector<std::string> missingHpCauses(const CharacterFile& file, std::string_view menuName, std::string_view level);

// The blocks' slips: a start line inside a block no end line closes before it, an end line that
// closes none, a block open at the end of the file, and a block whose level or name misses the
// menu name or a level offered by letter case or blanks.
std::vector<std::string> blockNotes(const CharacterFile& file, std::string_view menuName,
                                    const std::vector<std::string>& levels);

// The header's slips: a menu name or level with a blank or U+FEFF at either end, an empty level.
std::vector<std::string> headerNotes(const CharacterFile& file);

// The values a read at one level takes that the battle reads otherwise than they stand: HP, ATK,
// DEF and the level's number that are no whole number, slot colours that are not six digits from 0
// to 7, a skill identifier, folder or script file with a blank at either end, and one skill in two
// slots.
std::vector<std::string> valueNotes(const PersonKeys& keys);

}  // namespace quorvel
