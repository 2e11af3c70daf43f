#include "presentation/QtDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

#include "presentation/WindowWait.h"

namespace quorvel {

QtDialogs::QtDialogs(QWidget* parent, std::function<void(int status)> endProgram)
    : parent_(parent), endProgram_(std::move(endProgram)) {}

namespace {
QMessageBox::Icon qtIcon(DialogIcon icon) {
    switch (icon) {
        case DialogIcon::Information: return QMessageBox::Information;
        case DialogIcon::Exclamation: return QMessageBox::Warning;
        case DialogIcon::Critical: return QMessageBox::Critical;
        case DialogIcon::Question: return QMessageBox::Question;
        case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

DialogAnswer QtDialogs::message(const std::string& text, const std::string& title, DialogButtons buttons,
                                DialogIcon icon) {
    // A message belongs to the window the player is working in: over a window answered (the
    // settings window checking a count as it is typed) it is that window's, which then stays in
    // front of the main window while the message is up.
    QWidget* owner = WindowWait::answeringWindow();
    if (!owner) owner = parent_;
    QMessageBox box(qtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    buttons == DialogButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    // Script errors quote the scripts and file names come from data folders: shown as they stand,
    // never as markup.
    box.setTextFormat(Qt::PlainText);
    // A short question's box would be narrower than its title, which the window system then cuts.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // Waited for as a window of ours: the main window's close box answers meanwhile.
    const int answer = WindowWait::exec(box);
    if (buttons == DialogButtons::Ok) return DialogAnswer::Ok;
    return answer == QMessageBox::Yes ? DialogAnswer::Yes : DialogAnswer::No;
}

int QtDialogs::titleBarWidth(const QWidget& box) {
    QFont title = box.font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    return QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
}

void QtDialogs::fatal(const std::string& text, const std::string& title) {
    reporting_ = true;
    message(text, title, DialogButtons::Ok, DialogIcon::Critical);
    if (endProgram_) endProgram_(kFatalExitStatus);
}

}  // namespace quorvel
