#pragma once

namespace quorvel::battle {

class Battle;
class PlayerInput;

// The player's character-change dialog. It shows the standby characters and, once a choice is
// made (or the dialog is closed), answers through the player's input it was opened with. Without one
// the battle chooses as the dialog's automatic choice does.
class ChangeDialog {
public:
    virtual ~ChangeDialog() = default;
    virtual void open(const Battle& battle, PlayerInput input) = 0;
    // The automatic choice of a computer-played player side, made while the dialog is open: it
    // answers as its OK picture under the character at `position` (2 or 3) would.
    virtual void acceptAutomatically(const Battle& battle, PlayerInput input, int position);
};

}  // namespace quorvel::battle
