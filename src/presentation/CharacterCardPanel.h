#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <string>

#include "battle/CharacterTexts.h"
#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"
#include "presentation/CardBackPage.h"
#include "presentation/StatusIconView.h"

namespace quorvel {

class CardFace;

// One character as a card: its picture with HP, ATK and DEF and up to fourteen status icons on
// the face, and two back pages with its active and passive skills. The player turns it over with
// the mouse; the card remembers which back page was seen last. It shows what its owner writes.
class CharacterCardPanel : public QWidget {
public:
    static constexpr int kStatusIcons = 14;
    // HP, ATK or DEF not disclosed.
    static constexpr int kUndisclosed = -99;
    enum class Shown { Face, ActivePage, PassivePage };

    explicit CharacterCardPanel(const AppFolder& folder, QWidget* parent = nullptr);

    // A data path; an empty one leaves the face as it is.
    void setPortrait(const std::string& path);
    const std::string& portrait() const { return portrait_; }
    void setHp(int hp);
    int hp() const { return hp_; }
    void setHpMax(int hpMax);
    int hpMax() const { return hpMax_; }
    int hpRedThreshold() const { return hpRedThreshold_; }
    void setAtk(int v);
    int atk() const { return atk_; }
    void setDef(int v);
    int def() const { return def_; }
    // The new-style card picture puts the three figures on another row.
    void setNewStyle(bool on);
    bool newStyle() const { return newStyle_; }

    // Sets (show) or hides status icon 1..14; other indexes are ignored.
    // `origin` says what named the picture, for the note of one that is not there.
    void setStatusIcon(int index, const std::string& picture, int num, int turn, bool show,
                       const std::string& origin = {});
    void resetStatusIcons();
    // Writes the icons of a character's statuses (the first fourteen), hiding the rest.
    void showStatuses(const std::array<battle::StatusIcon, battle::kStatusIconPlaces>& places);

    // The card-back members, each written as value, "#", row.
    void setCardBack(battle::CardBackMember member, const QString& valueAndRow);
    // Writes a character's skill texts row by row in the order the members are listed.
    void writeCardBack(const battle::CardBackRows& rows);
    void resetCardBack();

    // The player's mouse on the card.
    void faceHovered(bool over);
    void openBackPage();
    void switchBackPage();
    void closeBackPage();
    Shown shown() const { return shown_; }
    int lastBackPage() const { return lastBackPage_; }

    // Parts, for the owners and for tests.
    QLabel& hpLabel() { return *hpLabel_; }
    QLabel& atkLabel() { return *atkLabel_; }
    QLabel& defLabel() { return *defLabel_; }
    AlphaImage& fallenOverlay() { return *overlay_; }
    AlphaImage& flipButton() { return *flip_; }
    AlphaImage& portraitImage() { return *portraitImage_; }
    StatusIconView& statusIcon(int i) { return *icons_.at(i - 1); }
    CardBackPage& activePage() { return *active_; }
    CardBackPage& passivePage() { return *passive_; }
    QWidget& face();

    // The fallen overlay's own picture: flat grey, 70 % opaque.
    static QImage fallenPicture();

private:
    void drawHp();
    void showPart(QWidget* part);

    const AppFolder& folder_;
    CardBackPage* passive_;
    CardBackPage* active_;
    CardFace* face_;
    AlphaImage* portraitImage_;
    AlphaImage* overlay_;
    AlphaImage* flip_;
    std::array<StatusIconView*, kStatusIcons> icons_{};
    QLabel* hpLabel_;
    QLabel* atkLabel_;
    QLabel* defLabel_;

    std::string portrait_;
    int hp_ = 0;
    int hpMax_ = 0;
    int hpRedThreshold_ = 0;
    int atk_ = 0;
    int def_ = 0;
    bool newStyle_ = false;
    int lastBackPage_ = 0;
    Shown shown_ = Shown::Face;
};

}  // namespace quorvel
