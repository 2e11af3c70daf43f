#pragma once

#include "characters/CharacterLists.h"
#include "characters/CharacterScan.h"
#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class Dialogs;
class Random;

// The title of the game's own message boxes.
inline constexpr const char* kProgramTitle = "QuorvelZRT";
// The message a character file that cannot be read shows when a character is chosen.
inline constexpr const char* kCharacterFileErrorMessage = "讀入檔案時發生錯誤!";

// The character records of a run: the record tables the battle, the scripts and the screens read
// (PersonInfo, PersonSkillFiles), the registered character files, the files that could not be
// registered, the talk levels, and the mode-select page's choice lists and slot cards.
//
// Sides are 1 (the player) and 2 (the computer), slots 1..3. Operations named after the game's
// own take the side as their first argument in place of a player and a computer twin.
class CharacterRecords {
public:
    CharacterRecords(AppFolder folder, Dialogs& dialogs, Random& random);

    PersonInfo& personInfo() { return info_; }
    const PersonInfo& personInfo() const { return info_; }
    PersonSkillFiles& skillFiles() { return skills_; }
    const PersonSkillFiles& skillFiles() const { return skills_; }
    CharacterLists& lists() { return lists_; }
    const CharacterLists& lists() const { return lists_; }
    const AppFolder& appFolder() const { return folder_; }

    // Registered files, in registration order; entry k of both describes the same file.
    const std::vector<std::string>& menuNames() const { return menuNames_; }
    const std::vector<std::filesystem::path>& filePaths() const { return filePaths_; }
    // Files that failed registration, in order of failure, and why each failed.
    const std::vector<std::filesystem::path>& badFiles() const { return badFiles_; }
    const std::vector<std::string>& badFileReasons() const { return badFileReasons_; }
    // The levels of every talk block that applied to the side's loaded characters, slot 1 first.
    std::vector<std::string> talkLevels(int side) const;
    // Those of one slot's character only.
    const std::vector<std::string>& talkLevels(int side, int slot) const;

    // --- loading ---------------------------------------------------------------------------
    // The loading step: both name lists ready, every table and list emptied, the character
    // folder scanned, and (when anything registered) the random entry chosen in all six name
    // lists, which puts the placeholder card into every slot.
    void PersonListReload();
    // The same with the character folder's scan already made (off the window's thread).
    void PersonListReload(CharacterScan scan);
    // Registers every file with the extension "qveci" under "character" and its sub-folders,
    // breadth-first, entries of a folder in name order.
    void PersonFilesScan();
    // Registers one file, or records it among the bad files.
    void PersonFileRegister(const std::filesystem::path& path);
    // Kind 1 shows the list of bad files in the notice window; any other kind does nothing.
    void PersonFileErrorReport(int kind);
    // The notice window: shows a text modally and returns when it is closed. Without one (headless)
    // the report shows nothing.
    using NoticeWindowShow = std::function<void(const std::string& text)>;
    void setNoticeWindow(NoticeWindowShow show) { notice_ = std::move(show); }
    // The bad-file report: each file's path and, on the line below it, indented, why it was refused;
    // an empty line between two files.
    std::string badFileReportText() const;
    // One line per bad file, "path: why", in order of failure: for standard error, beside the
    // notice. Control characters in either part show escaped (visibleText).
    std::vector<std::string> badFileLines() const;
    // One line per file passed over whose extension is a card file's in another letter case:
    // "card file passed over: PATH: its extension …", control characters escaped.
    std::vector<std::string> passedOverLines() const;
    // One line per slip the scan found in the header of a registered file (CharacterScan::notes),
    // control characters and U+FEFF escaped.
    std::vector<std::string> headerNoteLines() const;
    // One line per menu name that more than one registered file gives, naming the files in order
    // of registration and the one read wherever the name is chosen (the last): the name lists
    // show the name once for each, and every entry reads that file.
    std::vector<std::string> sameNameLines() const;

