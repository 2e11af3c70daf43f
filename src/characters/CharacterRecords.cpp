/*
 * Keeps the run's character records and drives the mode-select page's lists. A scan's registered
 * files (menuNames_ and filePaths_, kept parallel) and its refused files are appended, and the
 * name lists are refilled from the whole set of menu names. Choosing a name goes through
 * NameListClick, which fills the slot's level list from the file header and picks the last level.
 * That runs LevelListClick, which clears the slot, reads person keys, reads talk for side 1 only,
 * and shows the card. Every read reloads the file and checks it as a whole, so a file that broke
 * after the scan sends the slot back to the random entry.
 */
#include "characters/CharacterRecords.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "characters/CharacterFile.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/VisibleText.h"

namespace quorvel {

namespace fs = std::filesystem;

CharacterRecords::CharacterRecords(AppFolder folder, Dialogs& dialogs, Random& random)
    : folder_(std::move(folder)), dialogs_(dialogs), random_(random) {}

// Side is checked here because talkLevels_ is indexed without a check; the levels come out as slot
// 1's, then slot 2's, then slot 3's.
std::vector<std::string> CharacterRecords::talkLevels(int side) const {
    if (side < 1 || side > 2) throw std::out_of_range("side " + std::to_string(side) + " outside 1..2");
    std::vector<std::string> all;
    for (const auto& slot : talkLevels_[static_cast<std::size_t>(side - 1)])
        all.insert(all.end(), slot.begin(), slot.end());
    return all;
}

const std::vector<std::string>& CharacterRecords::talkLevels(int side, int slot) const {
    // The call is made only for its range check on side and slot; its result is dropped.
    PersonInfo::index(side, slot, 1, 1, 1);  // refuses a side or slot outside the table
    return talkLevels_[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(slot - 1)];
}

void CharacterRecords::PersonListReload() { PersonListReload(scanCharacterFolder(folder_)); }

void CharacterRecords::PersonListReload(CharacterScan scan) {
    // Both sides are made ready first, because the selectName calls below run NameListClick, which
    // does nothing on a side that is not ready.
    setNameListReady(1, true);
    setNameListReady(2, true);
    badFiles_.clear();
    badFileReasons_.clear();
    passedOver_.clear();
    headerNotes_.clear();
    info_.clear();
    skills_.clear();
    for (auto& side : talkLevels_)
        for (auto& slot : side) slot.clear();
    slotSources_ = {};
    menuNames_.clear();
    filePaths_.clear();
    lists_.clearAll();
    addScan(std::move(scan));
    // The name lists were filled only if the scan registered a file, so with no character at all
    // every list stays empty and no slot gets a placeholder. Entry 0 of each filled list is the
    // random entry.
    if (lists_.names(1, 1).count() > 0) {
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) selectName(side, slot, 0);
    }
}

void CharacterRecords::PersonFilesScan() { addScan(scanCharacterFolder(folder_)); }

void CharacterRecords::addScan(CharacterScan scan) {
    const auto append = [](auto& to, auto& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    };
    // A scan that only found bad files leaves the name lists as they were.
    const bool registered = !scan.filePaths.empty();
    append(menuNames_, scan.menuNames);
    append(filePaths_, scan.filePaths);
    append(badFiles_, scan.badFiles);
    append(badFileReasons_, scan.badFileReasons);
    append(passedOver_, scan.passedOver);
    append(headerNotes_, scan.notes);
    // The name lists are filled once for the whole scan, not at every file: with thousands of
    // files, refilling them at each one made the scan quadratic.
    if (registered) fillNameLists();
}

void CharacterRecords::PersonFileRegister(const fs::path& path) {
    // A file registered alone (from the file dialog) is offered at once.
    CharacterScan one;
    // A refused file goes to the scan's bad files and registers nothing, so addScan then leaves
    // the name lists alone.
    registerCharacterFile(path, one);
    addScan(std::move(one));
}

void CharacterRecords::fillNameLists() {
    lists_.PersonNameListFill(1, menuNames_);
    lists_.PersonNameListFill(2, menuNames_);
}

