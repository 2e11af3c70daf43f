/*
 * Reads decimal text with strtod_l under a "C" locale that is made on first use and kept for the
 * whole run.
 */
#include "platform/DecimalText.h"

#include <locale.h>

#include <clocale>
#include <cstdlib>

namespace quorvel {

double decimalValue(const std::string& text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text.c_str(), nullptr, c);
}

}  // namespace quorvel
