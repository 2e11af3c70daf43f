#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A text file decoded once to UTF-8: UTF-8 with or without BOM, UTF-16 with BOM, else Big5
// (code page 950, the encoding of older data files). Read as Big5, a byte that is no Big5 character
// (a lead byte with no second byte it pairs with, or a pair Big5 does not have) becomes the
// replacement character U+FFFD, as the system code page reads it: the text is read all the same.
struct TextFileResult {
    bool ok = false;
    // The file was read, but its bytes are no text the game reads (binary, UTF-16 without its mark
    // or broken): not a file that is missing or will not open.
    bool notText = false;
    std::string text;   // UTF-8, without BOM
    std::string error;  // why it could not be read, for a message a data author can act on
    // Read as Big5, but where it reads as Windows-1252 text would (latinLikeText): the first line
    // of that (0 when none), its word as Big5 reads it and as Windows-1252 would.
    std::size_t latinLine = 0;
    std::string latinRead;
    std::string latinMeant;
    // Read as Big5 with bytes Big5 does not have, each read as U+FFFD: the first line holding such
    // bytes (0 when none) and how many lines do.
    std::size_t strayLine = 0;
    std::size_t strayLines = 0;
};

// What a note says of a text read so: "read as Big5, line 3 holds bytes Big5 does not have, each
// read as "�" (saved as Windows-1252? save it as UTF-8)", and how many more lines do.
std::string strayBytesSaid(const TextFileResult& text);
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

TextFileResult readTextFile(const std::filesystem::path& path);
// What a text of Windows-1252 looks like to the Big5 reading: each Latin-1 letter (0xC0 to 0xFF)
// takes the ASCII letter after it for its second byte, inside a word of ASCII letters ("Éfile"
// reads "仜ile", "naïve" "na鴳e"). Chinese text comes in runs of characters, most of whose second
// bytes are no ASCII: bytes whose every double-byte character has an ASCII second byte, and one
// of them inside such a word, are taken for Windows-1252. The offset of the first such character.
std::optional<std::size_t> latinLikeText(std::string_view big5Bytes);
TextFileResult decodeText(std::string_view bytes);

// Lines end at CR LF or a lone CR, as the game's data files end them, and at a lone LF as files
// written on Linux end them. A final line ending does not start an empty last line.
std::vector<std::string> splitLines(std::string_view text);

// Whole-file reads are capped: no data file of the game comes near it, and a huge or endless file
// (a device, a mistake) must not take the program's memory.
inline constexpr std::uintmax_t kMaxTextFileBytes = 16u * 1024 * 1024;

}  // namespace quorvel
