#pragma once

#include <QString>
#include <QWidget>

#include "presentation/AlphaImage.h"

namespace quorvel {

// A window of an icon's size onto one sprite sheet: the sheet is drawn at its own size and moved
// so that the wanted frame lies under the window; the rest is clipped.
class SpriteIcon : public QWidget {
public:
    // How the frames lie in the sheet.
    enum Kind {
        CostRow = 1,      // one row of 315-twip cells, the first is frame 0
        DistanceRow = 2,  // one row of 120-twip cells, the first is frame 1
        PhaseColumn = 3,  // one column of 210-twip cells, the first is frame 1
    };

    explicit SpriteIcon(QWidget* parent = nullptr);

    // Takes effect at the next write of the frame.
    void setKind(int kind) { kind_ = kind; }
    int kind() const { return kind_; }
    // Loads the sheet (a real path) on every write and moves it back to (0, 0).
    void setSheet(const QString& path);
    const QString& sheet() const { return sheet_; }
    // Moves the sheet to the corner of frame n under the kind in force.
    void setFrame(int n);
    int frame() const { return frame_; }

    // Where the sheet's top-left corner lies, in twips from the icon's corner.
    QPoint sheetCornerTwips() const { return corner_; }
    const AlphaImage& sheetImage() const { return *image_; }

private:
    void placeSheet();

    AlphaImage* image_;
    int kind_ = 0;
    QString sheet_;
    int frame_ = 0;
    QPoint corner_;
};

}  // namespace quorvel
