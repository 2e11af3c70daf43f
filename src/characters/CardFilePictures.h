#pragma once

#include <string>
#include <vector>

namespace quorvel {

class CharacterRecords;

// A picture the data names, and what named it, for the note of one that is not there.
struct NamedPicture {
    std::string dataPath;
    std::string origin;  // "personbig in /…/goldbell.qveci, line 14"
};

// What the screen shows of the character in a slot from its card file's keys: its card picture,
// figure, shadow, strip figure and portrait, in that order, each with its key, the file and the
// line that gave it. Keys the file leaves empty are left out.
std::vector<NamedPicture> cardFilePictures(const CharacterRecords& records, int side, int slot);

}  // namespace quorvel
