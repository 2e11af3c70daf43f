/*
 * Loads character card files, checks their signature line, and reads header, person and talk keys
 * from the kept text. Every reader walks the lines with forEachCharacterLine, which stops when the
 * callback returns false, and splits each with splitCharacterLine. The person and talk readers
 * skip blocks meant for other levels or names and send their values through CellWrites, so a
 * repeated key keeps one entry with the last value and line, in first-write order. A file whose
 * signature fails keeps no text, so every later reader finds no lines.
 */
#include "characters/CharacterFile.h"

#include <cstdio>
#include <map>

#include "characters/CharacterKeys.h"
#include "characters/CharacterLines.h"
#include "platform/AppFolder.h"
#include "platform/TextFile.h"
#include "platform/VisibleText.h"

namespace quorvel {

namespace {

// Used to drop talk lines whose first value is empty.
bool isTalkKey(std::string_view key) { return key.starts_with("Talk"); }

// A line quoted in a message as it is, with what would not show made visible: a blank as "␠", a
// control character and the byte-order mark escaped as every message shows them ("\t" for a tab,
// "\uFEFF", visibleText), a blank that Unicode has beside the ASCII one as its code ("<U+3000>").
// Its first 40 characters, the rest cut with "…".
std::string visibleLine(std::string_view line) {
    constexpr std::size_t kMostShown = 40;
    std::string out = "\"";
    std::size_t i = 0;
    // Counts characters, not bytes, so 40 three-byte characters take 120 bytes of the line.
    for (std::size_t shown = 0; i < line.size() && shown < kMostShown; ++shown) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Length comes from the lead byte; substr stops at the line's end, so a cut sequence takes
        // only the bytes left and i advances by that real size.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string_view character = line.substr(i, length);
        i += character.size();
        if (c == ' ') {
            out += "␠";
        } else if (c < 0x20 || c == 0x7F) {
            appendVisible(out, static_cast<char>(c));
        } else if (character == kByteOrderMark) {
            out += kByteOrderMarkShown;
        } else if (character == "\u00A0" || character == "\u200B" || character == "\u3000") {
            char code[16];
            const auto b = [&](std::size_t k) { return static_cast<unsigned char>(character[k]) & 0x3F; };
            const unsigned value = length == 2 ? (c & 0x1F) << 6 | b(1) : (c & 0x0F) << 12 | b(1) << 6 | b(2);
            std::snprintf(code, sizeof code, "<U+%04X>", value);
            out += code;
        } else {
            out += character;
        }
    }
    // The ellipsis goes inside the closing quote only when the line was cut.
    return out + (i < line.size() ? "…\"" : "\"");
}

// An empty first line reads "the first line is empty, not" followed by the quoted signature.
std::string wrongSignature(std::string_view first) {
    const std::string wanted = "\"" + std::string(kCharacterFileSignature) + "\"";
    return "the first line is " + (first.empty() ? std::string("empty") : visibleLine(first)) + ", not " + wanted;
}

// Collects cell writes so that a file repeating one key a million times keeps one value per cell.
class CellWrites {
public:
    void write(int group, int item, int layer, std::string_view value, std::size_t line) {
        // Packs the cell into one number in base 100, e.g. group 3, item 12, layer 2 give 31202;
        // keys stay distinct while item and layer are below 100.
        const int key = (group * 100 + item) * 100 + layer;
        // The new cell's index is stored only when the key was not seen before.
        const auto [it, fresh] = index_.try_emplace(key, cells_.size());
        if (fresh) {
            cells_.push_back({group, item, layer, std::string(value), line});
        } else {
            // A repeated write replaces the value and line but keeps the cell's first place.
            cells_[it->second].value.assign(value);
            cells_[it->second].line = line;
        }
    }
    void write(const PersonCell& c, std::string_view value, std::size_t line) {
        write(c.group, c.item, c.layer, value, line);
    }
    std::vector<PersonWrite> take() { return std::move(cells_); }

private:
    std::vector<PersonWrite> cells_;
    std::map<int, std::size_t> index_;
};

}  // namespace

CharacterFile parseCharacterText(std::string text) {
    CharacterFile file;
    file.text = std::move(text);
    std::string_view first;
    std::size_t lines = 0;
    // The callback returns false after its first call, so only the first line it is given is read,
    // with its number.
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        lines = number;
        first = line;
        return false;
    });
    // Nothing was handed to the callback.
    if (lines == 0) {
        // Only line ends, or nothing at all: no line to read.
        file.status = CharacterFile::Status::Empty;
        file.error = "the file is empty";
        // An empty line before the signature is a wrong first line, not an empty file.
        if (!file.text.empty()) {
            file.status = CharacterFile::Status::BadSignature;
            file.error = wrongSignature({});
        }
    } else if (lines != 1 || first != kCharacterFileSignature) {
        file.status = CharacterFile::Status::BadSignature;
        // The first line that is not empty comes later: line 1 is empty.
        file.error = wrongSignature(lines != 1 ? std::string_view() : first);
    } else {
        file.status = CharacterFile::Status::Ok;
    }
    // Clearing the text on any failure means the readers see no lines.
    if (file.status != CharacterFile::Status::Ok) file.text.clear();
    return file;
}

