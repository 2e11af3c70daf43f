#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/AppFolder.h"

namespace quorvel {

// A picture the data names that the game cannot show leaves its place blank, as it always did;
// these lines say which file and why, once per file, for the player or the data's author.
class PictureNotes {
public:
    // Why the picture named `dataPath` cannot be shown: "picture not found: "DATAPATH" (PATH)" when
    // there is no such file, "picture not shown: "DATAPATH" (PATH) is no picture file" for a
    // folder, a FIFO or a device (never opened), "picture not shown: "DATAPATH" WHY" when the path
    // may not be followed (it leaves the game's folder, a name in it is too long:
    // AppFolder::resolve's why); empty when the file is there or nothing is named. An `origin` says what named it (a card file's
    // key, a buff's main(4)): ", named by ORIGIN" follows.
    static std::string problem(const AppFolder& folder, std::string_view dataPath, std::string_view origin = {});
    static std::string namedBy(std::string line, std::string_view origin);
    // The name as a note quotes it, so that a blank at its end shows; what would not show escaped.
    static std::string quoted(std::string_view dataPath);
    // A picture that is there but would take the pictures the window holds past their budget of
    // `budgetBytes` at the size it would be held, W × H: "picture not shown: "DATAPATH" (PATH): its
    // W × H pixels would take the pictures held past their N MB", with the origin as problem() gives it.
    static std::string pastBudget(std::string_view dataPath, const std::string& path, int width, int height,
                                  std::int64_t budgetBytes, std::string_view origin = {});
    // A picture whose decoding would take more than it may, `limitBytes` (what the size its header
    // gives needs, or a bound for every picture): "picture not shown: "DATAPATH" (PATH): reading its
    // W × H pixels would take more than N MB", with the origin as problem() gives it.
    static std::string pastReadingLimit(std::string_view dataPath, const std::string& path, int width, int height,
                                        std::int64_t limitBytes, std::string_view origin = {});

    // A picture whose header gives more pixels, W × H, than its `fileBytes` can hold, compressed
    // at the best its format allows (cut short, or a header that lies): "picture not shown:
    // "DATAPATH" (PATH): its header gives W × H pixels, more than its N bytes can hold", with the
    // origin as problem() gives it.
    static std::string cutShort(std::string_view dataPath, const std::string& path, int width, int height,
                                std::int64_t fileBytes, std::string_view origin = {});

    // True the first time a line is asked for `file`: each file is named once.
    bool first(const std::string& file) { return named_.insert(file).second; }

private:
    std::set<std::string> named_;
};

}  // namespace quorvel
