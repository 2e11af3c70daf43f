#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "../presentation/CloseBox.h"
#include "../presentation/PictureReadings.h"
#include "GameFixture.h"
#include "presentation/PictureMemory.h"
#include "setup/StageMusic.h"
#include "setup/StageMusicFrame.h"

namespace quorvel::test {
namespace {

class StagePhotoReadingTest : public GameFixture {
protected:
    StagePhotoReadingTest() {
        startToModeSelect();
        window.show();
    }
};

bool near(QColor colour, QColor want) {
    return std::abs(colour.red() - want.red()) < 16 && std::abs(colour.green() - want.green()) < 16 &&
           std::abs(colour.blue() - want.blue()) < 16;
}

// An honest photo of 8000 × 6000, a PNG, picked as the stage through the settings' own picker, is
// read off the window's thread: while it is read (held under way here, as a slow machine would
// keep it), the main window's close box, pressed through the window system, brings the quit
// question (否 leaves all where it was); the photo then comes, and the list and the preview take it.
TEST_F(StagePhotoReadingTest, TheCloseBoxIsAnsweredWhileAPickedPhotoIsRead) {
    QImage photo(8000, 6000, QImage::Format_RGB888);
    photo.fill(Qt::yellow);
    QPainter(&photo).fillRect(0, 0, 4000, 6000, Qt::blue);
    const QString path = QString::fromStdString((root / "scan.png").string());
    ASSERT_TRUE(photo.save(path, "PNG"));
    photo = QImage();

    const PicturesComeLater later;
    StageMusicFrame& frame = settings->stageMusic();
    const QString other = QString::fromUtf8(StageMusic::kOtherEntry);
    inSettings([&] {
        ReadersHeldAWhile held;
        pickFile(*frame.mapFileButton, path);
        ASSERT_FALSE(held.expired()) << "the window's thread waited for the photo";
        EXPECT_GE(PictureMemory::readingsUnderWay(), 1);
        EXPECT_NE(frame.mapList->currentText(), other) << "the photo has not come";

        bool askedWhileRead = false;
        dialogs.answers = {DialogAnswer::No};
        const std::size_t before = dialogs.shown.size();
        dialogs.whileShown = [&](const RecordingDialogs::Shown& question) {
            askedWhileRead = question.text == GameStartup::kExitQuestion && PictureMemory::readingsUnderWay() >= 1 &&
                             frame.mapList->currentText() != other;
        };
        closeBox::press(window.windowHandle());
        ASSERT_TRUE(handleEventsUntil([&] { return dialogs.shown.size() > before; })) << "the quit question came";
        dialogs.whileShown = nullptr;
        EXPECT_TRUE(askedWhileRead) << "the question came while the photo was read";
        EXPECT_FALSE(held.expired());

        held.letGo();
        ASSERT_TRUE(handleEventsUntil([&] { return frame.mapList->currentText() == other; })) << "the photo came";
        ASSERT_TRUE(frame.preview->isVisibleTo(&frame));
        const QImage preview = frame.preview->pixmap().toImage();
        EXPECT_TRUE(near(preview.pixelColor(2, preview.height() / 2), Qt::blue));
        EXPECT_TRUE(near(preview.pixelColor(preview.width() - 3, preview.height() / 2), Qt::yellow));
    });
    EXPECT_EQ(programEnded, 0) << "否 ends nothing";
}

}  // namespace
}  // namespace quorvel::test
