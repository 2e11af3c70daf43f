#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "battle/DiceTiming.h"
#include "platform/AppFolder.h"
#include "platform/Audio.h"
#include "platform/Scheduler.h"
#include "presentation/AlphaImage.h"
#include "presentation/MusicPlayer.h"

namespace quorvel {

// The dice of a fight over the whole board: the attacker's portrait slides in, the small dice of
// both sides appear index by index with a click, the success dice fade in over them and cancel
// pair by pair, what is left is held, everything fades and the portrait slides out. Transparent
// between rolls. The dice come as strings ("1" a success, first die first); the engine rolls. A
// side shows its first 120 small dice and every success die, their rows running on past the
// display's edge; a roll too large to follow die by die is cut short where nothing shows (see
// battle/DiceTiming.h), so it still ends within a minute.
class DiceDisplay : public QWidget {
public:
    static constexpr const char* kAttackSuccess = "gif\\system\\atkshow.png";
    static constexpr const char* kAttackFailure = "gif\\system\\atknothing.png";
    static constexpr const char* kDefenceSuccess = "gif\\system\\defshow.png";
    static constexpr const char* kDefenceFailure = "gif\\system\\defnothing.png";
    static constexpr const char* kClick = "mp3\\qvse07.mp3";
    static constexpr int kClickPlayers = 4;

    DiceDisplay(Scheduler& scheduler, Audio& audio, const AppFolder& folder, QWidget* parent = nullptr);
    ~DiceDisplay() override;

    // The members a roll is set up with.
    void setDiceStrings(const QString& us, const QString& com);
    void setAttacker(int side) { atkMode_ = side; }   // DiceATKMode
    // The attacker's portrait (a real path); `shown` hears once whether it shows.
    void setPersonImage(const QString& path, AlphaImage::Shown shown = {});
    void setPersonImageLeftZero(bool on) { leftZero_ = on; }
    void setDicevoice(int volume);                     // stored as volume + 10, at most 100
    int dicevoice() const { return dicevoice_; }
    // The sound-effect mute of the settings: muted clicks stay silent.
    void setClickMute(bool mute) { clickMute_ = mute; }

    // DiceStart := True. `stopped` runs once, in the tick the roll ends (DiceStop := True).
    void start(std::function<void()> stopped = nullptr);
    bool diceStop() const { return stop_; }
    bool diceStart() const { return start_; }

    int usTotal() const { return usTotal_; }
    int comTotal() const { return comTotal_; }
    int usTrue() const { return usTrue_; }
    int comTrue() const { return comTrue_; }

    // What a test looks at: the created dice (side 1 the player), the portrait, the click log.
    const std::vector<AlphaImage*>& smallDice(int side) const { return side == 1 ? mini1_ : mini2_; }
    const std::vector<AlphaImage*>& successDice(int side) const { return side == 1 ? dice1_ : dice2_; }
    AlphaImage& portrait() { return *person_; }
    int clickPlayersAlive() const { return static_cast<int>(clicks_.size()); }
    std::vector<int> clickedIndexes;  // die index of every click, in order

private:
    int left() const { return personLeft_; }
    void placePortrait();
    void createDice();
    void unloadAll();
    AlphaImage* makeDie(const QImage& face, int leftTwips, int topTwips, int sizeTwips);
    // Counts the portraits asked for and the rolls laid out: a picture that comes for an earlier
    // one is not shown.
    int personAsked_ = 0;
    int rolls_ = 0;
    int portraitWidthTwips() const;

    void personTick();   // trpersonshowoff
    void revealTick();   // trdiceshow_tot
    void pauseTick();    // trdiceoff_tot
    void fadeInTick();   // trdiceon_true
    void pairTick();     // trdiceoff_true
    void finalTick();    // trdiceoff_all

    Scheduler& scheduler_;
    Audio& audio_;
    const AppFolder& folder_;
    AlphaImage* person_;
    QString usStr_, comStr_;
    int usTotal_ = 0, comTotal_ = 0, usTrue_ = 0, comTrue_ = 0;
    int atkMode_ = 1;
    bool leftZero_ = false;
    int dicevoice_ = 0;
    bool clickMute_ = false;
    bool start_ = false;
    bool stop_ = false;
    std::function<void()> stopped_;

    int phase_ = 1;
    int personLeft_ = 0;  // twips
    int index_ = 0, step_ = 10;
    int pause_ = 0, dim_ = 0;
    int fadeIn_ = 0;
    int pair_ = 1, pairStep_ = 0;
    int hold_ = 0, fadeA_ = 1, fadeB_ = 0;

    std::vector<AlphaImage*> mini1_, mini2_, dice1_, dice2_;
    std::vector<std::unique_ptr<MusicPlayer>> clicks_;

    ScopedTimer trpersonshowoff_;
    ScopedTimer trdiceshowTot_;
    ScopedTimer trdiceoffTot_;
    ScopedTimer trdiceonTrue_;
    ScopedTimer trdiceoffTrue_;
    ScopedTimer trdiceoffAll_;
};

}  // namespace quorvel
