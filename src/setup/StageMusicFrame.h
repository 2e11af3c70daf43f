#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <array>

#include "platform/AppFolder.h"
#include "setup/FilePicker.h"
#include "setup/StageMusic.h"

namespace quorvel {

// The frame "背景圖片及音樂" of the settings window: the stage list with its preview, the music
// list, and a "從檔案..." button for each that takes a picture or a music file for the run.
// Choosing a stage moves the music list to the stage's tune. The volume controls lie in the same
// frame but belong to the window.
class StageMusicFrame : public QGroupBox {
public:
    static constexpr const char* kMapDialogTitle = "QuorvelZRT-對戰地圖選擇-開啟檔案";
    static constexpr const char* kMapFilter = "JPG圖片檔(*.jpg)|*.jpg|BMP點陣圖(*.bmp)|*.bmp|所有檔案(*.*)|*.*";
    static constexpr const char* kMusicDialogTitle = "QuorvelZRT-BGM選擇-開啟檔案";
    static constexpr const char* kMusicFilter =
        "MP3音樂檔(*.mp3)|*.mp3|Wave音訊檔(*.wav)|*.wav|MP4音樂檔(*.m4a)|*.m4a|所有檔案(*.*)|*.*";

    StageMusicFrame(const AppFolder& folder, QWidget* parent);

    const StageMusic& table() const { return table_; }

    // 對戰地圖選擇_Click: the music follows the stage and the preview shows it. Also runs on
    // every change of the stage list's position.
    void stageClick();
    // Command1_Click / Command2_Click.
    void chooseMusicFromFile();
    void chooseStageFromFile();

    QComboBox* mapList = nullptr;  // 對戰地圖選擇
    QComboBox* bgmList = nullptr;  // BGM選擇
    QLabel* preview = nullptr;  // 場地顯示, its picture stretched to the box
    QWidget* randomBack = nullptr;  // randombk
    QLabel* randomText = nullptr;   // randomtext
    QPushButton* musicFileButton = nullptr;  // Command1
    QPushButton* mapFileButton = nullptr;    // Command2
    // The two open dialogs, kept for the run so that each opens where it was left.
    FilePicker* mapPicker = nullptr;    // cdgMAPchooce
    FilePicker* musicPicker = nullptr;  // cdgBGMchooce

    // Qt's form of a filter written "description|pattern|description|pattern".
    static QString qtFilter(const QString& filter);

private:
    QImage previewImage(int position) const;
    FilePicker* makePicker(const char* title, const char* filter);
    // The full path of the file chosen in `picker`, or the empty text when it was cancelled.
    static QString chooseFile(FilePicker& picker);

    const AppFolder& folder_;
    StageMusic table_;
    // A stage's preview has come.
    void previewCame(int position, const QImage& picture);
    std::array<QImage, StageMusic::kStages + 2> previews_;  // 1..14 the stages, 15 the file
};

}  // namespace quorvel