CharacterFile loadCharacterFile(const std::filesystem::path& path) {
    TextFileResult text = readTextFile(path);
    if (!text.ok) {
        CharacterFile file;
        file.status = CharacterFile::Status::Unreadable;
        file.error = text.error;
        return file;
    }
    CharacterFile file = parseCharacterText(std::move(text.text));
    // Encoding notes are kept only for a file that parsed; the Windows-1252 note is written last,
    // so it wins when both apply.
    if (text.strayLine > 0 && file.status == CharacterFile::Status::Ok) file.encodingNote = strayBytesSaid(text);
    if (text.latinLine > 0 && file.status == CharacterFile::Status::Ok)
        file.encodingNote = "line " + std::to_string(text.latinLine) + ": \"" + visibleText(text.latinRead) +
                            "\" looks like Windows-1252 text (\"" + visibleText(text.latinMeant) +
                            "\") read as Big5, as a file that is not UTF-8 is read: save it as UTF-8";
    return file;
}

CharacterHeader readCharacterHeader(const CharacterFile& file) {
    CharacterHeader header;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t) {
        const CharacterLineFields f = splitCharacterLine(line);
        // Reading stops at EndFirst.
        if (f.key == "EndFirst") return false;
        if (f.key == "MenuName" && f.fields >= 2) header.menuNames.emplace_back(f.value(1));
        if (f.key == "MenuList")
            forEachLineValue(line, [&](std::string_view v) {
                // The test allows one level past kMaxCharacterLevels, so the file check can see
                // the limit was passed.
                if (header.levels.size() <= kMaxCharacterLevels) header.levels.emplace_back(v);
            });
        return true;
    });
    return header;
}

PersonKeys readPersonKeys(const CharacterFile& file, std::string_view menuName, std::string_view level, int side) {
    CellWrites cells;
    std::vector<SkillWrite> skills;
    // Starts false, so lines before any StartPerson are read for every level.
    bool skipping = false;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (skipping) {
            if (f.key == "EndPerson") skipping = false;
            return true;
        }
        if (f.key == "StartPerson") {
            // A block is read only when both its level (field 1) and its menu name (field 2)
            // match; any other is skipped until EndPerson.
            skipping = !(f.value(1) == level && f.value(2) == menuName);
            return true;
        }
        const auto found = personKeys().find(f.key);
        if (found == personKeys().end() || f.fields < 2) return true;
        const PersonKey& k = found->second;
        const std::string_view value = f.value(1);
        switch (k.kind) {
        case PersonKeyKind::Plain:
            cells.write(k.target, value, number);
            break;
        case PersonKeyKind::Picture:
            // An empty picture stays empty instead of becoming a bare folder path.
            cells.write(k.target, value.empty() ? std::string() : AppFolder::normalise("gif\\" + std::string(value)),
                        number);
            break;
        case PersonKeyKind::SideOnly:
            if (k.side == side) cells.write(k.target, value, number);
            break;
        case PersonKeyKind::Skill: {
            // A skill needs its script field; a later line for the same skill replaces the earlier
            // entry in place.
            if (f.fields < 3) break;
            cells.write(k.target, value, number);
            SkillWrite w{k.skill, std::string(value), std::string(f.value(2)), number};
            bool replaced = false;
            for (SkillWrite& s : skills)
                if (s.skill == k.skill) s = w, replaced = true;
            if (!replaced) skills.push_back(std::move(w));
            break;
        }
        }
        return true;
    });
    return PersonKeys{cells.take(), std::move(skills)};
}

TalkKeys readTalkKeys(const CharacterFile& file, std::string_view menuName, std::string_view level1) {
    CellWrites cells;
    TalkKeys out;
    bool skipping = false;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (skipping) {
            if (f.key == "EndTalk") skipping = false;
            return true;
        }
        // Checked before StartTalk so a talk key with an empty value is dropped entirely.
        if (isTalkKey(f.key) && f.value(1).empty()) return true;
        if (f.key == "StartTalk") {
            bool applies = false;
            std::size_t n = 0;
            if (f.value(1) == menuName)
                forEachLineValue(line, [&](std::string_view v) { applies = applies || (++n >= 2 && v == level1); });
            if (applies) {
                n = 0;
                forEachLineValue(line, [&](std::string_view v) {
                    if (++n >= 2) out.levels.emplace_back(v);
                });
            }
            skipping = !applies;
            return true;
        }
        const auto found = talkKeys().find(f.key);
        if (found == talkKeys().end()) return true;
        const TalkKey& k = found->second;
        // Addressed keys need two values and write them to layers 1 and 2 of the same item.
        if (k.addressed) {
            if (f.fields < 3) return true;
            cells.write(cell::kTalkGroup, k.item, 1, f.value(1), number);
            cells.write(cell::kTalkGroup, k.item, 2, f.value(2), number);
        } else {
            cells.write(cell::kTalkGroup, k.item, 1, f.value(1), number);
        }
        return true;
    });
    out.cells = cells.take();
    return out;
}

}  // namespace quorvel
