/*
 * Builds and runs the settings dialog: a header with a portrait, a tab bar over four group-box
 * frames (general, player event cards, computer event cards, system) and a bottom OK bar. The
 * controls are public members. `gameOptions` reads them into a `battle::GameOptions`, while the
 * volume sliders and mute boxes push their changes straight to the `SoundBoard`. The two
 * event-card frames stay empty until `setEventCardChoices` creates their tabs, and `showTeam`,
 * `testModeClick`, `settingDefaultsApply` and `gameOptions` skip a side whose tab does not exist
 * yet. `ok` hides the window and brings the count boxes into their limits, and a close by the user
 * runs `ok` instead of closing.
 */
#include "setup/SettingsWindow.h"

#include <QCloseEvent>
#include <QSignalBlocker>

#include "characters/LeadingNumber.h"
#include "opponent/PlanSize.h"
#include "presentation/ClickableLabel.h"
#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/PictureButton.h"
#include "presentation/SoundBoard.h"
#include "presentation/Twips.h"
#include "setup/PictureFiles.h"
#include "setup/SetupPictures.h"
#include "setup/EventCardTab.h"
#include "setup/StageMusicFrame.h"
#include "characters/CharacterRecords.h"
#include "presentation/WindowWait.h"

namespace quorvel {

namespace {

// The client area in twips. It sets the fixed window size and the width of the header, tab bar and
// bottom bar.
constexpr int kClientWidth = 9255;
constexpr int kClientHeight = 8775;
// These entries are only put into `cbsimilarlevel` by `settingDefaultsApply`, which clears the
// list first. Until then that list is empty.
const std::array<const char*, 11> kLevelCodes{"LV1", "LV2", "LV3", "LV4", "LV5", "R1",
                                             "R2",  "R3",  "R4",  "R5",  "N1"};
constexpr int kDefaultLevelCode = 4;  // "LV5"

QCheckBox* checkBox(QWidget* parent, const char* caption, QRect place) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setGeometry(place);
    return box;
}

// A count box standing in the blank run of its check box's caption.
QLineEdit* countBox(QWidget* parent, const char* text, QRect place, bool enabled) {
    // Only the size given here lasts: `captionAround` moves the box to sit inside its caption.
    auto* box = new QLineEdit(QString::fromUtf8(text), parent);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setEnabled(enabled);
    return box;
}

// A check box whose caption has a count box in its middle ("對戰 [18] 回合"): the caption's two
// parts stand on either side of the box, so the box never covers a word whatever the font.
QCheckBox* captionAround(QWidget* parent, const QString& before, QLineEdit* box, const QString& after, QPoint at) {
    auto* check = new QCheckBox(before, parent);
    // `adjustSize` fits the check box to its first caption part, so the box is placed by the width
    // the font gives. Suppose the check box is 20 pixels high and the count box 24: the count
    // box's top is then `at.y() - 2`, centring both on one line.
    check->adjustSize();
    check->move(at);
    const int boxLeft = at.x() + check->width() + 2;
    box->move(boxLeft, at.y() + (check->height() - box->height()) / 2);
    auto* rest = new QLabel(after, parent);
    rest->adjustSize();
    rest->move(boxLeft + box->width() + 4, at.y() + (check->height() - rest->height()) / 2);
    return check;
}

// The count boxes are read as the leading whole number of their text, as `leadingWholeNumber`
// gives it.
long long numberOf(const QLineEdit* box) { return leadingWholeNumber(box->text().toStdString()); }

}  // namespace

