#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

namespace quorvel {

// A picture with per-pixel alpha (PNG, GIF, JPEG, BMP) that can be faded, mirrored or turned. A file
// that cannot be read shows nothing. It reports clicks, mouse moves and the mouse leaving.
class AlphaImage : public QWidget {
    Q_OBJECT
public:
    enum FlipMode { AsDrawn = 0, Mirrored = 1, Turned = 3 };
    // How the picture fills the control: at its own size from the top left, stretched to the box,
    // or scaled to the box's height and centred (upright, whole).
    enum DisplayMode { NaturalSize = 0, Stretch = 1, FitHeight = 3 };

    explicit AlphaImage(QWidget* parent = nullptr);

    // Whether a picture shows, once that is known.
    using Shown = std::function<void(bool shown)>;
    // Shows the picture at `path` once a reader thread has read it (PictureMemory.h), in the
    // control's place and size; one the window holds shows at once. Until then, and when the file
    // cannot be read, the control shows nothing. With both load options on, the control takes the
    // picture's size when it comes. A picture stretched to the control is read no larger than the
    // control, and read again at its new size when the control is resized. `shown` hears, once,
    // whether the picture shows, unless the control is given another picture (or reset) first.
    void loadFile(const QString& path, Shown shown = {});
    // A picture file read as loadFile reads it, for controls that share one picture, no larger
    // than `box` when one is given: `arrived` hears it (null when it cannot be read) on the
    // window's thread, unless `context` is gone by then.
    static void readFile(const QString& path, QSize box, QObject* context, std::function<void(const QImage&)> arrived);
    void reset();
    // True while a picture asked for has not come.
    bool loading() const { return loading_; }
    // Shows a picture the program drew itself (the widgets' built-in pictures).
    void setPicture(const QImage& picture);
    bool hasPicture() const { return !image_.isNull(); }
    // The picture's own size, however large it was read.
    QSize pictureSize() const { return file_.isEmpty() ? image_.size() : fileSize_; }

    void setOpacity(int percent);
    int opacity() const { return opacity_; }
    void setFlipMode(int mode);
    int flipMode() const { return flipMode_; }
    void setDisplayMode(int mode);
    int displayMode() const { return displayMode_; }
    void setLoadOptionA(bool on) { loadOptionA_ = on; }
    void setLoadOptionB(bool on) { loadOptionB_ = on; }
    bool loadOptionA() const { return loadOptionA_; }
    bool loadOptionB() const { return loadOptionB_; }

    // The picture as painted, with opacity and flip applied (what a screen would show).
    QImage rendered() const;

signals:
    void clicked();
    void mouseMoved(QPoint at);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintOn(QPainter& painter) const;

    void ask(const QString& path, QSize box, bool refresh, Shown shown);

    QImage image_;
    // The file image_ was read from and its own size; empty for a picture set by the program.
    QString file_;
    QSize fileSize_;
    // Counts the pictures asked for: an answer for an earlier one is not shown.
    int asked_ = 0;
    bool loading_ = false;
    int opacity_ = 100;
    int flipMode_ = AsDrawn;
    int displayMode_ = NaturalSize;
    bool loadOptionA_ = false;
    bool loadOptionB_ = false;
};

}  // namespace quorvel
