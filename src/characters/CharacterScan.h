#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AppFolder.h"

namespace quorvel {

// What a walk of the game's "character" folder found, in the order it found it: the character
// files that registered, each with its menu name, and the files and folders refused, each with
// why. The walk reads the disk only and fills no record table, so it may run on any thread; the
// records take its result on their own.
struct CharacterScan {
    std::vector<std::string> menuNames;
    std::vector<std::filesystem::path> filePaths;  // entry k is the file of menu name k
    std::vector<std::filesystem::path> badFiles;
    std::vector<std::string> badFileReasons;  // entry k says why bad file k was refused
    // The files passed over whose extension is a card file's in another letter case ("x.QVECI"),
    // each "PATH: why".
    std::vector<std::string> passedOver;
    // What the header of a registered file holds that its author likely did not mean (a blank at
    // an end of its menu name or a level, an empty level), each "card file PATH, line N: …".
    std::vector<std::string> notes;
};

// Every file with the extension "qveci" under "character" and its sub-folders, breadth-first,
// entries of a folder in name order; the extension is compared exactly, case included. Links are
// followed where they stay inside the game's folder.
CharacterScan scanCharacterFolder(const AppFolder& folder);

// Checks one character file and adds it to the scan's files or to its bad files; true when it
// registered. An empty file is neither.
bool registerCharacterFile(const std::filesystem::path& path, CharacterScan& scan);

}  // namespace quorvel
