#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace quorvel {

// What the editor needs of the event-card catalogue: the names every slot offers (entry 0 "(無)")
// and a card's slot-colour digit as text ("0".."7"; "99" for a name the catalogue does not hold).
struct EventCardChoices {
    std::vector<std::string> names;
    std::function<std::string(const std::string&)> digitOf;

    // The game's own catalogue.
    static EventCardChoices fromCatalogue();
};

// One side's event-card tab of the settings window: the mode, the rule box and, for each of the
// three team members, six slots coloured by the member's slot colours. A card that breaks the
// slot-colour rule while the rule box is ticked is refused with a message and the slot emptied; a
// random member bars the custom mode.
class EventCardTab : public QGroupBox {
public:
    static constexpr int kSlots = 18;
    static constexpr const char* kRuleBroken = "此事件卡違反角色色格使用原則!";
    static constexpr const char* kRuleTitle = "QuorvelZRT系統提示";
    enum Mode { kNone = 1, kCustom = 2, kMaximum = 3, kRandom = 4 };

    EventCardTab(int side, const EventCardChoices& choices, Dialogs& dialogs, QWidget* parent);

    // 1..4, or 0 while none is selected.
    int mode() const;
    void selectMode(int mode);
    bool rules() const { return ruleBox->isChecked(); }
    // The chosen card of slot 1..18.
    std::string card(int slot) const;
    std::array<std::string, kSlots> cards() const;

    // A slot's colour digit ("0".."7", or empty for a member without character); colours its combo
    // when the caption changes.
    void setSlotDigit(int slot, const std::string& digit);
    // A member's name and level as the mode-select page shows them; "《隨機》" bars the custom mode
    // while the rule box is ticked. `threeOnThree` tells whether members 2 and 3 take part.
    void setMember(int member, const std::string& name, const std::string& level, bool threeOnThree);

    QCheckBox* ruleBox = nullptr;                 // persontgre
    QLabel* warning = nullptr;                    // personwag
    std::array<QRadioButton*, 5> modes{};         // persontgruon 1..4 (element 0 unused)
    std::array<QComboBox*, kSlots + 1> cardSlots{};   // person 1..18 (element 0 unused)
    std::array<QLabel*, kSlots + 1> digits{};     // persontg 1..18, always hidden
    std::array<QLabel*, 4> names{};               // personname 1..3
    std::array<QLabel*, 4> levels{};              // personlevel 1..3

private:
    void slotChosen(int slot);
    bool breaksRule(int slot) const;
    void ruleBoxClicked(bool on);
    void modeClicked(int mode);
    void randomMemberCheck(int member);
    void colour(int slot);

    EventCardChoices choices_;
    Dialogs& dialogs_;
    bool threeOnThree_ = true;
};

}  // namespace quorvel
