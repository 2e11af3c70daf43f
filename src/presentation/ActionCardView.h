#pragma once

#include <QString>
#include <QWidget>
#include <limits>

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// One card on the battle board, action or event card, face up or face down, as dealt or turned
// over. It shows what it is given and reports the player's mouse: the only widget of the board
// that raises events. Hovering shows which face counts and offers a turn-over button.
class ActionCardView : public QWidget {
    Q_OBJECT
public:
    // LocationType: face up in a hand (upper face counts), face up on the played row (lower face
    // marker), face down.
    enum Location { FaceUp = 1, Played = 2, FaceDown = 3 };
    enum Rotation { AsDealt = 1, TurnedOver = 2 };
    static constexpr const char* kCardBack = "card\\cardback.png";
    static constexpr const char* kMarker = "gif\\system\\cardmark.png";
    static constexpr const char* kTurnButton = "gif\\system\\cardturn_1.png";
    static constexpr const char* kTurnButtonLit = "gif\\system\\cardturn_2.png";
    // The widget's design size in twips; its card picture is 810 × 1260 of it.
    static constexpr int kWidthTwips = 855;
    static constexpr int kHeightTwips = 1335;

    ActionCardView(const AppFolder& folder, QWidget* parent = nullptr);

    // Loads the face picture (a real path) and shows it upright and face up.
    void setCardImage(const QString& path);
    QString cardImage() const { return cardImage_; }
    void setLocationType(int location);
    int locationType() const { return locationType_; }
    void setCardRotationType(int rotation);
    int cardRotationType() const { return rotationType_; }
    void setCardEventType(bool on) { eventType_ = on; }
    bool cardEventType() const { return eventType_; }
    void setCardEnabledType(bool on);
    // Takes the markers and buttons off.
    void cardMouseExit();
    // How much of the card picture, from its top left, lies clear of what stands in front of it:
    // the width up to the next card of its row (the whole width when none covers it) and the
    // height above anything laid over the row. A face-up card whose value that counts lies under
    // another shows in that strip only the kind and value of its face that counts, so that a
    // crowded row reads card by card.
    void setUncovered(QSize pixels);
    QSize uncovered() const { return uncovered_; }

    // The parts, for the board and for tests.
    AlphaImage& picture() { return *card_; }
    AlphaImage& upperMarker() { return *cardup1_; }
    AlphaImage& lowerMarker() { return *cardup2_; }
    AlphaImage& handTurnButton() { return *cge_; }
    AlphaImage& handTurnButtonLit() { return *cgu_; }
    AlphaImage& playedTurnButton() { return *cqe_; }
    AlphaImage& playedTurnButtonLit() { return *cqu_; }
    AlphaImage& countingIndex() { return *index_; }

    // The pointer moving over the card picture (what a real mouse move does).
    void pointerOverCard();

signals:
    void cardClick();
    void cardButtonClickin();
    void cardButtonClickout();
    void cardMouseMove();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AlphaImage* part(const char* file, int left, int top, int width, int height);
    void turnOver();
    void layoutParts();
    void showCountingIndex();

    const AppFolder& folder_;
    AlphaImage* card_;
    AlphaImage* index_;
    AlphaImage* cardup1_;
    AlphaImage* cardup2_;
    AlphaImage* cge_;
    AlphaImage* cgu_;
    AlphaImage* cqe_;
    AlphaImage* cqu_;
    QString cardImage_;
    int locationType_ = 0;
    int rotationType_ = 0;
    bool eventType_ = false;
    bool enabledType_ = true;
    QSize uncovered_{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
};

}  // namespace quorvel
