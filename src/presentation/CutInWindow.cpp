#include "presentation/CutInWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>

#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/Twips.h"

namespace quorvel {

CutInWindow::Placement CutInWindow::placementForPlatform() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? Placement::InsideWindow
                                                                                : Placement::TopLevel;
}

CutInWindow::CutInWindow(int side, QWidget& mainWindow, Scheduler& scheduler, const AppFolder& folder,
                         Placement placement)
    : QWidget(&mainWindow, placement == Placement::TopLevel ? Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                                            : Qt::Widget),
      side_(side),
      main_(mainWindow),
      folder_(folder),
      placement_(placement),
      picture_(new AlphaImage(this)),
      delay_(scheduler, kDelayIntervalMs, [this] { delayTick(); }),
      ticker_(scheduler, kTickIntervalMs, [this] { windowTick(); }) {
    // The cut-in has no caption. Qt gives the window system the application's name for an empty
    // title, so the title is a single blank.
    setWindowTitle(QStringLiteral(" "));
    picture_->setLoadOptionA(true);
    picture_->setLoadOptionB(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    hide();
}

void CutInWindow::prepare(const std::string& picture, const std::string& origin) {
    flags_ = {};
    // The window takes the picture's size when it comes; a missing picture still runs the cut-in's
    // timeline, in an empty window of a small size.
    picture_->resize(0, 0);
    showDataPicture(*picture_, folder_, picture, origin, [this](bool shown) {
        if (!shown) picture_->resize(0, 0);
        resize(picture_->size().expandedTo(QSize(1, 1)));
        if (isVisible()) move(place());
    });
    picture_->hide();
    picture_->move(0, 0);
    resize(picture_->size().expandedTo(QSize(1, 1)));
    delayCount_ = 0;
    delay_.setEnabled(true);
}

void CutInWindow::showSecondPicture(const std::string& picture, const std::string& origin) {
    // The second picture replaces the first in place; the window keeps its size.
    showDataPicture(*picture_, folder_, picture, origin);
}

QPoint CutInWindow::place() const {
    const int top = twipsToPixels(kTopOffsetTwips);
    if (placement_ == Placement::TopLevel) {
        const QRect frame = main_.frameGeometry();
        const int left = side_ == 1 ? frame.left() : frame.left() + frame.width() - frameGeometry().width();
        return QPoint(left, frame.top() + top);
    }
    // Inside the window the caption is not part of the client area: the top of the client area
    // is where the window would lie.
    return QPoint(side_ == 1 ? 0 : main_.width() - width(), 0);
}

void CutInWindow::delayTick() {
    if (delayCount_ != 1) {
        ++delayCount_;
        return;
    }
    tick_ = 0;
    delay_.setEnabled(false);
    ticker_.setEnabled(true);
    move(place());
    show();
    if (placement_ == Placement::InsideWindow) QWidget::raise();  // above the battle page
}

void CutInWindow::raise(Flag f) {
    flags_[f] = 1;
    if (onFlag) onFlag(f);
}

void CutInWindow::windowTick() {
    switch (tick_) {
        case 5:
            picture_->show();
            break;
        case 7:
            if (playSound) playSound();
            break;
        case 10:
            raise(SecondPicture);
            raise(FollowUp);
            break;
        case 19:
            ticker_.setEnabled(false);
            closingByProgram_ = true;
            close();
            closingByProgram_ = false;
            raise(Closed);
            return;  // the count stays at 19
        default:
            break;
    }
    ++tick_;
}

void CutInWindow::closeEvent(QCloseEvent* event) {
    // The program's own close passes; the user's is asked, and No leaves the cut-in running.
    if (!closingByProgram_ && closeQuestion && !closeQuestion()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace quorvel
