#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace quorvel::test {

// The locale of a player who writes "1,5": scripts/install-deps.sh generates it. Without it a
// test that needs it fails rather than passing untried.
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// Sets the whole process to the comma locale, as Qt does from the player's environment, for the
// life of the object; the locale before is put back afterwards.
class CommaLocale {
public:
    CommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
        if (!std::setlocale(LC_ALL, kCommaLocale))
            ADD_FAILURE() << "the locale " << kCommaLocale << " is missing: scripts/install-deps.sh generates it";
        else if (std::string(std::localeconv()->decimal_point) != ",")
            ADD_FAILURE() << kCommaLocale << " does not write decimals after a comma";
    }
    ~CommaLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    std::string before_;
};

// Runs the checks once in the locale the test started in and once more in the comma locale: the
// game reads and writes numbers the same in both.
template <typename Checks>
void inBothLocales(Checks&& checks) {
    checks();
    SCOPED_TRACE(std::string("in ") + kCommaLocale);
    const CommaLocale comma;
    checks();
}

}  // namespace quorvel::test
