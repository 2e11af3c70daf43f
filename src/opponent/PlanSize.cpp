#include "opponent/PlanSize.h"

#include <algorithm>
#include <cctype>

#include "battle/NumberText.h"

namespace quorvel::opponent {

namespace {

// Whether the text begins with a number, as the battle reads numbers kept as text.
bool beginsWithNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

}  // namespace

int clampCardValue(int value) { return std::clamp(value, -32768, 32767); }

int normalisePlanSize(int size) { return std::clamp(size, 1, kMaxPlanSize); }

int planSizeFromSettings(bool custom, std::string_view text) {
    if (!custom) return kDefaultPlanSize;
    if (!beginsWithNumber(text)) return kDefaultPlanSize;
    return normalisePlanSize(battle::textToInt(text));
}

}  // namespace quorvel::opponent
