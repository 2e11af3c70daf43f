#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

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

    // False when the file could not be read (the control then shows nothing). With both load
    // options on, the control takes the picture's own size.
    bool loadFile(const QString& path);
    // A picture file read as loadFile reads it, for controls that share one picture; null when
    // it cannot be read. A file is read from disk once: the program keeps what it read (up to
    // kKeptPictureBytes, the oldest let go first), for the pictures a battle shows again and again
    // (a command that lights a skill's lamp shows one of two pictures each time).
    static QImage readFile(const QString& path);
    static constexpr int kKeptPictureBytes = 128 * 1024 * 1024;
    void reset();
    // Shows a picture the program drew itself (the widgets' built-in pictures).
    void setPicture(const QImage& picture);
    bool hasPicture() const { return !image_.isNull(); }
    QSize pictureSize() const { return image_.size(); }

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
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintOn(QPainter& painter) const;

    QImage image_;
    int opacity_ = 100;
    int flipMode_ = AsDrawn;
    int displayMode_ = NaturalSize;
    bool loadOptionA_ = false;
    bool loadOptionB_ = false;
};

}  // namespace quorvel
