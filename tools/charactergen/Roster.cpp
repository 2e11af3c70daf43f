/*
 * Keeps the six sample characters in a function-local static vector. It is built on the first call
 * and returned by reference, so a caller that adds entries must copy it first. Each entry gives
 * folder, name and title, then a Look whose colours run skin, hair, outfit, accent, theme,
 * followed by the hair style and prop.
 */
#include "Roster.h"

namespace charactergen {

const std::vector<Character>& roster() {
    static const std::vector<Character> all = {
        {"frostmoon", "霜月", "月下的弓手",
         {QColor(248, 226, 210), QColor(210, 224, 240), QColor(70, 96, 150), QColor(190, 230, 255),
          QColor(40, 60, 110), Hair::Long, Prop::Bow}},
        {"crimsonflare", "赤焰", "火山的傭兵",
         {QColor(236, 196, 160), QColor(200, 50, 36), QColor(120, 40, 30), QColor(250, 170, 60),
          QColor(110, 30, 24), Hair::Spiky, Prop::Sword}},
        {"azurestorm", "青嵐", "風之巡禮者",
         {QColor(244, 218, 196), QColor(40, 120, 120), QColor(60, 150, 140), QColor(220, 250, 240),
          QColor(24, 90, 90), Hair::Ponytail, Prop::Spear}},
        {"whitethorn", "白棘", "荊棘修女",
         {QColor(250, 232, 220), QColor(240, 240, 236), QColor(236, 236, 244), QColor(120, 60, 140),
          QColor(90, 60, 110), Hair::Hood, Prop::Staff}},
        {"inkfeather", "墨羽", "夜鴉館書記",
         {QColor(238, 212, 190), QColor(30, 30, 40), QColor(46, 44, 70), QColor(180, 150, 230),
          QColor(34, 30, 58), Hair::Short, Prop::Book}},
        {"goldbell", "金鈴", "流浪的商人",
         {QColor(246, 214, 180), QColor(230, 180, 70), QColor(170, 110, 50), QColor(255, 226, 120),
          QColor(120, 80, 30), Hair::Bun, Prop::Bell}},
    };
    return all;
}

}  // namespace charactergen
