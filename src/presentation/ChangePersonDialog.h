#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "battle/Battle.h"
#include "battle/ChangeDialog.h"
#include "battle/CharacterTexts.h"
#include "battle/PlayerInput.h"
#include "platform/AppFolder.h"
#include "presentation/CharacterCardPanel.h"
#include "presentation/FatalErrorGuard.h"
#include "presentation/PictureButton.h"

namespace quorvel {

// The player's character change: the two standby characters as cards with an OK picture under
// each, dim under a fallen one. OK on a living character brings it to the front; closing the dialog without a choice
// leaves the choice to the battle (chance when the front character has fallen, no change when it
// stands). The battle hears exactly one answer per opening. In the window the battle opens it
// through the screen's door (BattleScreen::attach), on the window's own time.
class ChangePersonDialog : public QDialog, public battle::ChangeDialog {
public:
    ChangePersonDialog(QWidget& mainWindow, const AppFolder& folder);

    // Fills the cards from the battle and shows the dialog over the main window.
    void open(const battle::Battle& battle, battle::PlayerInput input) override;
    // The automatic choice: the OK picture under the character at `position`.
    void acceptAutomatically(const battle::Battle& battle, battle::PlayerInput input, int position) override;
    // The statuses a character holds, for the cards' icons; by default the buffs the script layer
    // holds, through the battle's scripted events.
    std::function<std::vector<battle::StatusIcon>(int side, int slot)> statusesOf;

    // The OK picture under card j (1 or 2): accepts the character at battle position j + 1.
    void accept(int j);
    void hoverOk(int j);
    void hoverBackground();
    // An error the battle throws on hearing the answer is shown through this fatal report.
    void reportErrorsTo(Dialogs& dialogs) { guard_.reportTo(dialogs); }

    CharacterCardPanel& card(int j) { return *cards_.at(j - 1); }
    PictureButton& okPicture(int j) { return *ok_.at(j - 1); }

protected:
    // The close box and Escape: the dialog closes without a choice.
    void reject() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void fillCard(int j, int slot);
    // Whether the character over OK picture j can be chosen: there, and living.
    bool available(int j) const;
    void finish(int position);

    QWidget& main_;
    const AppFolder& folder_;
    // The battle of the opening: read only; the answer goes through the player's input.
    const battle::Battle* battle_ = nullptr;
    std::optional<battle::PlayerInput> input_;
    const battle::PhaseEvents* events_ = nullptr;
    std::array<CharacterCardPanel*, 2> cards_{};
    std::array<PictureButton*, 2> ok_{};
    bool choiceMade_ = false;
    std::array<bool, 2> shownAvailable_{};  // whether each OK was shown as one that can be chosen
    FatalErrorGuard guard_;
};

}  // namespace quorvel
