#pragma once

#include <optional>
#include <string_view>

namespace quorvel::battle {

// Applies a modifier list ("+2=*3=", items each closed by "=") to a total. Operators: + - * add,
// subtract, multiply; "/" divides, adds 0.9 and takes the floor; "\" divides whole numbers
// toward zero; "@" sets the total and locks it. Each result goes to the nearest integer, halves
// to even. Nothing happens while `lock` is set; an "@" item sets it and ends the list. An item
// whose value is not a number, and a division by 0, is passed over.
void formulaApply(std::string_view list, int& total, int& lock);

// An item's value as formulaApply reads it: the whole text a number (blanks around it allowed),
// nothing otherwise.
std::optional<double> formulaItemValue(std::string_view text);

}  // namespace quorvel::battle