SettingsWindow::SettingsWindow(const AppFolder& folder, SoundBoard& sounds, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), sounds_(sounds), dialogs_(dialogs) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setFont(GameFonts::font(GameFonts::kJhengHei, 9));
    // The controls are built before the handlers are connected. The slider values set during
    // building therefore change no volume, and `applySoundSettings` pushes them later.
    build(folder);
    connectHandlers();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::build(const AppFolder& folder) {
    auto* header = new QWidget(this);
    header->setGeometry(twipsRect(0, 0, kClientWidth, 1605));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("background: #c9d6ea;"));
    auto* portrait = new AlphaImage(header);
    portrait->setDisplayMode(AlphaImage::Stretch);
    portrait->setGeometry(twipsRect(240, 120, 1455, 1455));
    loadPicture(*portrait, folder, pictures::kSettingsPortrait);
    const QString plain = QStringLiteral("background: transparent; color: black;");
    designLabel(header, QStringLiteral("大小姐，這裡能夠讓您做更詳細的設定歐"), twipsRect(1920, 480, 7000, 375),
                GameFonts::font(GameFonts::kJhengHei, 12), plain);
    designLabel(header, QStringLiteral("還需要什麼嗎?"), twipsRect(1920, 960, 7000, 375),
                GameFonts::font(GameFonts::kJhengHei, 12), plain);

    // The tab bar's indexes 0..3 match `tabFrames` one for one, which is the rule `showTab`
    // depends on.
    t1 = new QTabBar(this);
    t1->setGeometry(twipsRect(0, 1560, kClientWidth, 480));
    t1->setExpanding(false);
    for (const char* tab : {"一般", "事件卡（使用者）", "事件卡（電腦）", "系統"}) t1->addTab(QString::fromUtf8(tab));

    const std::array<const char*, 4> captions{"一般設定", "事件卡編輯(使用者方)", "事件卡編輯(電腦方)", "系統"};
    for (std::size_t i = 0; i < tabFrames.size(); ++i) {
        tabFrames[i] = new QGroupBox(QString::fromUtf8(captions[i]), this);
        tabFrames[i]->setGeometry(twipsRect(120, 2040, 9015, i == 0 ? 6015 : 5895));
        // Only the general frame starts visible, matching the tab bar's first tab.
        if (i != 0) tabFrames[i]->hide();
    }
    // The system tab is filled now. Frames 1 and 2 get their content from `setEventCardChoices`.
    buildGeneralTab(folder);
    buildSystemTab();

    // Bottom bar with the OK picture and its caption.
    auto* bar = new QWidget(this);
    bar->setGeometry(twipsRect(0, 8040, kClientWidth, 735));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background: #27324a;"));
    auto* okPicture = new PictureButton(QString(), bar);
    okPicture->setGeometry(twipsRect(3480, 120, 2145, 480));
    loadPicture(*okPicture, folder, pictures::kOkButton);
    okPicture->setDisplayMode(AlphaImage::Stretch);
    auto* okText = new ClickableLabel(QStringLiteral("OK"), bar);
    okText->setGeometry(twipsRect(4080, 120, 975, 375));
    okText->setAlignment(Qt::AlignCenter);
    okText->setFont(GameFonts::font(GameFonts::kJhengHei, 12, true));
    okText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    okText->raise();
    okLabel = okText;
    // Both the picture and its caption run `ok`, which hides the window and corrects the count
    // boxes.
    connect(okPicture, &AlphaImage::clicked, this, [this] { ok(); });
    connect(okText, &ClickableLabel::clicked, this, [this] { ok(); });
}

