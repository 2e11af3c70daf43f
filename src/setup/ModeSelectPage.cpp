/*
 * Builds the free-mode setting page in code and keeps its widgets in step with the character lists
 * held in the records. Each of the six slots has a card view, a name list, a level list and a
 * reset label. A user's pick goes to the records first, and refresh() then redraws every list and
 * card from the records. Shown caches the name texts and the last card drawn for each slot, so
 * refresh skips unchanged cards, while refreshAfterPick drops one slot's cache to force that card
 * to be redrawn. The start, about and config buttons lead to the onStart, onAbout and onConfig
 * hooks.
 */
#include "setup/ModeSelectPage.h"

#include <optional>

#include "characters/CharacterRecords.h"
#include "characters/CharacterScan.h"
#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/MainWindow.h"
#include "presentation/Twips.h"
#include "setup/ChoiceListModel.h"
#include "setup/PictureFiles.h"
#include "setup/SetupPictures.h"

namespace quorvel {

namespace {

// Left edges, in twips, of each side's three cards; the same values place each side's level lists
// on the strip.
constexpr std::array<int, 3> kSlotLeftsUs{120, 2760, 5400};
constexpr std::array<int, 3> kSlotLeftsCom{3360, 6000, 8640};
constexpr int kCardTopUs = 600;
constexpr int kCardTopCom = 6240;
// The strip's top lies between the player's cards and the computer's cards.
constexpr int kStripTop = 4320;

}  // namespace

struct ModeSelectPage::Shown {
    // "《隨機》" and every registered name, each with its text: what the name lists are made of.
    ChoiceTexts names;
    // An empty optional means the card has not been drawn yet, so the next showCard always draws
    // it.
    battle::SideSlots<std::optional<SlotCard>> cards{};
};

ModeSelectPage::ModeSelectPage(QWidget& page, CharacterRecords& records, const AppFolder& folder)
    : page_(page), records_(records), folder_(folder), shown_(std::make_unique<Shown>()) {
    build();
}

ModeSelectPage::~ModeSelectPage() = default;

int ModeSelectPage::checked(int side, int slot) {
    // Throws std::out_of_range for a side outside 1..2 or a slot outside 1..3.
    if (side < 1 || side > 2 || slot < 1 || slot > 3) throw std::out_of_range("side or slot out of range");
    return side;
}

void ModeSelectPage::build() {
    auto* background = new AlphaImage(&page_);
    // The background takes the page's size at build time and stretches its picture to fit.
    background->setGeometry(0, 0, page_.width(), page_.height());
    background->setDisplayMode(AlphaImage::Stretch);
    loadPicture(*background, folder_, pictures::kModeSelectPage);

    auto* title = new AlphaImage(&page_);
    title->setGeometry(twipsRect(0, 0, 11400, 465));
    title->setDisplayMode(AlphaImage::Stretch);
    loadPicture(*title, folder_, pictures::kTitleStrip);
    const QString white = QStringLiteral("color: white; background: transparent;");
    designLabel(title, QStringLiteral("GameSetting"), twipsRect(120, 60, 2000, 375),
                GameFonts::font(GameFonts::kSansBold, 12), white);
    designLabel(title, QStringLiteral("自由戰鬥模式遊戲引導設定"), twipsRect(2160, 60, 5000, 375),
                GameFonts::font(GameFonts::kSansMedium, 11), white);

    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            auto* card = new SlotCardView(&page_);
            const int left = (side == 1 ? kSlotLeftsUs : kSlotLeftsCom)[slot - 1];
            // Cards are only moved into place; their size comes from SlotCardView.
            card->move(twipsToPixels(left), twipsToPixels(side == 1 ? kCardTopUs : kCardTopCom));
            cards_[side][slot] = card;
        }

    auto* strip = new AlphaImage(&page_);
    strip->setGeometry(twipsRect(0, kStripTop, 11415, 1815));
    strip->setDisplayMode(AlphaImage::Stretch);
    loadPicture(*strip, folder_, pictures::kModeSelectStrip);
    buildStrip(strip);

