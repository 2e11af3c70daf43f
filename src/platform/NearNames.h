#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The names among `names` that `wanted` (a name no entry has) was most likely meant to be: those
// fewest characters (code points) apart from it (put in, taken out, changed, or two neighbours
// swapped), as long as that is at most a third of the
// longer name's characters, so that a short or far name gets no suggestion. With `anyCase`,
// letters differing only in ASCII case count as equal. In the order of `names`, at most `most`.
std::vector<std::string> nearNames(std::string_view wanted, const std::vector<std::string>& names, bool anyCase,
                                   std::size_t most = 3);

// "\"A\"", "\"A\" or \"B\"", "\"A\", \"B\" or \"C\"": names as a note offers them.
std::string quotedChoices(const std::vector<std::string>& names, std::string_view last = "or");

}  // namespace quorvel