void SettingsWindow::buildGeneralTab(const AppFolder& folder) {
    QGroupBox* general = tabFrames[0];
    stageMusic_ = new StageMusicFrame(folder, general);

    // The volume controls are children of the stage-music frame, so their positions are measured
    // from that frame.
    auto* bgmLabel = new QLabel(QStringLiteral("BGM音量："), stageMusic_);
    bgmLabel->setGeometry(twipsRect(3720, 480, 960, 255));
    sdrbgm = new QSlider(Qt::Horizontal, stageMusic_);
    sdrbgm->setGeometry(twipsRect(4680, 360, 2775, 495));
    bgmve = new QLabel(QStringLiteral("50"), stageMusic_);
    bgmve->setGeometry(twipsRect(7320, 480, 495, 255));
    ckbgmmute = checkBox(stageMusic_, "靜音", twipsRect(7920, 480, 780, 255));
    auto* seLabel = new QLabel(QStringLiteral("SE音量："), stageMusic_);
    seLabel->setGeometry(twipsRect(3960, 960, 720, 255));
    sdrse = new QSlider(Qt::Horizontal, stageMusic_);
    sdrse->setGeometry(twipsRect(4680, 840, 2775, 495));
    seve = new QLabel(QStringLiteral("45"), stageMusic_);
    seve->setGeometry(twipsRect(7320, 960, 495, 255));
    ckbgmmute->raise();
    cksemute = checkBox(stageMusic_, "靜音", twipsRect(7920, 960, 780, 255));
    for (QSlider* s : {sdrbgm, sdrse}) {
        s->setRange(0, 100);
        // The volume changes when the thumb is let go; while it is dragged only the figure moves.
        s->setTracking(false);
    }
    // Set before any handler is connected, so these starting values change no sound. The figure
    // labels are given the same numbers at creation.
    sdrbgm->setValue(50);
    sdrse->setValue(45);
    for (QLabel* l : {bgmve, seve}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* other = new QGroupBox(QStringLiteral("其他"), general);
    other->setGeometry(twipsRect(120, 3240, 8775, 1215));
    chkpersonvsmode = checkBox(other, "仿對戰模式", twipsRect(240, 280, 3000, 300));
    // This box starts enabled, unlike the other count boxes. The toggled connection only changes
    // it when `ckendturn` actually changes.
    ckendturnnum = countBox(other, kDefaultTurnLimit, twipsRect(1080, 600, 495, 360), true);
    // A zero-size twip rectangle is used only to convert a twip point into a pixel point.
    ckendturn = captionAround(other, QStringLiteral("對戰"), ckendturnnum, QStringLiteral("回合"),
                              twipsRect(240, 600, 0, 0).topLeft());

    auto* more = new QGroupBox(QStringLiteral("其他設定"), general);
    more->setGeometry(twipsRect(120, 4560, 8775, 1215));
    // Starts disabled, matching its unticked check box. From then on the toggled connection keeps
    // them in step.
    challengeCount = countBox(more, "4", twipsRect(3240, 330, 495, 345), false);
    challengeBox = captionAround(more, QStringLiteral("挑戰模式（對戰對手多發"), challengeCount,
                                 QStringLiteral("張牌）(Max:30)"), twipsRect(240, 330, 0, 0).topLeft());
    checktest = checkBox(more, "測試模式(Admin)", twipsRect(5880, 330, 2500, 300));
    brawlCount = countBox(more, "17", twipsRect(3240, 735, 495, 345), false);
    brawlBox = captionAround(more, QStringLiteral("大亂鬥模式（雙方角色發"), brawlCount,
                             QStringLiteral("張牌，HP=99） (Min:1)"), twipsRect(240, 735, 0, 0).topLeft());
}

void SettingsWindow::buildSystemTab() {
    QGroupBox* system = tabFrames[3];
    chkusenewai = checkBox(system, "電腦方使用「智能判斷型人工智慧AI」進行對戰", twipsRect(240, 480, 8000, 300));
    chkusenewpage = checkBox(system, "使用新式隨場景變化之行動卡牌組", twipsRect(240, 960, 8000, 300));
    chkusenewinterface = checkBox(system, "使用新式階段顯示介面", twipsRect(240, 1440, 8000, 300));
    checktestpersondown = checkBox(system, "測試模式(開啟自訂影子座標)", twipsRect(240, 1920, 8000, 300));
    chkusenewaipersonauto = checkBox(system, "使用者方使用「智能判斷型人工智慧AI」進行對戰", twipsRect(240, 2400, 8000, 300));
    chkusesimilarlevel = checkBox(system, "人物角色隨機時以相似之等級進行對戰：", twipsRect(240, 2880, 4300, 300));
    cbsimilarlevel = new QComboBox(system);
    cbsimilarlevel->setGeometry(twipsRect(4560, 2850, 975, 360));
    auto* note = new QLabel(QStringLiteral("以此選擇正負2等級為隨機之上下限，若3次隨機角色都不符合範圍者則以第3次結果+隨機等級為主。"),
                            system);
    note->setGeometry(twipsRect(600, 3240, 8175, 375));
    note->setWordWrap(true);
    aiHandCount = countBox(system, "7", twipsRect(3000, 5010, 495, 330), false);
    chksetcomaipagenum = captionAround(system, QStringLiteral("自訂AI計算之手牌張數："), aiHandCount,
                                       QStringLiteral("張"), twipsRect(240, 5010, 0, 0).topLeft());
    auto* warning = new QLabel(QStringLiteral("請注意：若將計算張數設定過高可能會導致程式沒有回應。"), system);
    warning->setGeometry(twipsRect(240, 5400, 8000, 300));
    warning->setStyleSheet(QStringLiteral("color: #b00000;"));
}

void SettingsWindow::connectHandlers() {
    connect(t1, &QTabBar::currentChanged, this, [this](int tab) { showTab(tab); });
    // With tracking off, `sliderMoved` only updates the figure during a drag, and `valueChanged`
    // on release both sets the figure and applies the volume.
    connect(sdrbgm, &QSlider::sliderMoved, this, [this](int v) { bgmve->setText(QString::number(v)); });
    connect(sdrse, &QSlider::sliderMoved, this, [this](int v) { seve->setText(QString::number(v)); });
    connect(sdrbgm, &QSlider::valueChanged, this, [this](int v) {
        bgmve->setText(QString::number(v));
        sounds_.music().setVolume(v);
    });
    connect(sdrse, &QSlider::valueChanged, this, [this](int v) {
        seve->setText(QString::number(v));
        // The sound-effect players are numbered from 1 to `upperIndex` inclusive, and each gets
        // the same volume.
        for (int i = 1; i <= sounds_.upperIndex(); ++i) sounds_.player(i).setVolume(v);
    });
    connect(ckbgmmute, &QCheckBox::toggled, this, [this](bool on) { sounds_.music().setMute(on); });
    connect(cksemute, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 1; i <= sounds_.upperIndex(); ++i) sounds_.player(i).setMute(on);
    });
    // Each count box is usable only while its box is ticked.
    connect(ckendturn, &QCheckBox::toggled, ckendturnnum, &QWidget::setEnabled);
    connect(brawlBox, &QCheckBox::toggled, brawlCount, &QWidget::setEnabled);
    connect(challengeBox, &QCheckBox::toggled, challengeCount, &QWidget::setEnabled);
    connect(chkusesimilarlevel, &QCheckBox::toggled, cbsimilarlevel, &QWidget::setEnabled);
    connect(chksetcomaipagenum, &QCheckBox::toggled, aiHandCount, &QWidget::setEnabled);
    // Every edit is checked. When `digitCheck` clears a box, the change fires again with empty
    // text, which passes with no message.
    for (QLineEdit* box : {brawlCount, challengeCount, aiHandCount})
        connect(box, &QLineEdit::textChanged, this, [this, box] { digitCheck(box); });
    connect(checktest, &QCheckBox::toggled, this, [this](bool on) { testModeClick(on); });
}

