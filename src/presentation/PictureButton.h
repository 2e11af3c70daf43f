#pragma once

#include <QString>

#include "presentation/AlphaImage.h"

namespace quorvel {

// A clickable picture. When its picture is missing it still shows its caption on a plain
// button face, so the page stays usable.
class PictureButton : public AlphaImage {
    Q_OBJECT
public:
    PictureButton(const QString& fallbackCaption, QWidget* parent = nullptr);
    QString fallbackCaption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace quorvel