std::string CharacterRecords::badFileReportText() const {
    std::string text = "大小姐您好\n\n在讀取某些卡片人物資訊檔案時發生了錯誤，\n請大小姐對以下檔案進行個別檢查：\n\n";
    // The player who starts the game from a desktop sees no standard error: each file comes with
    // why it was refused, on the line below its path, and an empty line parts the files, whose
    // reasons may wrap over several lines.
    for (std::size_t k = 0; k < badFiles_.size(); ++k)
        text += std::string(k == 0 ? "" : "\n") + visibleText(badFiles_[k].string()) + "\n\u3000" +
                visibleText(badFileReasons_[k]) + "\n";
    text += "\n\n\n\n\n\n";
    text += "—— 夜鴉館 卡片人物管理員\n";
    return text;
}

std::vector<std::string> CharacterRecords::badFileLines() const {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < badFiles_.size(); ++k) {
        // A file name or a value quoted from a file may hold a line break: one file stays one line.
        lines.push_back(visibleText(badFiles_[k].string() + ": " + badFileReasons_[k]));
    }
    return lines;
}

std::vector<std::string> CharacterRecords::passedOverLines() const {
    std::vector<std::string> lines;
    for (const std::string& file : passedOver_) lines.push_back(visibleText("card file passed over: " + file));
    return lines;
}

std::vector<std::string> CharacterRecords::headerNoteLines() const {
    std::vector<std::string> lines;
    for (const std::string& note : headerNotes_) lines.push_back(visibleText(note));
    return lines;
}

std::vector<std::string> CharacterRecords::sameNameLines() const {
    // A collection may hold thousands of files: one pass, the files of each name gathered.
    std::unordered_map<std::string_view, std::vector<std::size_t>> filesOf;
    std::vector<std::string_view> order;
    for (std::size_t k = 0; k < menuNames_.size(); ++k) {
        auto& files = filesOf[menuNames_[k]];
        // A name enters `order` when its second file arrives, so only repeated names get a line.
        // The lines follow where each name's second file falls. For example, with names A,B,A,B,A,
        // A is added at k=2 and B at k=3. A's line then names files 0, 2 and 4, and says file 4 is
        // read.
        if (files.size() == 1) order.push_back(menuNames_[k]);
        files.push_back(k);
    }
    std::vector<std::string> lines;
    for (const std::string_view name : order) {
        const auto& files = filesOf[name];
        std::string line = "the MenuName \"" + std::string(name) + "\" is given by " + std::to_string(files.size()) +
                           " character files:";
        for (std::size_t i = 0; i < files.size(); ++i) line += (i ? ", " : " ") + filePaths_[files[i]].string();
        // It is the last file because pathOf searches from the end.
        line += "; wherever it is chosen, the last, " + filePaths_[files.back()].string() + ", is read";
        lines.push_back(visibleText(line));
    }
    return lines;
}

void CharacterRecords::PersonFileErrorReport(int kind) {
    if (kind != 1 || !notice_) return;
    notice_(badFileReportText());
}

std::optional<fs::path> CharacterRecords::pathOf(const std::string& menuName) const {
    // The search runs from the end, so the most recently registered file with that name wins; a
    // name registered by no file gives nullopt.
    for (std::size_t k = menuNames_.size(); k-- > 0;)
        if (menuNames_[k] == menuName) return filePaths_[k];
    return std::nullopt;
}

void CharacterRecords::reportUnreadable() {
    dialogs_.message(kCharacterFileErrorMessage, kProgramTitle, DialogButtons::Ok, DialogIcon::None);
}

void CharacterRecords::PersonLevelList(int side, const std::string& menuName, int slot) {
    ChoiceList& levels = lists_.levels(side, slot);
    // The list is emptied before the read, so an unreadable file leaves it empty, and
    // NameListClick takes that as the cue to fall back.
    levels.clear();
    const auto path = pathOf(menuName);
    // A name with no registered file goes through the same check with a default CharacterFile.
    const CharacterFile file = path ? loadCharacterFile(*path) : CharacterFile{};
    if (file.status != CharacterFile::Status::Ok || characterFileProblem(file)) {
        reportUnreadable();
        return;
    }
    // Levels keep the header's order; NameListClick picks the last of them.
    for (const std::string& level : readCharacterHeader(file).levels) levels.add(level);
}

