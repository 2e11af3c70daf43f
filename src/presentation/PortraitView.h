#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// One large picture that takes its size from the picture, with a mirror switch: the front
// characters' portraits and the sliding strip of the versus intro. Sizes are in twips.
class PortraitView : public QWidget {
public:
    PortraitView(const AppFolder& folder, QWidget* parent = nullptr);

    // A data path; an empty one keeps the picture. The size is taken again in every case, for a
    // named picture when it comes (read off the window's thread): a picture that cannot be shown
    // leaves an empty place of no size. `shown` then hears whether it shows.
    void setPicture(const std::string& path, std::function<void(bool shown)> shown = {});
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
