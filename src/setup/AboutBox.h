#pragma once

#include <QDialog>

#include "platform/AppFolder.h"

class QLabel;

namespace quorvel {

class PictureButton;

// The About box: a title banner, the product's name, edition and build, and an OK picture. OK
// only hides it; the next opening shows the same box.
class AboutBox : public QDialog {
public:
    explicit AboutBox(const AppFolder& folder, QWidget* parent = nullptr);

    PictureButton* okPicture = nullptr;  // Image2
    QLabel* okLabel = nullptr;           // Label6 "確定"
};

}  // namespace quorvel
