#pragma once

#include <QDialog>
#include <string>

#include "platform/AppFolder.h"

class QLabel;
class QLineEdit;
class QScrollArea;

namespace quorvel {

class PictureButton;

// The notice window in which the game reports unreadable character files: a heading, the
// caller's text and an OK picture. OK only hides it; its text stays as last written.
class NoticeWindow : public QDialog {
public:
    explicit NoticeWindow(const AppFolder& folder, QWidget* parent = nullptr);

    // Shows the text (lines separated by line feeds) modally; returns when OK is clicked.
    void showNotice(const std::string& text);

    QLabel* message = nullptr;    // Label2
    QScrollArea* messageArea = nullptr;  // holds Label2; scrolls a long text
    QLineEdit* text1 = nullptr;   // Text1, not used by the notice
    PictureButton* okPicture = nullptr;  // bne
    QLabel* okLabel = nullptr;           // bnet
};

}  // namespace quorvel
