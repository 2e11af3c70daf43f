#pragma once

#include <QLabel>
#include <QWidget>
#include <string>

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// One status of a character on its card: the status picture, its value (hidden when 0) and its
// remaining count over a half-white, half-black frame.
class StatusIconView : public QWidget {
public:
    StatusIconView(const AppFolder& folder, QWidget* parent = nullptr);

    // A data path; an empty one leaves the picture as it is. `origin` says what named it, for the
    // note of one that is not there.
    void setPicture(const std::string& path, const std::string& origin = {});
    const std::string& picture() const { return picture_; }
    void setValue(int n);
    int value() const { return value_; }
    void setTurns(int n);
    int turns() const { return turns_; }

    const QLabel& valueLabel() const { return *num_; }
    const QLabel& turnsLabel() const { return *turn_; }
    const AlphaImage& pictureImage() const { return *image_; }

    // The frame the icon draws behind its picture and numbers (65 × 20 pixels).
    static QImage framePicture();

private:
    const AppFolder& folder_;
    QLabel* turn_;
    QLabel* num_;
    AlphaImage* image_;
    AlphaImage* frame_;
    std::string picture_;
    int value_ = 0;
    int turns_ = 0;
};

}  // namespace quorvel