    // Design order: the strip and the title lie in front of the cards, the background behind all.
    std::vector<QWidget*> order{strip, title};
    for (int side = 1; side <= 2; ++side)
        for (SlotCardView* c : cards_[side]) order.push_back(c);
    order.push_back(background);
    stackFrontToBack(order);
}

void ModeSelectPage::buildStrip(QWidget* strip) {
    // The reset labels use the list font, underlined.
    const QFont listFont = GameFonts::font(GameFonts::kJhengHei, 9.75);
    QFont resetFont = listFont;
    resetFont.setUnderline(true);
    std::vector<QWidget*> order;
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            const int i = slot - 1;
            const bool us = side == 1;
            auto* level = new QComboBox(strip);
            // The player's lists sit on the strip's top row and the computer's 1440 twips lower. A
            // name list's left edge grows by 2640 per slot: the player's slot 2 name list starts
            // at 3720.
            level->setGeometry(twipsRect((us ? kSlotLeftsUs : kSlotLeftsCom)[i], us ? 0 : 1440, 855, 375));
            level->setFont(listFont);
            auto* name = new QComboBox(strip);
            name->setGeometry(twipsRect((us ? 1080 : 4320) + 2640 * i, us ? 0 : 1440, 1575, 375));
            name->setFont(listFont);
            auto* reset = new ClickableLabel(QStringLiteral("重設"), strip);
            // The player's reset label sits below its name list, while the computer's sits above
            // its own lists.
            reset->setGeometry(twipsRect((us ? 1200 : 4320) + 2640 * i, us ? 360 : 1200, 495, 255));
            reset->setFont(resetFont);
            reset->setAlignment(Qt::AlignCenter);
            reset->setStyleSheet(QStringLiteral("color: blue; background: white;"));
            reset->setCursor(Qt::PointingHandCursor);
            // Each model is parented to its combo box, which therefore owns it.
            nameRows_[side][slot] = new ChoiceListModel(name);
            name->setModel(nameRows_[side][slot]);
            levelRows_[side][slot] = new ChoiceListModel(level);
            level->setModel(levelRows_[side][slot]);
            names_[side][slot] = name;
            levels_[side][slot] = level;
            resets_[side][slot] = reset;
            // activated is sent only for a user's choice, not for setCurrentIndex, so showLists'
            // own selection does not feed back into chooseName or chooseLevel.
            QObject::connect(name, &QComboBox::activated,
                             [this, side, slot](int entry) { chooseName(side, slot, entry); });
            QObject::connect(level, &QComboBox::activated,
                             [this, side, slot](int entry) { chooseLevel(side, slot, entry); });
            QObject::connect(reset, &ClickableLabel::clicked, [this, side, slot] { resetSlot(side, slot); });
            order.push_back(level);
            order.push_back(name);
        }

    const QString plain = QStringLiteral("color: white; background: transparent;");
    oneOnOne_ = new QRadioButton(QStringLiteral("1v1"), strip);
    oneOnOne_->setGeometry(twipsRect(120, 720, 855, 495));
    threeOnThree_ = new QRadioButton(QStringLiteral("3v3"), strip);
    threeOnThree_->setGeometry(twipsRect(120, 1080, 1695, 375));
    // On the dark strip the platform's radio mark hardly shows which option is chosen: the chosen
    // one is bright and bold, the other dimmed.
    for (QRadioButton* r : {oneOnOne_, threeOnThree_}) {
        r->setFont(GameFonts::font(GameFonts::kJhengHei, 9.75));
        r->setStyleSheet(
            QStringLiteral("QRadioButton { color: #8a93a6; background: transparent; }"
                           "QRadioButton:checked { color: #ffd84a; font-weight: bold; }"));
    }
    // The page starts on 1v1; personListReload switches it to 3v3.
    oneOnOne_->setChecked(true);

    personreadifus_ = new QPushButton(QStringLiteral("讀入..."), strip);
    personreadifus_->setGeometry(twipsRect(1920, 720, 1095, 375));

    bnstart_ = new PictureButton(QStringLiteral("開始對戰"), strip);
    bnstart_->setGeometry(twipsRect(9600, 600, 1440, 510));
    loadPicture(*bnstart_, folder_, pictures::kStartButton);
    bnconfig_ = new PictureButton(QStringLiteral("遊戲設定"), strip);
    bnconfig_->setGeometry(twipsRect(7080, 720, 1320, 390));
    loadPicture(*bnconfig_, folder_, pictures::kConfigButton);
    bnabout_ = new PictureButton(QStringLiteral("關於"), strip);
    bnabout_->setGeometry(twipsRect(8280, 720, 1320, 390));
    loadPicture(*bnabout_, folder_, pictures::kAboutButton);
    QObject::connect(bnstart_, &AlphaImage::clicked, [this] { startClicked(); });
    // The hooks are read at click time, so they can be set after the page is built.
    QObject::connect(bnabout_, &AlphaImage::clicked, [this] {
        if (onAbout) onAbout();
    });
    QObject::connect(bnconfig_, &AlphaImage::clicked, [this] {
        if (onConfig) onConfig();
    });

    auto* vs = designLabel(strip, QStringLiteral("VS"), twipsRect(5400, 600, 855, 495),
                           GameFonts::font(GameFonts::kSansBold, 20.25, true),
                           QStringLiteral("color: red; background: transparent;"));
    auto* p1 = designLabel(strip, QStringLiteral("1P"), twipsRect(8040, 0, 615, 375),
                           GameFonts::font(GameFonts::kSansBold, 15.75, true), plain);
    auto* com = designLabel(strip, QStringLiteral("COM"), twipsRect(2400, 1400, 855, 375),
                            GameFonts::font(GameFonts::kSansBold, 15.75, true), plain);
    for (QWidget* w : std::initializer_list<QWidget*>{oneOnOne_, threeOnThree_, personreadifus_, bnstart_, bnabout_,
                                                      bnconfig_, vs, p1, com})
        order.push_back(w);
    for (int side = 1; side <= 2; ++side)
        for (ClickableLabel* r : resets_[side]) order.push_back(r);
    // The order runs front to back: the radio buttons, buttons and labels, then the reset labels,
    // then all lists last.
    stackFrontToBack(order);
}

