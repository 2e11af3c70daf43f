#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A character card information file ("*.qveci") as its readers see it: text lines, each split at
// every "=" into its key (field 0) and values (fields 1..n). No trimming, no comments; keys are
// compared exactly. The first line is the signature.
inline constexpr std::string_view kCharacterFileSignature = "Q4VX435S";
inline constexpr std::string_view kCharacterFileExtension = "qveci";

// The file is kept as its decoded text alone: every reader walks the lines in one pass and splits
// only the fields it needs, so reading a file costs little more memory than the file itself.
struct CharacterFile {
    enum class Status {
        Ok,
        Empty,         // no line at all: registers nothing and is not reported
        Unreadable,    // missing, not a regular file, not text, too large
        BadSignature,  // line 1 is not exactly the signature
    };
    Status status = Status::Unreadable;
    std::string error;  // why, for the data author
    std::string text;   // UTF-8, signature first
    // A file read as Big5 with bytes Big5 does not have, each read as U+FFFD ("read as Big5, line N
    // holds …"), or one that looks like Windows-1252 text ("line N: …"); empty for any other.
    std::string encodingNote;
};

CharacterFile parseCharacterText(std::string text);
CharacterFile loadCharacterFile(const std::filesystem::path& path);

// The most levels a card file may offer in its MenuList lines, and name in its StartTalk lines,
// each in all. A character has a handful; every slot's level list and talk levels hold them, so
// a file of millions would take the game's memory and its match start.
inline constexpr std::size_t kMaxCharacterLevels = 1000;

// The header: the menu names and the levels offered, up to "EndFirst". Past kMaxCharacterLevels
// levels, one more is kept (the file check refuses such a file) and the rest are not read.
struct CharacterHeader {
    std::vector<std::string> menuNames;
    std::vector<std::string> levels;
};
CharacterHeader readCharacterHeader(const CharacterFile& file);

// One cell the person reader stores, or a skill line.
struct PersonWrite {
    int group = 0;
    int item = 0;
    int layer = 0;
    std::string value;
    std::size_t line = 0;  // the file's line that gave the value
};
struct SkillWrite {
    int skill = 0;  // 1..8
    std::string identifier;
    std::string scriptFile;
    std::size_t line = 0;  // the file's line that gave them
};
// What a read stores: each cell and skill once, with the value of the last line taken, in the
// order the cells were first written.
struct PersonKeys {
    std::vector<PersonWrite> cells;
    std::vector<SkillWrite> skills;
};

// Person keys of the character read under `menuName` at `level` for `side` (which decides between
// the "us" and "com" shadow keys). Picture values come back as AppFolder-relative paths
// ("gif\<value>"), the way the game keeps paths.
PersonKeys readPersonKeys(const CharacterFile& file, std::string_view menuName, std::string_view level, int side);

struct TalkKeys {
    std::vector<PersonWrite> cells;
    std::vector<std::string> levels;  // levels of every talk block taken, in order
};
// Talk keys of the character `menuName` loaded at `level1` (its personlevel1).
TalkKeys readTalkKeys(const CharacterFile& file, std::string_view menuName, std::string_view level1);

// Why the file is outside the format, or nullopt. Checks that the readers can take every line as
// it is: a single non-empty menu name, at least one level offered and no more than
// kMaxCharacterLevels (also in its talk blocks), every known key with the
// values it uses, picture, folder and script names that stay inside the game's folder, and at
// every level offered a maximum HP of at least 1 (the battle divides by it) and HP, ATK and DEF
// that the battle's 16-bit values hold. One pass over the file, whatever its number of levels.
std::optional<std::string> characterFileProblem(const CharacterFile& file);

// The lines of a file whose key is none but, its blanks and letter case aside, would be one
// ("AtkingName(5)", "atkingname(2) "): the readers pass them over, so each is told, with its line
// number. Each note reads "line N: …".
std::vector<std::string> characterFileKeyNotes(const CharacterFile& file);

// A skill line that names a skill but no script file ("atkingname(2)=EW_A2="): its script is
// looked for as the character's folder itself, which the match start cannot load. Told as
// "line N: …"; nullopt for any other skill line.
std::optional<std::string> skillLineNote(const SkillWrite& skill);

// A level offered without its StartPerson block takes the lines outside the blocks alone, as the
// person reader reads any level: the person keys that stand only in blocks (its level code, ATK,
// DEF, skills) are then empty at that level, which the file check lets pass when a personhp stands
// outside. Told as "level L: …" when the file has no StartPerson=LEVEL=MENUNAME block and some
// person key stands only inside blocks; nullopt otherwise.
std::optional<std::string> characterLevelNote(const CharacterFile& file, std::string_view menuName,
                                              std::string_view level);

// Everything the notes of a character read at `level` (its person keys `keys`) tell of its file:
// the encoding note, keys that are none (characterFileKeyNotes), blocks that a start line opens
// inside another, an end line that closes none or a block left open at the end, blocks whose level
// or name misses by letter case or blanks alone, values the battle reads otherwise than they stand
// (HP, ATK, DEF and the level's number that are no whole number, slot colours that are not six
// digits from 0 to 7, names with a blank at an end, one skill in two slots), skill lines without a
// script (skillLineNote) and a level without its block (characterLevelNote). Each "line N: …",
// "level L: …" or "read as Big5, …".
std::vector<std::string> characterFileNotes(const CharacterFile& file, std::string_view menuName,
                                            std::string_view level, const PersonKeys& keys);

// What the scan tells of a file it registers: a MenuName or level with a blank (or U+FEFF) at an
// end, an empty level; each "line N: …".
std::vector<std::string> characterHeaderNotes(const CharacterFile& file);

// The smallest and largest maximum HP the battle can work with.
inline constexpr long long kMinPersonHp = 1;
inline constexpr long long kMaxPersonHp = 32767;
// ATK and DEF are 16-bit signed values in the battle.
inline constexpr long long kMinPersonAbility = -32768;
inline constexpr long long kMaxPersonAbility = 32767;

}  // namespace quorvel
