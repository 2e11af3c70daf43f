/*
 * Builds the position-tuning dialog: four group boxes for the player's and computer's shadow and
 * figure positions, and a strip frame for the distance strip's two figure slides and the time-axis
 * buttons. Every value is made by `addPair`, which binds a value label and two buttons to read and
 * write closures over the live `FigureView` or `StripFigureSlides`. It also records a refresh
 * closure in `refresh_`. `open` runs all those refreshes, shows or hides the figure panels and the
 * strip, sizes the window to match, stops time and shows the dialog. The closures hold references
 * to the targets, so those objects must outlive the window.
 */
#include "setup/PositionTuningWindow.h"

#include "battle/BattleState.h"
#include "presentation/Twips.h"
#include "presentation/WindowWait.h"

namespace quorvel {

namespace {
// Window sizes in twips: the full height is used when every panel is shown, and `kShadowsHeight`
// alone, one panel row, when only the shadow panels are shown.
constexpr int kWidth = 6480;
constexpr int kAllHeight = 6375;
constexpr int kShadowsHeight = 2655;
constexpr int kPanelWidth = 3255;
}  // namespace

PositionTuningWindow::PositionTuningWindow(Targets targets, QWidget* parent) : QDialog(parent), targets_(targets) {
    setWindowTitle(QStringLiteral("QuorvelZRT-影子設定"));
    // It takes the player's input alone while it is up, and leaves the main window's close box
    // answering.
    WindowWait::answerWhileShown(*this);
    // Every panel is `kPanelWidth` by `kShadowsHeight`, so the shadows-only window is exactly one
    // row of panels high.
    auto panel = [this](const char* caption, int left, int top) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        box->setGeometry(twipsRect(left, top, kPanelWidth, kShadowsHeight));
        return box;
    };
    // The left panels stand at the window's edge, where their frames stay whole.
    shadowUs = panel("1P(影子)", 0, 0);
    shadowCom = panel("COM(影子)", 3240, 0);
    figureUs = panel("1P(人物)", 0, 2760);
    figureCom = panel("COM(人物)", 3240, 2760);
    // The shadow panels drive `shadowLeft` and `shadowTopOffset`, and the figure panels drive
    // `left` and `top` of the same two `FigureView`s.
    addFigurePanel(shadowUs, "us", targets_.us, true);
    addFigurePanel(shadowCom, "com", targets_.com, true);
    addFigurePanel(figureUs, "us", targets_.us, false);
    addFigurePanel(figureCom, "com", targets_.com, false);

    stripFrame = new QGroupBox(QStringLiteral("顯示列"), this);
    stripFrame->setGeometry(twipsRect(0, 5400, kWidth, 975));
    // `addPair` takes `top` before `left`, so in the calls below 360 is the row and 120 and 2640
    // are the two columns.
    battle::StripFigureSlides& strip = targets_.strip;
    addPair(stripFrame, 360, 120, "左Left:", "personfus", "L", "personfusleft", "R", "personfusright",
            [&strip] { return strip.left(battle::kPlayer); },
            [&strip](int left) { strip.setLeft(battle::kPlayer, left); });
    addPair(stripFrame, 360, 2640, "右Left:", "personfcom", "L", "personfcomleft", "R", "personfcomright",
            [&strip] { return strip.left(battle::kComputer); },
            [&strip](int left) { strip.setLeft(battle::kComputer, left); });
    auto* stop = new QPushButton(QStringLiteral("時間軸停止"), stripFrame);
    stop->setObjectName(QStringLiteral("Command2"));
    stop->setGeometry(twipsRect(5160, 240, 1260, 330));
    // Both time callbacks may be left unset. Each click checks before calling.
    connect(stop, &QPushButton::clicked, this, [this] {
        if (stopTime) stopTime();
    });
    auto* go = new QPushButton(QStringLiteral("時間軸開始"), stripFrame);
    go->setObjectName(QStringLiteral("Command3"));
    go->setGeometry(twipsRect(5160, 600, 1260, 330));
    connect(go, &QPushButton::clicked, this, [this] {
        if (startTime) startTime();
    });
}

