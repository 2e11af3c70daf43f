#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <array>
#include <functional>
#include <string>

#include "battle/GameOptions.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"

namespace quorvel {

class CharacterRecords;
class EventCardTab;
class SoundBoard;
class StageMusicFrame;
struct EventCardChoices;

// The settings window "QuorvelZRT-進階設定": every game option is the state of one of its controls,
// kept for the run (the window is hidden, never destroyed). The match start takes the options as
// one GameOptions value; nothing reads a control during a battle. The loading steps put part of
// the options back to their start values (settingDefaultsApply); the rest keep what the user set.
class SettingsWindow : public QDialog {
public:
    static constexpr const char* kTitle = "QuorvelZRT-進階設定";
    static constexpr const char* kDigitsOnly = "大小姐，請輸入數字歐...";
    static constexpr int kMaxChallengeCards = 30;
    // The brawl count becomes both hand sizes: a hand larger than the deck can fill means nothing.
    static constexpr int kMaxBrawlCards = 30;
    static constexpr const char* kDefaultTurnLimit = "18";

    SettingsWindow(const AppFolder& folder, SoundBoard& sounds, Dialogs& dialogs, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // The settings picture of the mode-select page: the window opens over the main window, the
    // button sound plays, and the page waits until the window is hidden again.
    void bnconfigClick(const QWidget& mainWindow);

    // The options as the battle reads them.
    battle::GameOptions gameOptions() const;

    // SettingDefaultsApply: the start values; the players take the sliders' volumes and the mute
    // boxes again (the loading steps have just made new players or reset them).
    void settingDefaultsApply();
    // The sliders and mute boxes onto the players.
    void applySoundSettings();
    // OK (the OK picture, its label, the close box and Escape): hides the window and corrects the
    // counts.
    void ok();
    void reject() override { ok(); }
    // Shows the chosen tab's frame.
    void showTab(int tab);

    StageMusicFrame& stageMusic() { return *stageMusic_; }

    // Fills the two event-card tabs with the cards the catalogue offers (once); without it the
    // tabs stay empty.
    void setEventCardChoices(const EventCardChoices& choices);
    // The side's event-card tab (1 the player, 2 the computer), or nullptr before the choices.
    EventCardTab* eventCardTab(int side) const;
    // PersonColourSlotsShow and the members' names and levels, from the mode-select page's choices.
    void showTeam(const CharacterRecords& records, bool threeOnThree);

    // A close of the window: the user's close box means OK and the window stays, hidden, for the
    // run; a close by the program (its end) passes.
    void handleClose(QCloseEvent& event, bool byUser);

    // The controls, by their design names where the design gives one.
    QTabBar* t1 = nullptr;
    std::array<QGroupBox*, 4> tabFrames{};  // 一般設定_表單, 事件卡_使用者, 事件卡_電腦, 表單_系統
    QSlider* sdrbgm = nullptr;
    QSlider* sdrse = nullptr;
    QLabel* bgmve = nullptr;
    QLabel* seve = nullptr;
    QCheckBox* ckbgmmute = nullptr;
    QCheckBox* cksemute = nullptr;
    QCheckBox* chkpersonvsmode = nullptr;
    QCheckBox* ckendturn = nullptr;
    QLineEdit* ckendturnnum = nullptr;
    QCheckBox* challengeBox = nullptr;     // 挑戰模式選項
    QLineEdit* challengeCount = nullptr;   // 挑戰模式選項_牌數
    QCheckBox* checktest = nullptr;
    QCheckBox* brawlBox = nullptr;         // 大亂鬥選項
    QLineEdit* brawlCount = nullptr;       // 大亂鬥模式選項_牌數
    QCheckBox* chkusenewai = nullptr;
    QCheckBox* chkusenewpage = nullptr;
    QCheckBox* chkusenewinterface = nullptr;
    QCheckBox* checktestpersondown = nullptr;
    QCheckBox* chkusenewaipersonauto = nullptr;
    QCheckBox* chkusesimilarlevel = nullptr;
    QComboBox* cbsimilarlevel = nullptr;
    QCheckBox* chksetcomaipagenum = nullptr;
    QLineEdit* aiHandCount = nullptr;      // 自訂AI手牌張數
    QLabel* okLabel = nullptr;             // Label3 "OK"

    // Called when the test-mode box changes, after the window's own handling (the event-card
    // rule boxes and modes follow it).
    std::function<void(bool)> onTestModeChanged;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build(const AppFolder& folder);
    void buildGeneralTab(const AppFolder& folder);
    void buildSystemTab();
    void connectHandlers();
    void testModeClick(bool on);
    // The digit check of a count box: a character other than "0".."9" empties the box.
    void digitCheck(QLineEdit* box);

    SoundBoard& sounds_;
    Dialogs& dialogs_;
    StageMusicFrame* stageMusic_ = nullptr;
    battle::PerSide<EventCardTab*> eventCardTabs_{};
};

}  // namespace quorvel
