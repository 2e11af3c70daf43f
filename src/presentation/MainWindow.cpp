/*
 * Builds the game window as five fixed-size coloured pages stacked in one widget, each filled with
 * labels, pictures and buttons placed in twips. showPage moves a page to the corner and raises it
 * over the others without hiding them. Closing by the user goes through askClose_, and while that
 * question is up an event filter on the native window swallows further close events.
 */
#include "presentation/MainWindow.h"

#include <QCloseEvent>
#include <QWindow>

#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

// Raising from the last widget to the first leaves the first widget on top.
void stackFrontToBack(const std::vector<QWidget*>& widgets) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) (*it)->raise();
}

namespace {

// A page's colour through its palette: a style sheet would pass on to every control of the page.
QWidget* panel(QWidget* parent, QColor colour) {
    auto* p = new QWidget(parent);
    QPalette palette = p->palette();
    palette.setColor(QPalette::Window, colour);
    p->setPalette(palette);
    p->setAutoFillBackground(true);
    p->resize(twipsToPixels(MainWindow::kPageWidthTwips), twipsToPixels(MainWindow::kPageHeightTwips));
    // Pages start hidden and show only through showPage.
    p->hide();
    return p;
}

const QString kWhiteText = QStringLiteral("color: white; background: transparent;");

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("QuorvelZRT"));
    setFixedSize(twipsToPixels(kPageWidthTwips), twipsToPixels(kPageHeightTwips));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // pages_[1] gets a panel but no builder in this constructor.
    pages_[0] = panel(this, Qt::black);
    pages_[1] = panel(this, QColor(0x1b, 0x22, 0x33));
    pages_[2] = panel(this, QColor(0x10, 0x10, 0x18));
    pages_[3] = panel(this, QColor(0x14, 0x18, 0x1f));
    pages_[4] = panel(this, QColor(0x10, 0x10, 0x18));
    buildStartPage();
    buildIntroPage();
    buildBoard();
    buildEndPage();
}

void MainWindow::buildStartPage() {
    loadingText = designLabel(pages_[0], QStringLiteral("Now  Loading..."), twipsRect(8280, 9120, 2655, 615),
                        GameFonts::font(GameFonts::kDisplay, 20.25), kWhiteText);
    startPicture = new AlphaImage(pages_[0]);
    // The start picture is stretched over the whole page, behind the loading text.
    startPicture->setDisplayMode(AlphaImage::Stretch);
    startPicture->setGeometry(pages_[0]->rect());
    stackFrontToBack({loadingText, startPicture});
}

void MainWindow::buildIntroPage() {
    QWidget* page = pages_[2];
    // Slot n uses entry n − 1: the player's slots run leftward from 2805 to 360 twips and the
    // computer's rightward from 6285 to 8565.
    constexpr std::array<int, 3> usLefts{2805, 1485, 360};
    constexpr std::array<int, 3> comLefts{6285, 7485, 8565};
    for (int slot = 1; slot <= 3; ++slot) {
        introCardUs[slot] = new SlotCardView(page);
        introCardUs[slot]->move(twipsToPixels(usLefts[slot - 1]), 0);
        introCardCom[slot] = new SlotCardView(page);
        introCardCom[slot]->move(twipsToPixels(comLefts[slot - 1]), 0);
    }
}

