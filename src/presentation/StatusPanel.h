#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"
#include "presentation/MessageLog.h"

namespace quorvel {

// The layer at the back of the battle board: turn number, cards left in the deck, the stage's
// name picture, both front characters' passive skills with their lamps, the message log and the
// hand background. It shows what it is given and raises nothing.
class StatusPanel : public QWidget {
public:
    static constexpr const char* kLampOn = "gif\\system\\passivelighton.png";
    static constexpr const char* kLampOff = "gif\\system\\passivelightoff.png";

    StatusPanel(const AppFolder& folder, QWidget* parent = nullptr);

    void setTurn(int turn);
    int turn() const { return turn_; }
    void setCardnum(int cards);
    int cardnum() const { return cardnum_; }
    // A picture path; empty keeps the picture shown.
    void setStagejpg(const QString& path);

    // Side 1 the player, 2 the computer; rows 1..4. A name text is "name#row".
    void setPassiveName(int side, const QString& nameAndRow);
    void setPassiveLamp(int side, int row, bool lit);
    void setPassiveShown(int side, int row, bool shown);
    void passiveResetSide(int side);
    void setInterfaceShown(bool shown);  // Passive_介面顯示

    void message(const QString& text) { messagetext->meaageText(text); }
    void messageClear() { messagetext->messageTextClear(); }

    QLabel* turnnum;
    AlphaImage* turnpe;
    QLabel* pageqv;
    AlphaImage* cardpagejpg;
    AlphaImage* cardunderjpg;
    AlphaImage* stagejpgn;
    std::array<QLabel*, 5> passivetextUs{};
    std::array<AlphaImage*, 5> passivelightUs{};
    std::array<QLabel*, 5> passivetextCom{};
    std::array<AlphaImage*, 5> passivelightCom{};
    MessageLog* messagetext;
    AlphaImage* cardbackjpg;
    // Shown while the computer thinks over its cards, on its side of the board.
    QLabel* thinking;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sizeNumber(QLabel* label);

    const AppFolder& folder_;
    int turn_ = 0;
    int cardnum_ = 0;
    // Each passive lamp's state as drawn (all start dark): a script may light one thousands of
    // times in a list, and only a change is loaded and drawn.
    std::array<std::array<bool, 5>, 2> lampLit_{};
};

}  // namespace quorvel