bool CharacterRecords::PersonInfoRead(const std::string& menuName, const std::string& level, int slot, int side) {
    PersonInfo::index(side, slot, 1, 1, 1);  // refuses a bad side or slot before any file is read
    const auto path = pathOf(menuName);
    const CharacterFile file = path ? loadCharacterFile(*path) : CharacterFile{};
    // The file may have changed since the scan: it is checked again as a whole, so a broken file
    // stores nothing rather than part of a character.
    if (file.status != CharacterFile::Status::Ok || characterFileProblem(file)) {
        reportUnreadable();
        return false;
    }
    const PersonKeys keys = readPersonKeys(file, menuName, level, side);
    SlotSource& from = source(side, slot);
    for (const PersonWrite& w : keys.cells) {
        info_.at(side, slot, w.group, w.item, w.layer) = w.value;
        // Only picture cells with layers 1..5 have their source line recorded, one per entry of
        // pictureLines.
        if (w.group == cell::cardjpg.group && w.item == cell::cardjpg.item && w.layer >= 1 &&
            w.layer <= static_cast<int>(from.pictureLines.size()))
            from.pictureLines[static_cast<std::size_t>(w.layer - 1)] = w.line;
    }
    from.file = *path;
    from.notes = characterFileNotes(file, menuName, level, keys);
    // Column 1 holds the skill identifier and column 2 the script file. kOrigin holds "path, line
    // N" for messages about the skill.
    for (const SkillWrite& s : keys.skills) {
        skills_.at(side, slot, s.skill, 1) = s.identifier;
        skills_.at(side, slot, s.skill, 2) = s.scriptFile;
        skills_.at(side, slot, s.skill, PersonSkillFiles::kOrigin) =
            path->string() + ", line " + std::to_string(s.line);
    }
    return true;
}

CharacterRecords::SlotSource& CharacterRecords::source(int side, int slot) {
    PersonInfo::index(side, slot, 1, 1, 1);  // refuses a side or slot outside the table
    return slotSources_[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(slot - 1)];
}

const CharacterRecords::SlotSource& CharacterRecords::source(int side, int slot) const {
    PersonInfo::index(side, slot, 1, 1, 1);
    return slotSources_[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(slot - 1)];
}

std::vector<std::string> CharacterRecords::cardFileNotes(std::size_t seatedUs, std::size_t seatedCom) const {
    std::vector<std::string> lines;
    // A file seated in several slots (both sides playing one character) is named once.
    std::set<std::string> said;
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= static_cast<int>(std::min<std::size_t>(side == 1 ? seatedUs : seatedCom, 3)); ++slot)
            for (const std::string& note : source(side, slot).notes) {
                std::string line = "card file " + source(side, slot).file.string() + ", " + note;
                if (said.insert(line).second) lines.push_back(std::move(line));
            }
    return lines;
}

bool CharacterRecords::PersonTalkRead(const std::string& menuName, int slot, int side) {
    // The level comes from the record PersonInfoRead just stored, so this must run after it.
    const std::string level1 = info_.at(side, slot, cell::personlevel1);
    const auto path = pathOf(menuName);
    const CharacterFile file = path ? loadCharacterFile(*path) : CharacterFile{};
    if (file.status != CharacterFile::Status::Ok || characterFileProblem(file)) {
        reportUnreadable();
        return false;
    }
    const TalkKeys talk = readTalkKeys(file, menuName, level1);
    for (const PersonWrite& w : talk.cells) info_.at(side, slot, w.group, w.item, w.layer) = w.value;
    auto& levels = talkLevels_[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(slot - 1)];
    // Levels are appended rather than replaced; LevelListClick calls PersonSlotClear first, so a
    // reloaded slot does not keep old ones.
    levels.insert(levels.end(), talk.levels.begin(), talk.levels.end());
    return true;
}

void CharacterRecords::PersonSlotClear(int side, int slot) {
    info_.clearSlot(side, slot);
    skills_.clearSlot(side, slot);
    talkLevels_[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(slot - 1)].clear();
    source(side, slot) = {};
}

const std::filesystem::path& CharacterRecords::slotFile(int side, int slot) const { return source(side, slot).file; }

