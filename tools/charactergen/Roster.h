// The sample characters as the picture generator sees them: names and a look.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace charactergen {

enum class Hair { Short, Long, Ponytail, Hood, Spiky, Bun };
enum class Prop { Bow, Sword, Staff, Book, Bell, Spear };

struct Look {
    QColor skin;
    QColor hair;
    QColor outfit;
    QColor accent;  // trim, eyes, the prop's metal
    QColor theme;   // the card's background
    Hair hair_style;
    Prop prop;
};

struct Character {
    QString folder;  // personengname: gif\<folder>\ holds the pictures
    QString name;    // personname, shown on the card
    QString title;   // personpname
    Look look;
};

const std::vector<Character>& roster();

}  // namespace charactergen
