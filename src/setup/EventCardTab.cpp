/*
 * Builds and runs one side's event-card editor. The constructor lays out the rule box, four mode
 * buttons and eighteen card combos in three member frames, each combo filled with every name from
 * EventCardChoices. A change of combo runs slotChosen, which asks breaksRule whether the card's
 * catalogue digit matches the slot's hidden digit label; on a mismatch it shows a message and puts
 * the slot back to entry 0. setSlotDigit writes those labels and recolours the combo, and
 * setMember writes names and, through randomMemberCheck, bars or frees the custom mode. Element 0
 * of each widget array stays unused.
 */
#include "setup/EventCardTab.h"

#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "characters/CharacterLists.h"
#include "characters/LeadingNumber.h"
#include "eventcards/EventCardCatalog.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {

// kMemberTops gives each member frame's top by member-1. kSlotTops gives the row by (p-1)%3, so
// slots 1 and 4 share the first row.
constexpr std::array<int, 3> kMemberTops{720, 2400, 4080};
constexpr std::array<int, 3> kSlotTops{240, 720, 1200};

struct SlotColour {
    const char* background;
    const char* text;
};
// By slot-colour digit "0".."7".
constexpr std::array<SlotColour, 8> kSlotColours{{{"rgb(192,192,192)", "white"},
                                                  {"rgb(255,0,0)", "white"},
                                                  {"rgb(0,255,0)", "black"},
                                                  {"rgb(0,0,255)", "white"},
                                                  {"rgb(255,0,255)", "white"},
                                                  {"rgb(255,255,255)", "black"},
                                                  {"rgb(0,0,0)", "white"},
                                                  {"rgb(255,255,0)", "black"}}};

// The slot's colour is the box's only: its list of cards keeps dark text on white, which the
// light slot colours would otherwise make unreadable.
QString comboStyle(const char* background, const char* text) {
    return QStringLiteral("QComboBox { background: %1; color: %2; } "
                          "QComboBox QAbstractItemView { background: white; color: black; }")
        .arg(QLatin1String(background), QLatin1String(text));
}

}  // namespace

// digitOf asks the catalogue anew on each call rather than keeping a table of digits.
EventCardChoices EventCardChoices::fromCatalogue() {
    EventCardChoices c;
    for (std::string_view name : eventcards::eventCardChoiceList()) c.names.emplace_back(name);
    c.digitOf = [](const std::string& name) { return eventcards::eventCardCatalogLookup(name, eventcards::kQueryDigit); };
    return c;
}