void SettingsWindow::bnconfigClick(const QWidget& mainWindow) {
    // The window is placed at an offset from the main window's position, a button sound plays, and
    // the call waits until the dialog is done.
    move(mainWindow.pos() + QPoint(twipsToPixels(915), twipsToPixels(300)));
    sounds_.soundEffectPlay(battle::Sound::Button);
    WindowWait::exec(*this);
}

void SettingsWindow::showTab(int tab) {
    // Indexes outside the four frames are ignored, including the -1 a tab bar reports when it has
    // no current tab.
    if (tab < 0 || tab >= static_cast<int>(tabFrames.size())) return;
    QGroupBox* frame = tabFrames[static_cast<std::size_t>(tab)];
    frame->move(twipsToPixels(120), twipsToPixels(2040));
    frame->show();
    frame->raise();
    // Only the chosen tab's frame is shown: the frames are unfilled, so one left behind another
    // would show through it, and its controls would still take the keyboard focus.
    for (int other = 0; other < static_cast<int>(tabFrames.size()); ++other)
        if (other != tab) tabFrames[static_cast<std::size_t>(other)]->hide();
    // The blocker stops the tab bar's `currentChanged` from running `showTab` again when the tab
    // is chosen from code, as `settingDefaultsApply` does with `showTab(0)`.
    if (t1->currentIndex() != tab) {
        const QSignalBlocker quiet(t1);
        t1->setCurrentIndex(tab);
    }
}

// Only the characters 0 to 9 pass. For example, "12a" brings the digits-only message and empties
// the box, while an empty text passes.
void SettingsWindow::digitCheck(QLineEdit* box) {
    const QString text = box->text();
    for (QChar c : text) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9') continue;
        dialogs_.message(kDigitsOnly, "QuorvelZRT", DialogButtons::Ok, DialogIcon::Information);
        box->setText(QString());
        return;
    }
}

