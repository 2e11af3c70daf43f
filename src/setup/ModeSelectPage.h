#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "platform/AppFolder.h"
#include "presentation/ClickableLabel.h"
#include "presentation/PictureButton.h"
#include "presentation/SlotCardView.h"

namespace quorvel {

class CharacterRecords;
class ChoiceListModel;
struct CharacterScan;

// The mode-select page: one against one or three against three, and for each slot of each side
// a character and its level, "《隨機》" for a drawn one, or nothing. The choice lists and slot
// cards are the character records' own data; the page shows them and hands every choice back.
// Sides are 1 (the player) and 2 (the computer), slots 1..3.
class ModeSelectPage {
public:
    ModeSelectPage(QWidget& page, CharacterRecords& records, const AppFolder& folder);
    ~ModeSelectPage();

    // The loading step: every list emptied and refilled from a scan of the character folder,
    // "《隨機》" in all six slots, "3v3" selected, the load button hidden.
    void personListReload(CharacterScan scan);

    // What the user does (and what tests drive): choose an entry of a name or level list, reset a
    // slot. Each runs the list's handling, then the page shows the records again.
    void chooseName(int side, int slot, int index);
    void chooseLevel(int side, int slot, int index);
    void resetSlot(int side, int slot);

    // 1 or 3.
    int teamMode() const;

    bool hasBadFiles() const;
    // One line per bad file with why it was refused ("path: why"), for standard error.
    std::vector<std::string> badFileLines() const;
    // The menu names more than one file gives, one line each (CharacterRecords::sameNameLines).
    std::vector<std::string> sameNameLines() const;
    // The files passed over for a card file's extension in another letter case
    // (CharacterRecords::passedOverLines).
    std::vector<std::string> passedOverLines() const;
    // The slips in the headers of registered files (CharacterRecords::headerNoteLines).
    std::vector<std::string> headerNoteLines() const;
    // The character records' bad-file report, shown by `showNotice` (the notice window).
    void personFileErrorReport(const std::function<void(const std::string&)>& showNotice);

    // Shows the lists and slot cards as the records hold them. Only what changed is shown again:
    // of a list, the entries that came or went; a card whose data is the same keeps its picture.
    void refresh();

    QWidget& page() { return page_; }
    QComboBox& nameList(int side, int slot) { return *names_[checked(side, slot)][slot]; }
    QComboBox& levelList(int side, int slot) { return *levels_[checked(side, slot)][slot]; }
    SlotCardView& card(int side, int slot) { return *cards_[checked(side, slot)][slot]; }
    ClickableLabel& resetLabel(int side, int slot) { return *resets_[checked(side, slot)][slot]; }
    QRadioButton& option(int n) { return n == 1 ? *oneOnOne_ : *threeOnThree_; }
    PictureButton& startButton() { return *bnstart_; }
    PictureButton& aboutButton() { return *bnabout_; }
    PictureButton& configButton() { return *bnconfig_; }
    QPushButton& loadButton() { return *personreadifus_; }

    std::function<void()> onStart;
    std::function<void()> onAbout;
    std::function<void()> onConfig;

private:
    // The side, once it and the slot are known to be a place on the page.
    static int checked(int side, int slot);
    void build();
    void buildStrip(QWidget* strip);
    // The refresh after a pick on the slot: the slot's card is shown again in any case, since its
    // character was read again and its picture may be a new one under the same name.
    void refreshAfterPick(int side, int slot);
    void showLists(int side, int slot);
    void takeNameTexts();
    void showCard(int side, int slot);
    void startClicked();
    void emptySlotRecord(int side, int slot);

    QWidget& page_;
    CharacterRecords& records_;
    const AppFolder& folder_;
    battle::SideSlots<QComboBox*> names_{};
    battle::SideSlots<QComboBox*> levels_{};
    battle::SideSlots<ChoiceListModel*> nameRows_{};
    battle::SideSlots<ChoiceListModel*> levelRows_{};
    // What the page shows: the texts of the name lists and the data of each card.
    struct Shown;
    std::unique_ptr<Shown> shown_;
    battle::SideSlots<ClickableLabel*> resets_{};
    battle::SideSlots<SlotCardView*> cards_{};
    QRadioButton* oneOnOne_ = nullptr;
    QRadioButton* threeOnThree_ = nullptr;
    PictureButton* bnstart_ = nullptr;
    PictureButton* bnconfig_ = nullptr;
    PictureButton* bnabout_ = nullptr;
    QPushButton* personreadifus_ = nullptr;
};

}  // namespace quorvel