// Side 1 is the player's side; any other value takes the computer side's title, label place and
// panel size.
EventCardTab::EventCardTab(int side, const EventCardChoices& choices, Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QString::fromUtf8(side == 1 ? "事件卡編輯(使用者方)" : "事件卡編輯(電腦方)"), parent),
      choices_(choices),
      dialogs_(dialogs) {
    const bool us = side == 1;
    resize(twipsToPixels(9015), twipsToPixels(5895));
    ruleBox = new QCheckBox(QStringLiteral("遵守Quorvel事件卡規則"), this);
    ruleBox->setGeometry(twipsRect(240, 360, 2535, 300));
    ruleBox->setChecked(true);
    warning = new QLabel(QStringLiteral("(角色有隨機時無法自訂)"), this);
    warning->setGeometry(twipsRect(us ? 3840 : 3000, 360, 2175, 255));
    warning->setStyleSheet(QStringLiteral("color: #b00000;"));
    warning->hide();
    auto* panel = new QWidget(this);
    panel->setGeometry(us ? twipsRect(6000, 240, 2775, 495) : twipsRect(5160, 240, 3615, 615));
    // Index 0 is empty so that a caption's index is its mode number.
    const std::array<const char*, 5> captions{"", "無", "自訂", "選擇最大值", "隨機"};
    // Modes 1 and 2 form the left column, 3 and 4 the right; odd modes sit on the top row, so mode
    // 3 is placed at left 1080, top 0, and mode 4 at left 1080, top 240.
    for (int m = 1; m <= 4; ++m) {
        modes[static_cast<std::size_t>(m)] = new QRadioButton(QString::fromUtf8(captions[static_cast<std::size_t>(m)]), panel);
        // The right-hand column is wide enough for "選擇最大值".
        modes[static_cast<std::size_t>(m)]->setGeometry(twipsRect(m <= 2 ? 120 : 1080, (m % 2 == 1) ? 0 : 240, m <= 2 ? 960 : 1560, 255));
    }

    const QFont slotFont = GameFonts::font(GameFonts::kJhengHei, 9.75, true);
    for (int member = 1; member <= 3; ++member) {
        auto* frame = new QGroupBox(this);
        frame->setGeometry(twipsRect(120, kMemberTops[static_cast<std::size_t>(member - 1)], 8535, 1695));
        levels[static_cast<std::size_t>(member)] = new QLabel(QStringLiteral("LV"), frame);
        levels[static_cast<std::size_t>(member)]->setGeometry(twipsRect(120, 720, 495, 375));
        names[static_cast<std::size_t>(member)] = new QLabel(QStringLiteral("XXX"), frame);
        names[static_cast<std::size_t>(member)]->setGeometry(twipsRect(600, 720, 1455, 375));
        for (int p = 1; p <= 6; ++p) {
            // Slot numbers run on across members: member 2, position 4 is slot 10. Positions 1 to
            // 3 lie in the left column and 4 to 6 in the right, each with its digit label 360 to
            // the left.
            const int i = (member - 1) * 6 + p;
            const int left = p <= 3 ? 2400 : 6000;
            const int top = kSlotTops[static_cast<std::size_t>((p - 1) % 3)];
            auto* combo = new QComboBox(frame);
            combo->setGeometry(twipsRect(left, top, 2295, 375));
            combo->setFont(slotFont);
            // A plain item delegate draws the list with the list's own colours, not the box's.
            combo->setItemDelegate(new QStyledItemDelegate(combo));
            combo->setStyleSheet(comboStyle("white", "black"));
            for (const std::string& name : choices_.names) combo->addItem(QString::fromStdString(name));
            // Set before the connect below, so building the combos never runs slotChosen.
            combo->setCurrentIndex(0);
            auto* digit = new QLabel(QStringLiteral("%1:").arg(p), frame);
            digit->setGeometry(twipsRect(left - 360, top, 360, 375));
            // The label stays hidden; its text is the slot's colour digit, which breaksRule and
            // colour read.
            digit->hide();
            cardSlots[static_cast<std::size_t>(i)] = combo;
            digits[static_cast<std::size_t>(i)] = digit;
            connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { slotChosen(i); });
        }
    }
    connect(ruleBox, &QCheckBox::toggled, this, [this](bool on) { ruleBoxClicked(on); });
    for (int m = 1; m <= 4; ++m)
        connect(modes[static_cast<std::size_t>(m)], &QRadioButton::toggled, this, [this, m](bool on) {
            // toggled fires for the button turning off as well; only the one turning on runs
            // modeClicked.
            if (on) modeClicked(m);
        });
}

int EventCardTab::mode() const {
    // The first checked button wins; 0 before any has been checked.
    for (int m = 1; m <= 4; ++m)
        if (modes[static_cast<std::size_t>(m)]->isChecked()) return m;
    return 0;
}

void EventCardTab::selectMode(int m) {
    // Mode numbers outside 1..4 are ignored.
    if (m < 1 || m > 4) return;
    QRadioButton* option = modes[static_cast<std::size_t>(m)];
    if (option->isChecked()) modeClicked(m);  // choosing the chosen option runs its handler again
    else option->setChecked(true);
}

std::string EventCardTab::card(int slot) const { return cardSlots.at(static_cast<std::size_t>(slot))->currentText().toStdString(); }

std::array<std::string, EventCardTab::kSlots> EventCardTab::cards() const {
    std::array<std::string, kSlots> out;
    // Slots 1..18 go to elements 0..17 of the result.
    for (int i = 1; i <= kSlots; ++i) out[static_cast<std::size_t>(i - 1)] = card(i);
    return out;
}