void SettingsWindow::setEventCardChoices(const EventCardChoices& choices) {
    for (int side = 1; side <= 2; ++side) {
        // A side that already has a tab is skipped, so later calls with other choices leave the
        // existing tabs as they are.
        if (eventCardTabs_[side]) continue;
        // Side 1 goes into frame 1 and side 2 into frame 2, matching the tab bar's order.
        auto* tab = new EventCardTab(side, choices, dialogs_, tabFrames[static_cast<std::size_t>(side)]);
        tab->setTitle(QString());
        // The embedded tab has no title and no frame of its own, so only the enclosing frame's
        // caption shows.
        tab->setFlat(true);
        tab->move(0, 0);
        eventCardTabs_[side] = tab;
    }
}

EventCardTab* SettingsWindow::eventCardTab(int side) const {
    // Any side other than 1 or 2 gets no tab.
    return side == 1 || side == 2 ? eventCardTabs_[side] : nullptr;
}

void SettingsWindow::showTeam(const CharacterRecords& records, bool threeOnThree) {
    for (int side = 1; side <= 2; ++side) {
        EventCardTab* tab = eventCardTab(side);
        if (!tab) continue;
        for (int i = 1; i <= EventCardTab::kSlots; ++i) {
            // Event-card slots come in runs of six per member: slot i belongs to member (i-1)/6+1
            // at character (i-1)%6 of that member's `persontg` text. For example, slot 8 reads
            // character 1 of member 2's text, and a text shorter than that gives an empty digit.
            const int member = (i - 1) / 6 + 1;
            const std::size_t position = static_cast<std::size_t>((i - 1) % 6);
            const std::string& colours = records.personInfo().at(side, member, cell::persontg);
            tab->setSlotDigit(i, position < colours.size() ? colours.substr(position, 1) : std::string());
        }
        for (int member = 1; member <= 3; ++member) {
            const std::string& name = records.lists().names(side, member).text;
            // A random entry is passed on as the random entry with no level, since no character or
            // level is fixed yet.
            const bool random = name == kRandomCharacterEntry;
            tab->setMember(member, random ? std::string(kRandomCharacterEntry) : name,
                           random ? std::string() : records.lists().levels(side, member).text, threeOnThree);
        }
    }
}

void SettingsWindow::testModeClick(bool on) {
    for (EventCardTab* tab : {eventCardTab(1), eventCardTab(2)})
        if (tab) tab->ruleBox->setChecked(!on);
    for (EventCardTab* tab : {eventCardTab(2), eventCardTab(1)})
        if (tab) tab->selectMode(on ? EventCardTab::kMaximum : EventCardTab::kNone);
    QComboBox* stages = stageMusic_->mapList;
    // Test mode selects the last stage entry and normal mode the first. On an empty list, `count()
    // - 1` is -1, which leaves no entry selected.
    stages->setCurrentIndex(on ? stages->count() - 1 : 0);
    if (onTestModeChanged) onTestModeChanged(on);
}

void SettingsWindow::ok() {
    // The window is hidden first. The clamps below then rewrite the boxes so the next opening
    // shows the values that will be used.
    hide();
    if (numberOf(challengeCount) > kMaxChallengeCards) challengeCount->setText(QString::number(kMaxChallengeCards));
    // The brawl count is raised to at least 1, then lowered to at most `kMaxBrawlCards`. For
    // example, "0" becomes "1".
    if (numberOf(brawlCount) < 1) brawlCount->setText(QStringLiteral("1"));
    if (numberOf(brawlCount) > kMaxBrawlCards) brawlCount->setText(QString::number(kMaxBrawlCards));
    if (numberOf(ckendturnnum) <= 0) ckendturnnum->setText(QString::fromUtf8(kDefaultTurnLimit));
    // The opponent plans over at most what one plan can hold; the box shows the size it will use.
    const int planSize = opponent::planSizeFromSettings(true, aiHandCount->text().toStdString());
    if (numberOf(aiHandCount) != planSize) aiHandCount->setText(QString::number(planSize));
}

// `spontaneous()` tells a close from the window system apart from a `close()` called by code.
void SettingsWindow::closeEvent(QCloseEvent* event) { handleClose(*event, event->spontaneous()); }

