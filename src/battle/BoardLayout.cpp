#include "battle/BoardLayout.h"

#include <cstdlib>

namespace quorvel::battle {

namespace {
constexpr int kUsHandLeft = 2640;
constexpr int kUsHandStep = 900;
constexpr int kUsHandPerLine = 9;
constexpr int kComHandRight = 10560;
constexpr int kComHandStep = 240;
constexpr int kUsFieldRoom = 11;  // a twelfth card would put the first one off the board's left edge
// The last Left at which a full-size card still lies wholly on the board.
constexpr int kLastLeft = kBoardWidth - kCardWidth;
// The hand's second line leaves the OK picture (from Left 8040) clear and stands so high that the
// face that counts of each of its cards lies above the message log (from Top 8100), which then
// lies over the cards' lower halves and the first line's lower edge. Its cards keep the first
// line's spacing while they fit before OK, and are spaced evenly up to it past that.
constexpr int kSecondLineLastLeft = 8040 - kCardWidth;
constexpr int kSecondLineTop = 8100 - 600;
constexpr int kSecondLineRoom = (kSecondLineLastLeft - kUsHandLeft) / kUsHandStep + 1;
// The computer's field row keeps between the player's passive skills and deck count on the left
// and the computer's passive skills and the step label on the right: its own places hold six
// cards there, and a longer row is spaced evenly between the two.
constexpr int kComFieldFirstLeft = 2535;
constexpr int kComFieldLastLeft = 8760 - kCardWidth;
constexpr int kComFieldRoom = 6;
}  // namespace

int handRoom(int side) {
    return side == kPlayer ? kUsHandPerLine + kSecondLineRoom : kComHandRight / kComHandStep + 1;
}

bool handOverLog(int count) { return count > kUsHandPerLine; }

int fieldRoom(int side) { return side == kPlayer ? kUsFieldRoom : kComFieldRoom; }

CardPosition handSlot(int side, int k, int count) {
    if (side == kPlayer) {
        if (k <= kUsHandPerLine) return {kUsHandLeft + kUsHandStep * (k - 1), 6700};
        const int onSecond = count - kUsHandPerLine;
        const int index = k - kUsHandPerLine - 1;
        if (onSecond <= kSecondLineRoom) return {kUsHandLeft + kUsHandStep * index, kSecondLineTop};
        return {kUsHandLeft + (kSecondLineLastLeft - kUsHandLeft) * index / (onSecond - 1), kSecondLineTop};
    }
    if (count <= handRoom(kComputer)) return {kComHandRight - kComHandStep * (k - 1), -600};
    return {kComHandRight - kComHandRight * (k - 1) / (count - 1), -600};
}

CardPosition fieldSlot(int side, int i, int count) {
    const int top = side == kPlayer ? 4840 : 1120;
    if (count <= fieldRoom(side)) return {5260 + 500 * (i - 1) - 480 * (count - i), top};
    if (side == kComputer)
        return {kComFieldFirstLeft + (kComFieldLastLeft - kComFieldFirstLeft) * (i - 1) / (count - 1), top};
    return {kLastLeft * (i - 1) / (count - 1), top};
}

CardPosition skillHelpPos(int side, int skill) {
    static constexpr int kUsLefts[4] = {2520, 4730, 6930, 9140};
    static constexpr int kComLefts[4] = {7560, 5400, 3240, 1080};
    const int i = skill < 1 ? 0 : (skill > 4 ? 3 : skill - 1);
    return side == kPlayer ? CardPosition{kUsLefts[i], 3480} : CardPosition{kComLefts[i], 960};
}

int slideStep(double distance) {
    const int whole = roundHalfEven(distance);
    return whole / 12;  // integer division cuts toward zero
}

int slideTicks(CardPosition from, CardPosition to, int stepX, int stepY) {
    int x = from.left;
    int y = from.top;
    for (int tick = 1; tick <= 13; ++tick) {
        x += stepX;
        y += stepY;
        if (std::abs(to.left - x) <= 50 || std::abs(to.top - y) <= 50) return tick;
    }
    return 13;
}

}  // namespace quorvel::battle
