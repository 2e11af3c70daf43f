#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::test {

// A game folder whose data names pictures it does not have, one of each kind: 甲's card picture,
// figure, shadow, strip figure and portrait; the cut-in (and its second picture) of 甲's skill; the
// icon of the buff it gives; the look of the actual status it gives. 乙 names no picture. The skill
// lights at its first fight start, at the next two shows its cut-in and gives both statuses (each
// picture is shown over and over), and at the fourth ends the battle with an unknown command.
// Returns the lines that name the pictures, for a folder at `root`, in the order the battle comes
// to them, with what named each (a card file's key with its line, the skill whose command shows a
// cut-in) where the game tells it.
inline std::vector<std::string> writePicturelessGame(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    auto write = [&](const std::string& relative, const std::string& text) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    };
    write("character/a.qveci",
          "Q4VX435S\nMenuName=甲\nMenuList=LV1\nEndFirst\npersonengname=a\npersonmini=a\\mini.png\n"
          "personsmalldown=a\\shadow.png\npersonbig=a\\big.png\npersonf=a\\strip.png\ncardjpg=a\\card.png\n"
          "atkingname(5)=P1=P1.qvevs\nStartPerson=LV1=甲\npersonhp=10\npersonatk=2\npersondef=1\nEndPerson\n");
    write("character/a/P1.qvevs",
          "Dim runs\r\n"
          "Function main(n)\r\n"
          "  Select Case n\r\n"
          "    Case 1: main = \"P1\"\r\n"
          "    Case 2: main = \"9\"\r\n"
          "    Case 3: main = \"P1\"\r\n"
          "    Case 4: main = \"shows\"\r\n"
          "  End Select\r\n"
          "End Function\r\n"
          "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
          "  runs = runs + 1\r\n"
          "  Select Case runs\r\n"
          "    Case 1: passive = \"AtkingTurnOnOff#1=\"\r\n"
          "    Case 2, 3: passive = \"AtkingStartPlay#gif\\a\\cutin.png,gif\\a\\cutin2.png=\" & _\r\n"
          "      \"PersonAddBuff#1,1,Guard,1,2=PersonAddActualStatus#2,1,Mist,9=\"\r\n"
          "    Case Else: passive = \"TheEnd#1=\"\r\n"
          "  End Select\r\n"
          "End Function\r\n");
    write("character/b.qveci",
          "Q4VX435S\nMenuName=乙\nMenuList=LV1\nEndFirst\npersonengname=b\nStartPerson=LV1=乙\npersonhp=10\n"
          "personatk=2\npersondef=1\nEndPerson\n");
    write("Buff/guard.qvevsbf",
          "Function main(n)\r\n If n = 1 Then main = \"Guard\"\r\n If n = 4 Then main = \"gif\\buff\\guard.png\"\r\n"
          "End Function\r\n");
    write("CharacterActualStatus/mist.qvevsc",
          "Function main(n)\r\n If n = 1 Then main = \"Mist\"\r\n If n = 2 Then main = \"74\"\r\nEnd Function\r\n"
          "Function ActualStatus(oNs, person, pages, tot, bf, bs, vsF, vsS, pt, stage)\r\n"
          " ActualStatus = \"EventAddActualStatusData#gif\\mist\\big.png,gif\\mist\\mini.png,gif\\mist\\shadow.png,"
          "gif\\mist\\strip.png,0,-480,0,-480=\"\r\n"
          "End Function\r\n");
    // What named each, where the battle knows it: the card file's keys, the skill's cut-in command
    // and the buff's main(4).
    const std::string card = (root / "character" / "a.qveci").string();
    const std::string buff = (root / "Buff" / "guard.qvevsbf").string();
    const std::string cutIn =
        "AtkingStartPlay of passive skill 5 \"P1\" of side 1 slot 1 (a), file " + (root / "character" / "a" / "P1.qvevs").string();
    const std::pair<const char*, std::string> pictures[] = {{"a\\card.png", "cardjpg in " + card + ", line 10"},
                                                            {"a\\mini.png", "personmini in " + card + ", line 6"},
                                                            {"a\\shadow.png", "personsmalldown in " + card + ", line 7"},
                                                            {"a\\strip.png", "personf in " + card + ", line 9"},
                                                            {"a\\big.png", "personbig in " + card + ", line 8"},
                                                            {"a\\cutin.png", cutIn},
                                                            {"a\\cutin2.png", cutIn},
                                                            {"buff\\guard.png", "main(4) of buff \"Guard\" in " + buff},
                                                            {"mist\\mini.png", ""},
                                                            {"mist\\shadow.png", ""},
                                                            {"mist\\strip.png", ""},
                                                            {"mist\\big.png", ""}};
    std::vector<std::string> lines;
    for (const auto& [picture, origin] : pictures) {
        std::string relative = picture;
        for (char& c : relative)
            if (c == '\\') c = '/';
        lines.push_back("picture not found: \"gif\\" + std::string(picture) + "\" (" +
                        (root / "gif" / relative).string() + ")" + (origin.empty() ? "" : ", named by " + origin));
    }
    return lines;
}

// The lines of a program's error output that name pictures, in order; the platform may say other
// things there (no audio device, …).
inline std::vector<std::string> pictureLines(const std::string& err) {
    std::vector<std::string> named;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("picture ", 0) == 0) named.push_back(line);
    return named;
}

}  // namespace quorvel::test
