#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/FigureFade.h"
#include "battle/StripFigureSlides.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

// The screen of a battle without a window: records the messages and sounds, and finishes every
// animation after the virtual time the real one takes, so events happen in the real order.
class HeadlessView : public BattleView {
public:
    explicit HeadlessView(Scheduler& scheduler);

    // A runner's screen: each message goes to `sink` as it is shown and nothing that was shown is
    // kept, so what the battle shows costs no memory however long the runner lets it run.
    void passMessagesTo(std::function<void(const std::string&)> sink) {
        messageSink_ = std::move(sink);
        keepsShown_ = false;
    }

    void showMessage(const std::string& text) override {
        if (messageSink_) return messageSink_(text);
        messages.push_back(text);
    }
    void slideCard(int row, CardPosition from, CardPosition to, int ticks, Done done) override;
    void alignCards(const std::vector<CardSlide>& moves, int ticks, Done done) override;
    void moveFigures(FigureMove us, FigureMove com, std::function<void(int)> arrived) override;
    void fadeFigure(int side, bool out, Done done) override;
    void showMoveDirection(MoveDirection usDirection, int usValue, MoveDirection comDirection, int comValue,
                           Done done) override;
    void rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) override;
    void showCutIn(int side, const std::string& picture, const std::string& secondPicture, const std::string& origin,
                   std::function<void(int)> step) override;
    void showStripFigures(int perSide) override { stripFigures = perSide; }
    void showSkillLamp(int side, SkillKind kind, int number, bool lit) override {
        if (keepsShown_) lamps.push_back({side, kind, number, lit});
    }
    void showTurn(int turn) override { turnShown = turn; }
    void playSound(Sound effect) override {
        if (keepsShown_) sounds.push_back(effect);
    }
    void showStatuses(int side, int slot, const std::vector<StatusIcon>& shown) override;
    void showFigureLook(int side, const FigureLook& look) override;
    void showEndPage(int winner, bool buttons) override {
        endWinner = winner;
        endButtons = buttons;
    }

    // Each picture the battle names for the screen to show (a figure look's, a cut-in's, a status
    // icon's), with what named it where that is known, for a runner that checks them without
    // showing them.
    std::function<void(const std::string& dataPath, const std::string& origin)> pictureNamed;
    // The battle whose portraits a fight's dice name, the attacker's as the window's dice display
    // shows it (a card file's personbig, or a script's PersonChangeBattleImage).
    void namePortraitsOf(const BattleState& state) { portraits_ = &state; }

    std::vector<std::string> messages;
    std::vector<Sound> sounds;
    int stripFigures = 0;
    std::vector<std::pair<int, bool>> fades;  // side, out
    std::map<std::pair<int, int>, std::vector<StatusIcon>> statuses;  // the icons last shown per (side, slot)
    std::vector<std::pair<int, FigureLook>> looks;                    // side, look
    int slides = 0;
    std::vector<std::pair<int, std::string>> cutIns;  // side, picture
    struct Lamp {
        int side;
        SkillKind kind;
        int number;
        bool lit;
        bool operator==(const Lamp&) const = default;
    };
    std::vector<Lamp> lamps;
    int turnShown = 0;
    int endWinner = -1;
    bool endButtons = false;

private:
    void name(const std::string& dataPath, const std::string& origin = {}) const {
        if (pictureNamed && !dataPath.empty()) pictureNamed(dataPath, origin);
    }

    // An animation slot: one timer reused for every run, since the board has one slide at a time
    // and a hand or field row aligns as one.
    struct Slot {
        Slot(Scheduler& scheduler, HeadlessView* owner);
        void start(int ticks, Done done);
        int left = 0;
        Done done;
        ScopedTimer timer;
    };
    Slot slide_;
    StripFigureSlides figures_;
    // Each side's figure fades from where its opacities stand, as the board's figure does: a fade
    // asked for while the figure is part-way faded takes as long as it takes there.
    struct Figure {
        explicit Figure(Scheduler& scheduler);
        std::array<int, 2> opacity{100, 100};
        FigureFade fade;
    };
    Figure figureUs_;
    Figure figureCom_;
    Slot strip_;
    Slot dice_;
    // Each cut-in runs on its own timer: a skill's follow-up may start another cut-in while the
    // first is still open, and both must end.
    struct CutInRun {
        CutInRun(Scheduler& scheduler, std::function<void(int)> step);
        int ticks = 0;
        bool ended = false;
        std::function<void(int)> step;
        ScopedTimer timer;
    };
    std::vector<std::unique_ptr<CutInRun>> cutInRuns_;
    std::vector<std::unique_ptr<Slot>> aligns_;
    Scheduler& scheduler_;
    const BattleState* portraits_ = nullptr;
    std::function<void(const std::string&)> messageSink_;
    bool keepsShown_ = true;
};

}  // namespace quorvel::battle