bool EventCardTab::breaksRule(int slot) const {
    if (!ruleBox->isChecked()) return false;
    // Without digitOf every card reads "0" and never breaks the rule. A card whose digit has a
    // leading number of 0 fits any slot; otherwise the texts must match exactly, so a card "3" in
    // a slot labelled "3" passes, while a slot labelled "5" or left empty refuses it.
    const std::string digit = choices_.digitOf ? choices_.digitOf(card(slot)) : std::string("0");
    if (leadingNumber(digit) == 0) return false;
    return digit != digits[static_cast<std::size_t>(slot)]->text().toStdString();
}

void EventCardTab::slotChosen(int slot) {
    // Entry 0, or no entry (-1), is never checked, so the reset below fires currentIndexChanged
    // again and ends here.
    if (cardSlots[static_cast<std::size_t>(slot)]->currentIndex() <= 0) return;
    if (!breaksRule(slot)) return;
    dialogs_.message(kRuleBroken, kRuleTitle, DialogButtons::Ok, DialogIcon::Information);
    cardSlots[static_cast<std::size_t>(slot)]->setCurrentIndex(0);
}

void EventCardTab::ruleBoxClicked(bool on) {
    // Unticking frees the custom mode without looking at the slots or the members again.
    if (!on) {
        warning->hide();
        modes[kCustom]->setEnabled(true);
        return;
    }
    // Ticking checks all eighteen slots again, so each one that breaks the rule gets its own
    // message and reset before the random-member check.
    for (int i = 1; i <= kSlots; ++i) slotChosen(i);
    for (int member = 1; member <= 3; ++member) randomMemberCheck(member);
}

void EventCardTab::modeClicked(int m) {
    // Only the custom mode leaves the slots open to choice; any other mode disables all eighteen.
    for (int i = 1; i <= kSlots; ++i) cardSlots[static_cast<std::size_t>(i)]->setEnabled(m == kCustom);
}

void EventCardTab::setMember(int member, const std::string& name, const std::string& level, bool threeOnThree) {
    // The flag and the level are set even when the name stays the same and no check follows.
    threeOnThree_ = threeOnThree;
    levels.at(static_cast<std::size_t>(member))->setText(QString::fromStdString(level));
    QLabel* label = names.at(static_cast<std::size_t>(member));
    const QString text = QString::fromStdString(name);
    if (label->text() == text) return;
    label->setText(text);
    randomMemberCheck(member);
}

// A random member's slot colours are not known before the match: the custom choice is barred.
void EventCardTab::randomMemberCheck(int member) {
    if (!ruleBox->isChecked()) return;
    const auto isRandom = [this](int k) {
        return names[static_cast<std::size_t>(k)]->text() == QString::fromUtf8(kRandomCharacterEntry);
    };
    // Outside three-on-three, only member 1 decides.
    const int k = threeOnThree_ ? member : 1;
    if (isRandom(k)) {
        // Checking kNone runs modeClicked(kNone) through its toggled handler, which disables every
        // slot.
        if (modes[kCustom]->isChecked()) modes[kNone]->setChecked(true);
        modes[kCustom]->setEnabled(false);
        warning->show();
        return;
    }
    // In three-on-three, another random member keeps the bar and the warning.
    if (threeOnThree_ && (isRandom(1) || isRandom(2) || isRandom(3))) return;
    modes[kCustom]->setEnabled(true);
    warning->hide();
}

void EventCardTab::setSlotDigit(int slot, const std::string& digit) {
    QLabel* label = digits.at(static_cast<std::size_t>(slot));
    const QString text = QString::fromStdString(digit);
    // An unchanged digit leaves the style as it is.
    if (label->text() == text) return;
    label->setText(text);
    colour(slot);
}

void EventCardTab::colour(int slot) {
    const QString digit = digits[static_cast<std::size_t>(slot)]->text();
    // Only a single digit "0" to "7" recolours; an empty or other text leaves the combo's last
    // style in place. A digit "3" selects kSlotColours[3].
    if (digit.size() != 1 || digit[0] < QLatin1Char('0') || digit[0] > QLatin1Char('7')) return;
    const SlotColour& c = kSlotColours[static_cast<std::size_t>(digit[0].unicode() - u'0')];
    cardSlots[static_cast<std::size_t>(slot)]->setStyleSheet(comboStyle(c.background, c.text));
}

}  // namespace quorvel