    // --- reading a character ----------------------------------------------------------------
    // Fills the slot's level list from the header of the file registered under the name.
    void PersonLevelList(int side, const std::string& menuName, int slot);
    // Reads the character's person keys at a level into the slot. False (after telling the user)
    // when the file cannot be read; the slot then keeps what it held.
    bool PersonInfoRead(const std::string& menuName, const std::string& level, int slot, int side);
    // Reads the talk lines of the character loaded into the slot (after PersonInfoRead).
    bool PersonTalkRead(const std::string& menuName, int slot, int side);
    // Empties the slot's records, skill files and the talk levels the slot's character added.
    void PersonSlotClear(int side, int slot);
    // The card file the slot's records were last read from; empty when none was.
    const std::filesystem::path& slotFile(int side, int slot) const;
    // The line of that file that gave one of the slot's picture cells (group 1, item 5); 0 when
    // none did.
    std::size_t slotPictureLine(int side, int slot, const PersonCell& picture) const;
    // What the seated characters' files (the first `seated` slots of each side) hold that their
    // readers pass over: lines that name no key but look like one (characterFileKeyNotes), and
    // the keys a level without its StartPerson block is left without (characterLevelNote), each
    // as "card file FILE, line N: …" or "card file FILE, level L: …", side 1's slots first.
    std::vector<std::string> cardFileNotes(std::size_t seatedUs, std::size_t seatedCom) const;
    // A character moved from one slot to another keeps the name of its file.
    void copySlotFile(int side, int from, int to);
    // Puts the placeholder card ("?" values) into the slot.
    void PersonSlotUnknown(int side, int slot);

    // --- the mode-select page ---------------------------------------------------------------
    void PersonCardShow(int side, int slot) { lists_.PersonCardShow(side, slot, info_); }
    void PersonNameListRefresh(int side) { lists_.PersonNameListRefresh(side, menuNames_); }
    void PersonNameListSet(int side, const std::array<std::string, 3>& held) {
        lists_.PersonNameListSet(side, menuNames_, held);
    }
    bool nameListReady(int side) const { return lists_.side(side).ready; }
    void setNameListReady(int side, bool ready) { lists_.side(side).ready = ready; }
    // The user (or the program) chooses entry `index` of a name or level list; the list's click
    // handler runs as the page's would (the name handler only while the side's list is ready).
    void selectName(int side, int slot, int index);
    void selectLevel(int side, int slot, int index);
    // The click handlers themselves. A chosen character whose file cannot be read (it broke after
    // the scan) is told to the user and the slot goes back to the random choice.
    void NameListClick(int side, int slot);
    void LevelListClick(int side, int slot);

    // The player's opening line to the computer's front character in the versus intro; empty
    // when there is none.
    std::string PersonTalkPick();

private:
    // Takes a scan's files and bad files after those already registered.
    void addScan(CharacterScan scan);
    void fillNameLists();
    std::optional<std::filesystem::path> pathOf(const std::string& menuName) const;
    void reportUnreadable();
    void fallBackToRandom(int side, int slot);

    AppFolder folder_;
    Dialogs& dialogs_;
    Random& random_;
    NoticeWindowShow notice_;
    PersonInfo info_;
    PersonSkillFiles skills_;
    CharacterLists lists_;
    std::vector<std::string> menuNames_;
    std::vector<std::filesystem::path> filePaths_;
    std::vector<std::filesystem::path> badFiles_;
    std::vector<std::string> badFileReasons_;
    std::vector<std::string> passedOver_;
    std::vector<std::string> headerNotes_;
    // Each slot keeps its own talk levels, so clearing one slot leaves the others' in place.
    std::array<std::array<std::vector<std::string>, 3>, 2> talkLevels_;
    // Where each slot's character was read from, for what the game tells of it.
    struct SlotSource {
        std::filesystem::path file;
        std::vector<std::string> notes;
        std::array<std::size_t, 5> pictureLines{};  // by the picture cell's layer
    };
    SlotSource& source(int side, int slot);
    const SlotSource& source(int side, int slot) const;
    std::array<std::array<SlotSource, 3>, 2> slotSources_;
};

}  // namespace quorvel
