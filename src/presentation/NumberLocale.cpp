/*
 * Sets only the C library's numeric category back to "C".
 */
#include "presentation/NumberLocale.h"

#include <clocale>

namespace quorvel {

void keepCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace quorvel