void SettingsWindow::handleClose(QCloseEvent& event, bool byUser) {
    if (byUser) {
        // A user close is refused and runs `ok` instead. `ok` hides the window, so it still
        // disappears, but with its counts corrected.
        event.ignore();
        ok();
        return;
    }
    event.accept();
}

void SettingsWindow::settingDefaultsApply() {
    // The stage list is set to its first entry before `stageClick`, and the music list to its
    // first entry after it.
    stageMusic_->mapList->setCurrentIndex(0);
    stageMusic_->stageClick();
    stageMusic_->bgmList->setCurrentIndex(0);
    for (int i = 1; i <= EventCardTab::kSlots; ++i)
        for (EventCardTab* tab : {eventCardTab(1), eventCardTab(2)})
            if (tab) tab->cardSlots[static_cast<std::size_t>(i)]->setCurrentIndex(0);
    for (EventCardTab* tab : {eventCardTab(1), eventCardTab(2)})
        if (tab) tab->selectMode(EventCardTab::kNone);
    ckendturnnum->setText(QString::fromUtf8(kDefaultTurnLimit));
    showTab(0);
    chkusenewai->setChecked(true);
    chkusenewpage->setChecked(true);
    chkusenewinterface->setChecked(true);
    // The level list is cleared before it is refilled, so repeated calls do not duplicate the
    // codes.
    cbsimilarlevel->clear();
    for (const char* code : kLevelCodes) cbsimilarlevel->addItem(QString::fromUtf8(code));
    cbsimilarlevel->setCurrentIndex(kDefaultLevelCode);
    chkpersonvsmode->setChecked(true);
    for (EventCardTab* tab : {eventCardTab(2), eventCardTab(1)})
        if (tab) tab->selectMode(EventCardTab::kRandom);
    ckendturn->setChecked(true);
    // Ticking an already ticked box emits no `toggled`, so the count box is enabled directly as
    // well.
    ckendturnnum->setEnabled(true);
    // The sliders and mute boxes were set without their handlers at build time. This pushes their
    // current state to every player.
    applySoundSettings();
}

void SettingsWindow::applySoundSettings() {
    sounds_.music().setVolume(sdrbgm->value());
    sounds_.music().setMute(ckbgmmute->isChecked());
    // Every effect player, 1 through `upperIndex`, takes the effect slider's value and the effect
    // mute state.
    for (int i = 1; i <= sounds_.upperIndex(); ++i) {
        sounds_.player(i).setVolume(sdrse->value());
        sounds_.player(i).setMute(cksemute->isChecked());
    }
}

battle::GameOptions SettingsWindow::gameOptions() const {
    battle::GameOptions o;
    o.stageDeck = chkusenewpage->isChecked();
    o.stageEntry = stageMusic_->mapList->currentIndex();
    o.challenge = challengeBox->isChecked();
    // The counts are read as they stand. They match `ok`'s limits only after `ok` has run.
    o.challengeCards = static_cast<int>(numberOf(challengeCount));
    o.brawl = brawlBox->isChecked();
    o.brawlCards = static_cast<int>(numberOf(brawlCount));
    o.turnLimitOn = ckendturn->isChecked();
    o.turnLimit = static_cast<int>(numberOf(ckendturnnum));
    // Unlike `ok`, the plan size here depends on whether the custom-count box is ticked.
    o.planSize = opponent::planSizeFromSettings(chksetcomaipagenum->isChecked(), aiHandCount->text().toStdString());
    o.autoPlay = chkusenewaipersonauto->isChecked();
    o.testMode = checktest->isChecked();
    o.customShadows = checktestpersondown->isChecked();
    o.hiddenOpponents = chkpersonvsmode->isChecked();
    o.newInterface = chkusenewinterface->isChecked();
    o.muteEffects = cksemute->isChecked();
    // The effect volume is read from the figure label, which during a drag shows the thumb's
    // position rather than the applied value.
    o.effectVolume = seve->text().toInt();
    // Only sides that have an event-card tab fill their entry of `eventCards`.
    for (int side = 1; side <= 2; ++side)
        if (const EventCardTab* tab = eventCardTab(side))
            o.eventCards[side] = {tab->mode(), tab->rules(), tab->cards()};
    return o;
}

}  // namespace quorvel
