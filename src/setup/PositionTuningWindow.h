#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "battle/StripFigureSlides.h"
#include "presentation/FigureView.h"

namespace quorvel {

// The tester's window on the battle board (FormDevSetting): nudges the two front figures, their
// shadows and the small figures of the distance strip by 10 twips a click while the battle runs,
// and shows the numbers. It moves only the live widgets and keeps nothing: the battle's next
// placement or the next match puts everything back. Its labels and buttons carry the tuning
// window's own object names (smallclus, smallpnlus, …), so that tests and testers find them by name.
class PositionTuningWindow : public QDialog {
public:
    static constexpr int kStep = 10;

    struct Targets {
        FigureView& us;
        FigureView& com;
        battle::StripFigureSlides& strip;
    };

    PositionTuningWindow(Targets targets, QWidget* parent = nullptr);

    // 影子設定_Click: the numbers read afresh, all panels in test mode (else the two shadow
    // panels only), the turn's time stopped, the window shown modal.
    void open(bool allPanels);
    // The turn's time bar: 時間軸停止 and 時間軸開始.
    std::function<void()> stopTime;
    std::function<void()> startTime;

    QGroupBox* shadowUs;
    QGroupBox* shadowCom;
    QGroupBox* figureUs;
    QGroupBox* figureCom;
    QGroupBox* stripFrame;

private:
    // A value label and the two buttons that move its value down and up.
    void addPair(QWidget* parent, int top, int left, const char* caption, const char* label, const char* down,
                 const char* downName, const char* up, const char* upName, std::function<int()> read,
                 std::function<void(int)> write);
    void addFigurePanel(QGroupBox* panel, const char* suffix, FigureView& figure, bool shadow);

    Targets targets_;
    // Each label's refresh from its widget.
    std::vector<std::function<void()>> refresh_;
};

}  // namespace quorvel