std::size_t CharacterRecords::slotPictureLine(int side, int slot, const PersonCell& picture) const {
    const auto& lines = source(side, slot).pictureLines;
    // 0 is returned for any cell other than the picture cell, or for a layer outside 1..5.
    if (picture.group != cell::cardjpg.group || picture.item != cell::cardjpg.item || picture.layer < 1 ||
        picture.layer > static_cast<int>(lines.size()))
        return 0;
    return lines[static_cast<std::size_t>(picture.layer - 1)];
}

// The whole source is copied: the file, its notes and its picture lines.
void CharacterRecords::copySlotFile(int side, int from, int to) { source(side, to) = source(side, from); }

void CharacterRecords::PersonSlotUnknown(int side, int slot) {
    // The slot is cleared first, so no value from a previous character survives; the cells set
    // below get fixed placeholder values.
    info_.clearSlot(side, slot);
    source(side, slot) = {};
    info_.at(side, slot, cell::cardjpg) = "gif\\system\\personunknown.jpg";
    for (PersonCell c : {cell::personname, cell::personengname, cell::personpname, cell::personhp, cell::personatk,
                         cell::persondef, cell::personlevel1, cell::personlevel2})
        info_.at(side, slot, c) = "?";
    info_.at(side, slot, cell::cardid) = "??????";
    info_.at(side, slot, cell::atkingfontck) = "1";
    info_.at(side, slot, cell::persontg) = "000000";
}

void CharacterRecords::selectName(int side, int slot, int index) {
    // Selecting alone does not load anything; the handler is called here as the page's click would
    // call it.
    lists_.names(side, slot).select(index);
    NameListClick(side, slot);
}

void CharacterRecords::selectLevel(int side, int slot, int index) {
    lists_.levels(side, slot).select(index);
    LevelListClick(side, slot);
}

void CharacterRecords::NameListClick(int side, int slot) {
    if (!nameListReady(side)) return;
    // The refresh comes first, so the side's three lists are made distinct before the chosen text
    // is read back.
    PersonNameListRefresh(side);
    const std::string name = lists_.names(side, slot).text;
    if (name != kRandomCharacterEntry && !name.empty()) {
        PersonLevelList(side, name, slot);
    } else {
        lists_.levels(side, slot).clear();
        PersonSlotUnknown(side, slot);
        PersonCardShow(side, slot);
    }
    // A named character whose level list is still empty (the file was unreadable, or its header
    // gave no level) falls back to random. The random entry, or an empty one, keeps the
    // placeholder card already shown.
    const int levels = lists_.levels(side, slot).count();
    if (levels > 0)
        selectLevel(side, slot, levels - 1);
    else if (name != kRandomCharacterEntry && !name.empty())
        fallBackToRandom(side, slot);
}

void CharacterRecords::LevelListClick(int side, int slot) {
    const std::string name = lists_.names(side, slot).text;
    const std::string level = lists_.levels(side, slot).text;
    // The slot is emptied before the read, so a failed read leaves no half-loaded character for
    // the fallback to replace.
    PersonSlotClear(side, slot);
    if (!PersonInfoRead(name, level, slot, side)) {
        fallBackToRandom(side, slot);
        return;
    }
    // Only the player's character speaks in the versus intro.
    if (side == 1) PersonTalkRead(name, slot, side);
    PersonCardShow(side, slot);
}

// A chosen character that cannot be loaded must not stay in the slot under its name: the match
// would start with an empty record (no HP to divide by). The slot goes back to the random choice,
// and the side's other lists offer the name again.
void CharacterRecords::fallBackToRandom(int side, int slot) {
    const bool wasReady = nameListReady(side);
    // While the lists are not ready, NameListClick returns at once, so this fallback cannot set
    // off another click handler.
    setNameListReady(side, false);
    ChoiceList& names = lists_.names(side, slot);
    // The last list entry equal to the random entry is selected.
    names.select(names.lastIndexOf(kRandomCharacterEntry));
    lists_.levels(side, slot).clear();
    PersonSlotUnknown(side, slot);
    PersonCardShow(side, slot);
    // The refresh runs only if the side was ready on entry, so the name given up is offered again
    // in the side's other lists.
    if (wasReady) PersonNameListRefresh(side);
}

}  // namespace quorvel