void MainWindow::buildBoard() {
    QWidget* board = pages_[3];
    command1 = new QPushButton(QStringLiteral("離開"), board);
    command1->setGeometry(twipsRect(9840, 9360, 1215, 375));
    command1->hide();  // a test control: the board reset shows it only in test mode
    // A test control with no action of its own, like "離開" shown only in test mode.
    command2 = new QPushButton(QStringLiteral("測試"), board);
    command2->setGeometry(twipsRect(8040, 9360, 615, 405));
    command2->hide();
    shadowSetting = new QPushButton(QStringLiteral("影子設定"), board);
    shadowSetting->setGeometry(twipsRect(8760, 9360, 975, 405));
    shadowSetting->hide();
    const QFont strip = GameFonts::font(GameFonts::kDisplay, 18);
    // Three strips 2520 twips wide abut at 0, 2520 and 5040; the player's sit at the bottom (top
    // 9360) and the computer's at the top edge.
    constexpr std::array<int, 3> stripLefts{0, 2520, 5040};
    for (int i = 1; i <= 3; ++i) {
        uspiin[i] = new QWidget(board);
        uspiin[i]->setGeometry(twipsRect(stripLefts[i - 1], 9360, 2520, 495));
        uspi4[i] = designLabel(uspiin[i], QStringLiteral("0"), twipsRect(1560, 0, 600, 495), strip, kWhiteText);
        compiin[i] = new QWidget(board);
        compiin[i]->setGeometry(twipsRect(stripLefts[i - 1], 0, 2520, 495));
        compi4[i] = designLabel(compiin[i], QStringLiteral("0"), twipsRect(1560, 0, 600, 495), strip, kWhiteText);
    }
    const QFont large = GameFonts::font(GameFonts::kDisplay, 24);
    const QFont small = GameFonts::font(GameFonts::kDisplay, 14.25);
    bloodnumus1 = designLabel(board, QStringLiteral("99"), twipsRect(30, 5600, 900, 600), large, kWhiteText);
    bloodnumus2 = designLabel(board, QStringLiteral("99"), twipsRect(590, 5820, 600, 400), small, kWhiteText);
    bloodnumcom1 = designLabel(board, QStringLiteral("99"), twipsRect(10560, 5600, 900, 600), large, kWhiteText);
    bloodnumcom2 = designLabel(board, QStringLiteral("99"), twipsRect(11040, 5850, 600, 400), small, kWhiteText);
    pageqv = designLabel(board, QStringLiteral("57"), twipsRect(960, 1100, 855, 495),
                   GameFonts::font(GameFonts::kDisplay, 27.75), kWhiteText);
    std::vector<QWidget*> order{shadowSetting, command2, command1};
    for (int i = 1; i <= 3; ++i) order.push_back(uspiin[i]);
    for (int i = 1; i <= 3; ++i) order.push_back(compiin[i]);
    for (QWidget* w : {bloodnumus1, bloodnumus2, bloodnumcom1, bloodnumcom2, pageqv}) order.push_back(w);
    stackFrontToBack(order);
}

void MainWindow::buildEndPage() {
    QWidget* page = pages_[4];
    const QFont captionFont = GameFonts::font(GameFonts::kJhengHei, 12, true);
    bnt = new ClickableLabel(QStringLiteral("結束遊戲"), page);
    bnt->setGeometry(twipsRect(9480, 8760, 1470, 495));
    bnreturnt = new ClickableLabel(QStringLiteral("返回選單"), page);
    bnreturnt->setGeometry(twipsRect(7680, 8760, 1470, 495));
    for (QLabel* l : {static_cast<QLabel*>(bnt), static_cast<QLabel*>(bnreturnt)}) {
        l->setFont(captionFont);
        l->setStyleSheet(kWhiteText);
        l->setAlignment(Qt::AlignCenter);
    }
    bn = new PictureButton(QString(), page);
    bn->setGeometry(twipsRect(9480, 8520, 1470, 990));
    bnreturn = new PictureButton(QString(), page);
    bnreturn->setGeometry(twipsRect(7680, 8520, 1470, 990));
    // Captions stand in front of the picture buttons so their text shows over them; all four stay
    // hidden until shown elsewhere.
    stackFrontToBack({bnt, bnreturnt, bn, bnreturn});
    for (QWidget* w : std::initializer_list<QWidget*>{bn, bnreturn, bnt, bnreturnt}) w->hide();
}

void MainWindow::showPage(Page which) {
    QWidget& p = page(which);
    p.move(0, 0);
    // The fixed size is set again each time a page is shown.
    setFixedSize(twipsToPixels(kPageWidthTwips), twipsToPixels(kPageHeightTwips));
    p.show();
    // Raising puts this page above the earlier ones, which stay shown behind it.
    p.raise();
}

// spontaneous() is true for a close from the window system, such as the close box, and false for
// close() called by the program.
void MainWindow::closeEvent(QCloseEvent* event) { handleClose(*event, event->spontaneous()); }

void MainWindow::handleClose(QCloseEvent& event, bool byUser) {
    // Only a user's close is asked about, and only when askClose_ is set; closes from the program
    // are accepted at once.
    if (byUser && askClose_) {
        // No window of ours is modal, so the close box answers while the question is up; Qt takes
        // the window as closing already then, and would let a second close through unasked.
        if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
        // asking_ is true only while askClose_ runs, which is when eventFilter swallows close
        // events.
        asking_ = true;
        const bool close = askClose_();
        asking_ = false;
        if (!close) {
            // Ignoring the event keeps the window open.
            event.ignore();
            return;
        }
    }
    event.accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops a close on the native window from reaching the widget while the
    // question is up.
    if (asking_ && event->type() == QEvent::Close && watched == windowHandle()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