void ModeSelectPage::personListReload(CharacterScan scan) {
    // After the reload, the cached name texts are taken afresh, 3v3 is chosen, the read button is
    // hidden and the whole page is redrawn.
    records_.PersonListReload(std::move(scan));
    takeNameTexts();
    threeOnThree_->setChecked(true);
    personreadifus_->hide();
    refresh();
}

void ModeSelectPage::chooseName(int side, int slot, int entry) {
    // The records handle the choice first; the level check below reads the list as the records
    // left it.
    records_.selectName(side, slot, entry);
    // A character whose file offers no level is not read at all: the slot must not go on holding
    // the character that stood there before under the new name.
    const std::string& name = records_.lists().names(side, slot).text;
    // The random entry and an empty selection are left alone, because neither names a character
    // whose file could be read.
    if (!name.empty() && name != kRandomCharacterEntry && records_.lists().levels(side, slot).count() == 0)
        emptySlotRecord(side, slot);
    refreshAfterPick(side, slot);
}

// Clearing the card's values and picture makes showCard reset the view rather than show the
// previous holder's card.
void ModeSelectPage::emptySlotRecord(int side, int slot) {
    records_.PersonSlotClear(side, slot);
    SlotCard& card = records_.lists().card(side, slot);
    card.values = {};
    card.picture.clear();
}

void ModeSelectPage::chooseLevel(int side, int slot, int entry) {
    records_.selectLevel(side, slot, entry);
    refreshAfterPick(side, slot);
}

void ModeSelectPage::resetSlot(int side, int slot) {
    // The freed name is offered again in the side's other lists: the name handling runs for the
    // now empty list, which also puts the placeholder card on the slot.
    records_.selectName(side, slot, ChoiceList::kNone);
    // The level list is emptied here because selecting no name leaves its levels behind.
    records_.lists().levels(side, slot).clear();
    // An empty slot shows an empty card, not the random choice's unknown card.
    emptySlotRecord(side, slot);
    refreshAfterPick(side, slot);
}

