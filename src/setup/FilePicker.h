#pragma once

#include <QFileDialog>

namespace quorvel {

// Qt's own open dialog for one existing file, answered through the window's one wait. Qt's dialog
// opens message boxes of its own, modal in their own loops, and the window system drops the main
// window's close while one of them stands: its "file not found" is said here by a box of ours, and
// it offers no deleting (whose question is another such box).
class FilePicker : public QFileDialog {
public:
    FilePicker(QWidget* parent, const QString& title, const QString& filter);

    // Its answer, as QDialog::exec() gives it; the file is selectedFiles().front().
    int choose();

    void accept() override;
};

}  // namespace quorvel