void PositionTuningWindow::addPair(QWidget* parent, int top, int left, const char* caption, const char* label,
                                   const char* down, const char* downName, const char* up, const char* upName,
                                   std::function<int()> read, std::function<void(int)> write) {
    auto* name = new QLabel(QString::fromUtf8(caption), parent);
    name->setGeometry(twipsRect(left, top, 720, 300));
    auto* value = new QLabel(QStringLiteral("0"), parent);
    value->setObjectName(QString::fromUtf8(label));
    value->setGeometry(twipsRect(left + 720, top, 660, 300));
    // The label pointer and a copy of `read` are kept, so `open` can reset the label to the
    // widget's current value.
    refresh_.push_back([value, read] { value->setText(QString::number(read())); });
    // The label counts the clicks from where it was read; it is not read again until the next
    // opening, so a slide of the battle while the window is open shows in the figure, not here.
    auto button = [&](const char* text, const char* objectName, int change, int at) {
        auto* b = new QPushButton(QString::fromUtf8(text), parent);
        b->setObjectName(QString::fromUtf8(objectName));
        b->setGeometry(twipsRect(at, top - 60, 480, 405));
        connect(b, &QPushButton::clicked, this, [value, read, write, change] {
            // The widget moves from its live value, while the label adds to its own text. For
            // example, it is opened at 120: R moves it to 130 and the label shows 130. If the
            // battle then slides it to 200, the next R sets 210 while the label shows 140.
            write(read() + change);
            value->setText(QString::number(value->text().toInt() + change));
        });
    };
    // The down button sits just right of the value label and the up button one button-width
    // further.
    button(down, downName, -kStep, left + 1380);
    button(up, upName, kStep, left + 1380 + 480);
}

void PositionTuningWindow::addFigurePanel(QGroupBox* panel, const char* suffix, FigureView& figure, bool shadow) {
    const std::string s = suffix;
    std::function<int()> readLeft, readTop;
    std::function<void(int)> writeLeft, writeTop;
    if (shadow) {
        readLeft = [&figure] { return figure.shadowLeft(); };
        writeLeft = [&figure](int v) { figure.setShadowLeft(v); };
        readTop = [&figure] { return figure.shadowTopOffset(); };
        writeTop = [&figure](int v) { figure.setShadowTopOffset(v); };
    } else {
        readLeft = [&figure] { return figure.left(); };
        // Left and top move through `setPlace`, so each write keeps the other coordinate at its
        // current value.
        writeLeft = [&figure](int v) { figure.setPlace(v, figure.top()); };
        readTop = [&figure] { return figure.top(); };
        writeTop = [&figure](int v) { figure.setPlace(figure.left(), v); };
    }
    // With suffix "us", a shadow panel's labels are smallleftus and smalltopus, and its buttons
    // are smallclus, smallcrus, smallctupus and smallctdnus. A figure panel's names use smallpn in
    // their place.
    const std::string stem = shadow ? "small" : "smallpn";
    // Object names as the tuning window's labels and buttons are known: smallclus / smallpnlus and
    // so on.
    const std::string l = shadow ? "smallcl" + s : "smallpnl" + s;
    const std::string r = shadow ? "smallcr" + s : "smallpnr" + s;
    const std::string tup = shadow ? "smallctup" + s : "smallpntup" + s;
    const std::string tdn = shadow ? "smallctdn" + s : "smallpntdn" + s;
    addPair(panel, 600, 240, "Left:", (stem + "left" + s).c_str(), "L", l.c_str(), "R", r.c_str(), readLeft, writeLeft);
    // "Tup" takes the down slot (−kStep), since a smaller top places the widget higher.
    addPair(panel, 1320, 240, "Top:", (stem + "top" + s).c_str(), "Tup", tup.c_str(), "Tdn", tdn.c_str(), readTop,
            writeTop);
}

void PositionTuningWindow::open(bool allPanels) {
    // Refreshed first, so every label starts from the widget's current value rather than the count
    // left from the last opening.
    for (const auto& r : refresh_) r();
    for (QWidget* w : {static_cast<QWidget*>(figureUs), static_cast<QWidget*>(figureCom),
                       static_cast<QWidget*>(stripFrame)})
        w->setVisible(allPanels);
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(allPanels ? kAllHeight : kShadowsHeight));
    // Time is stopped before the window appears, so the figures hold still while they are tuned.
    if (stopTime) stopTime();
    show();
}

}  // namespace quorvel