int ModeSelectPage::teamMode() const { return threeOnThree_->isChecked() ? 3 : 1; }

bool ModeSelectPage::hasBadFiles() const { return !records_.badFiles().empty(); }

std::vector<std::string> ModeSelectPage::badFileLines() const { return records_.badFileLines(); }

std::vector<std::string> ModeSelectPage::sameNameLines() const { return records_.sameNameLines(); }
std::vector<std::string> ModeSelectPage::passedOverLines() const { return records_.passedOverLines(); }
std::vector<std::string> ModeSelectPage::headerNoteLines() const { return records_.headerNoteLines(); }

// The notice callback is handed to the records before the report runs, so the report's notices
// reach the caller's window.
void ModeSelectPage::personFileErrorReport(const std::function<void(const std::string&)>& showNotice) {
    records_.setNoticeWindow(showNotice);
    records_.PersonFileErrorReport(1);
}

void ModeSelectPage::startClicked() {
    // The page stays disabled until the start hands it back.
    page_.setEnabled(false);
    if (onStart) onStart();
}

void ModeSelectPage::refresh() {
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            showLists(side, slot);
            showCard(side, slot);
        }
}

void ModeSelectPage::refreshAfterPick(int side, int slot) {
    // Dropping the cache forces this card to be redrawn, even when its data compares equal.
    shown_->cards[side][slot].reset();
    refresh();
}

void ModeSelectPage::takeNameTexts() {
    std::vector<std::string> entries;
    entries.reserve(records_.menuNames().size() + 1);
    // The random entry comes first, so entry 0 of every name list is the random choice, followed
    // by the registered names in menu order.
    entries.emplace_back(kRandomCharacterEntry);
    entries.insert(entries.end(), records_.menuNames().begin(), records_.menuNames().end());
    shown_->names.assign(std::move(entries));
}

void ModeSelectPage::showLists(int side, int slot) {
    const CharacterLists& lists = records_.lists();
    const auto select = [](QComboBox& box, const ChoiceList& list) {
        // The index is set only when it differs, which leaves an unchanged list untouched.
        if (box.currentIndex() != list.selected) box.setCurrentIndex(list.selected);
    };
    QComboBox& names = nameList(side, slot);
    const ChoiceList& nameChoices = lists.names(side, slot);
    // The blocker keeps the list silent while its rows are replaced and its index is set; it is
    // released at the end of the function.
    const QSignalBlocker quietNames(names);
    ChoiceListModel& nameRows = *nameRows_[side][slot];
    if (!nameRows.showTaken(nameChoices.entries, shown_->names)) {
        // Names registered since the lists were last filled, or a list made of something else.
        takeNameTexts();
        if (!nameRows.showTaken(nameChoices.entries, shown_->names)) nameRows.show(nameChoices.entries);
    }
    select(names, nameChoices);

    QComboBox& levels = levelList(side, slot);
    const QSignalBlocker quietLevels(levels);
    // Level lists are rebuilt on every refresh, with no cache.
    levelRows_[side][slot]->show(lists.levels(side, slot).entries);
    select(levels, lists.levels(side, slot));
}

void ModeSelectPage::showCard(int side, int slot) {
    const SlotCard& data = records_.lists().card(side, slot);
    std::optional<SlotCard>& shown = shown_->cards[side][slot];
    // An empty optional never equals the data, so an uncached card is always drawn.
    if (shown == data) return;
    shown = data;
    SlotCardView& view = card(side, slot);
    // The card's three figure labels take values 0 to 2, and are then placed at the card's own
    // offsets.
    for (int n = 1; n <= 3; ++n) view.figure(n).setText(QString::fromStdString(data.values[n - 1]));
    view.placeFigures(data.left, data.top);
    if (data.picture.empty()) {
        // A card without a picture resets the view.
        view.reset();
    } else {
        loadPicture(view, folder_, data.picture);
    }
}

}  // namespace quorvel
