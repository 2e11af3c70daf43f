#pragma once

#include <QDialog>

#include "platform/AppFolder.h"

class QLabel;

namespace quorvel {

class PictureButton;

// The hint "稍等一下，大小姐。您還沒有完成設定歐。" of a match start that cannot go on. Shown
// modally; its button, and its close box alike, close it, and the caller then gives the page back.
class HintWindow : public QDialog {
public:
    static constexpr const char* kText = "稍等一下，大小姐。您還沒有完成設定歐。";

    explicit HintWindow(const AppFolder& folder, QWidget* parent = nullptr);

    QLabel* label1 = nullptr;
    PictureButton* bne = nullptr;
    QLabel* bnet = nullptr;
};

}  // namespace quorvel
