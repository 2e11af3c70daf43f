#pragma once

#include <QWidget>
#include <string>

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// One large picture that takes its size from the picture, with a mirror switch: the front
// characters' portraits and the sliding strip of the versus intro. Sizes are in twips.
class PortraitView : public QWidget {
public:
    PortraitView(const AppFolder& folder, QWidget* parent = nullptr);

    // A data path; an empty one keeps the picture. The size is read again in every case.
    // False when a picture is named and cannot be shown.
    bool setPicture(const std::string& path);
    int pictureHeight() const { return height_; }
    int pictureWidth() const { return width_; }
    void setMirrored(bool on);
    bool mirrored() const { return mirrored_; }
    AlphaImage& image() { return *image_; }

private:
    const AppFolder& folder_;
    AlphaImage* image_;
    int height_ = 0;
    int width_ = 0;
    bool mirrored_ = false;
};

}  // namespace quorvel
