#include <QAbstractItemView>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <set>

#include "GameFixture.h"
#include "setup/StageMusic.h"
#include "setup/StageMusicFrame.h"

namespace quorvel::test {
namespace {

TEST(StageMusic, EachStageBringsItsTune) {
    const StageMusic t;
    ASSERT_EQ(t.stages().size(), 15u);
    ASSERT_EQ(t.music().size(), 14u);
    const std::vector<std::pair<int, int>> stageToMusic{{0, 1},  {1, 2},   {2, 7},   {3, 3},  {4, 13},
                                                        {5, 4},  {6, 5},   {7, 6},   {8, 7},  {9, 8},
                                                        {10, 9}, {11, 10}, {12, 11}, {13, 7}, {14, 12}};
    for (auto [stage, music] : stageToMusic) EXPECT_EQ(t.musicForStage(stage), music) << "stage " << stage;
    EXPECT_EQ(t.musicFile(7), "mp3\\bgm000.mp3");
    EXPECT_EQ(t.musicFile(13), "mp3\\qvbgm04.mp3");
    EXPECT_EQ(t.musicFile(0), "");
    EXPECT_EQ(t.stagePicture(14), "gif\\system\\map\\14.jpg");
    EXPECT_EQ(t.stagePicture(0), "");
    // Stage 4 is stage 3's old version; every name is its own.
    EXPECT_EQ(std::set<std::string>(t.stages().begin(), t.stages().end()).size(), t.stages().size());
}

TEST(StageMusic, FilesAddOneOtherEntryEach) {
    StageMusic t;
    EXPECT_EQ(t.chooseMusicFile("/m/a.mp3"), 14);
    EXPECT_EQ(t.chooseMusicFile("/m/b.mp3"), 14) << "no second 《其他》";
    EXPECT_EQ(t.musicFile(14), "/m/b.mp3");
    EXPECT_EQ(t.chooseStageFile("/p/x.jpg"), 15);
    EXPECT_EQ(t.musicForStage(15), 14);
    StageMusic pictureOnly;
    pictureOnly.chooseStageFile("/p/y.jpg");
    EXPECT_EQ(pictureOnly.musicForStage(15), 13) << "without a music file the walk ends on the last entry";
    EXPECT_EQ(t.stagePicture(15), "/p/x.jpg");
}

class StageMusicFrameTest : public GameFixture {
protected:
    void SetUp() override {
        addCharacter("a.qveci", "甲");
        startToModeSelect();
        window.show();
    }
    StageMusicFrame& f() { return settings->stageMusic(); }
};

TEST_F(StageMusicFrameTest, ChoosingAStageMovesTheMusicAndThePreview) {
    EXPECT_EQ(f().mapList->currentIndex(), 0);
    EXPECT_EQ(f().bgmList->currentIndex(), 0) << "the start values choose the music after the stage";
    EXPECT_TRUE(f().randomText->isVisibleTo(&f()));
    f().mapList->setCurrentIndex(4);
    EXPECT_EQ(f().bgmList->currentText(), "舊版");
    EXPECT_TRUE(f().preview->isVisibleTo(&f()));
    EXPECT_FALSE(f().randomText->isVisibleTo(&f()));
}

// Qt's own file picker, opened by the player's click and answered by the player's keys: a file
// chosen is taken, a cancelled picker moves its list to the first entry, a file that is no picture
// adds nothing.
TEST_F(StageMusicFrameTest, FilesChosenInThePickersAndCancelledPickers) {
    const QString picture = QString::fromStdString((root / "mine.png").string());
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    const QString song = QString::fromStdString((root / "song.mp3").string());
    const QString notAPicture = QString::fromStdString((root / "not-a-picture.jpg").string());
    std::ofstream(song.toStdString()) << "ID3";
    std::ofstream(notAPicture.toStdString()) << "text";
    inSettings([&] {
        EXPECT_EQ(pickFile(*f().musicFileButton, song), StageMusicFrame::kMusicDialogTitle);
        EXPECT_EQ(f().bgmList->count(), 15);
        EXPECT_EQ(f().bgmList->currentIndex(), 14);
        EXPECT_EQ(f().table().musicFilePath(), song.toStdString());
        f().bgmList->setCurrentIndex(3);
        pickFile(*f().musicFileButton, {});
        EXPECT_EQ(f().bgmList->currentIndex(), 0) << "cancelled";
        EXPECT_EQ(f().table().musicFilePath(), song.toStdString()) << "the earlier file stays";

        EXPECT_EQ(pickFile(*f().mapFileButton, notAPicture), StageMusicFrame::kMapDialogTitle);
        EXPECT_EQ(f().mapList->count(), 15) << "nothing added for a file that is no picture";
        EXPECT_EQ(f().mapList->currentIndex(), 0);
        pickFile(*f().mapFileButton, picture);
        EXPECT_EQ(f().mapList->currentIndex(), 15);
        EXPECT_EQ(f().bgmList->currentIndex(), 14) << "the music file goes with the stage file";
        EXPECT_EQ(f().preview->pixmap().width(), 8);
    });
    EXPECT_FALSE(settings->isVisible());

    // After a return to the menu both lists are back on their first entry, the files still offered.
    startup->returnToMenu();
    scheduler.advance(2000);
    EXPECT_EQ(f().mapList->currentIndex(), 0);
    EXPECT_EQ(f().bgmList->currentIndex(), 0);
    EXPECT_EQ(f().mapList->count(), 16);
    EXPECT_EQ(f().bgmList->count(), 15);
}

// The picker deletes nothing: Qt's question before a delete would run in a modal loop of its own,
// over which the main window's close box does nothing. A folder's name typed and Enter enters it.
TEST_F(StageMusicFrameTest, ThePickerDeletesNothing) {
    const std::filesystem::path kept = root / "kept.jpg";
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(kept.string()));
    int boxes = 0;
    QTimer anyBox;  // a box of Qt's own is counted and answered, lest it hold the test
    QObject::connect(&anyBox, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                ++boxes;
                box->reject();
            }
    });
    anyBox.start(10);
    inSettings([&] {
        inPicker(*f().mapFileButton, [&](QFileDialog& picker) {
            keys::press(picker, Qt::Key_A, Qt::ControlModifier);
            keys::type(picker, QString::fromStdString(root.string()));
            keys::press(picker, Qt::Key_Return);
            EXPECT_TRUE(picker.isVisible()) << "the folder was entered";
            QAbstractItemView* files = nullptr;
            for (auto* view : picker.findChildren<QAbstractItemView*>())
                if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
                    files = view;
            ASSERT_NE(files, nullptr);
            // The file clicked, once the folder's list shows it: the list fills and sorts itself on
            // a thread of its own meanwhile, so a row may move under the pointer. The first click may
            // only take away the name field's completion list, up after Enter, as for the player.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const QModelIndex first = files->model()->index(0, 0, files->rootIndex());
                const QModelIndex file = first.isValid()
                                             ? files->model()->match(first, Qt::DisplayRole, "kept.jpg").value(0)
                                             : QModelIndex();
                if (file.isValid()) {
                    EXPECT_TRUE(mouse::click(*files->viewport(), files->visualRect(file).center()));
                }
                return files->currentIndex().data().toString() == "kept.jpg" && !QApplication::activePopupWidget();
            }));
            keys::press(*files, Qt::Key_Delete);
            cancel(picker);
        });
    });
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST(StageMusicFrame, QtFilterKeepsEveryPattern) {
    EXPECT_EQ(StageMusicFrame::qtFilter("JPG圖片檔(*.jpg)|*.jpg|所有檔案(*.*)|*.*"),
              "JPG圖片檔 (*.jpg);;所有檔案 (*.*)");
}

}  // namespace
}  // namespace quorvel::test
