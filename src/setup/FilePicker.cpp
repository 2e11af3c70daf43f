#include "setup/FilePicker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "presentation/WindowWait.h"

namespace quorvel {

FilePicker::FilePicker(QWidget* parent, const QString& title, const QString& filter)
    : QFileDialog(parent, title, QString(), filter) {
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    // The same dialog on every desktop, rather than the desktop's own, whose input and boxes no
    // wait of ours sees.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly);
}

int FilePicker::choose() { return WindowWait::exec(*this); }

void FilePicker::accept() {
    // A folder named is entered, by Qt's own dialog, as is a file chosen.
    for (const QUrl& url : selectedUrls()) {
        if (!url.isLocalFile() || QFileInfo::exists(url.toLocalFile())) continue;
        // Qt's own words, in the language Qt speaks here.
        const QString text = QCoreApplication::translate(
            "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.");
        QMessageBox box(QMessageBox::Warning, windowTitle(), text.arg(QFileInfo(url.toLocalFile()).fileName()),
                        QMessageBox::Ok, this);
        WindowWait::exec(box);
        return;
    }
    QFileDialog::accept();
}

}  // namespace quorvel
