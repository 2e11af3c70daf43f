/*
 * Builds the stage-and-music frame and keeps its two combo lists in step with a StageMusic table,
 * so a list index is passed straight to the table. Stage previews are read asynchronously into
 * previews_. stageClick runs on each stage-list change: it sets the music list from the table and
 * shows either the preview or the black "?" panel. The file buttons go through FilePicker dialogs
 * kept for the run; a chosen file appends 《其他》 to both the table and the list the first time, and
 * later choices reuse that entry.
 */
#include "setup/StageMusicFrame.h"

#include <QPixmap>
#include <QSignalBlocker>

#include "presentation/AlphaImage.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"
#include "setup/PictureFiles.h"

namespace quorvel {

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

StageMusicFrame::StageMusicFrame(const AppFolder& folder, QWidget* parent)
    : QGroupBox(QStringLiteral("背景圖片及音樂"), parent), folder_(folder) {
    setGeometry(twipsRect(120, 360, 8775, 2895));

    randomBack = new QWidget(this);
    randomBack->setGeometry(twipsRect(240, 360, 2535, 2415));
    randomBack->setAttribute(Qt::WA_StyledBackground);
    randomBack->setStyleSheet(QStringLiteral("background: black;"));
    preview = new QLabel(this);
    preview->setGeometry(randomBack->geometry());
    preview->setScaledContents(true);
    preview->hide();
    randomText = new QLabel(QStringLiteral("?"), this);
    randomText->setGeometry(twipsRect(960, 960, 1095, 975));
    randomText->setAlignment(Qt::AlignCenter);
    randomText->setFont(GameFonts::font(GameFonts::kJhengHei, 48));
    randomText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    randomText->hide();
    randomText->raise();

    mapFileButton = new QPushButton(QStringLiteral("從檔案..."), this);
    mapFileButton->setGeometry(twipsRect(4080, 1920, 1095, 375));
    musicFileButton = new QPushButton(QStringLiteral("從檔案..."), this);
    musicFileButton->setGeometry(twipsRect(7560, 1920, 1095, 375));

    mapList = new QComboBox(this);
    mapList->setGeometry(twipsRect(2880, 2280, 2295, 375));
    mapList->setFont(GameFonts::font(GameFonts::kJhengHei, 12, true));
    mapList->setStyleSheet(QStringLiteral("QComboBox { color: red; }"));
    auto* bgmLabel = new QLabel(QStringLiteral("BGM："), this);
    bgmLabel->setGeometry(twipsRect(5400, 2280, 720, 375));
    bgmList = new QComboBox(this);
    bgmList->setGeometry(twipsRect(6120, 2280, 2535, 375));
    bgmList->setFont(GameFonts::font(GameFonts::kJhengHei, 9.75));

    // The window's load: both lists and the fourteen previews, once; no entry is chosen yet.
    for (const std::string& s : table_.stages()) mapList->addItem(text(s));
    // Each preview is read off the window's thread, and shows when it comes.
    for (int n = 1; n <= StageMusic::kStages; ++n)
        AlphaImage::readFile(picturePath(folder_, StageMusic::stagePictureFile(n)), preview->size(), this,
                             [this, n](const QImage& picture) { previewCame(n, picture); });
    for (const std::string& s : table_.music()) bgmList->addItem(text(s));
    // The lists are filled before the change signal is connected and then cleared to -1, so
    // building them never runs stageClick.
    mapList->setCurrentIndex(-1);
    bgmList->setCurrentIndex(-1);

    connect(mapList, &QComboBox::currentIndexChanged, this, [this] { stageClick(); });
    connect(musicFileButton, &QPushButton::clicked, this, [this] { chooseMusicFromFile(); });
    connect(mapFileButton, &QPushButton::clicked, this, [this] { chooseStageFromFile(); });
    mapPicker = makePicker(kMapDialogTitle, kMapFilter);
    musicPicker = makePicker(kMusicDialogTitle, kMusicFilter);
}

FilePicker* StageMusicFrame::makePicker(const char* title, const char* filter) {
    return new FilePicker(this, QString::fromUtf8(title), qtFilter(QString::fromUtf8(filter)));
}

QString StageMusicFrame::chooseFile(FilePicker& picker) {
    if (picker.choose() != QDialog::Accepted) return {};
    const QStringList chosen = picker.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

QString StageMusicFrame::qtFilter(const QString& filter) {
    // Example: kMapFilter splits into six parts and becomes "JPG圖片檔 (*.jpg);;BMP點陣圖 (*.bmp);;所有檔案
    // (*.*)". Each description loses everything from its first "(", a ";" between patterns becomes
    // a space, and an unpaired last part is dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i].section(QLatin1Char('('), 0, 0) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

void StageMusicFrame::previewCame(int position, const QImage& picture) {
    // previews_ has room for positions 1..15; an arriving preview refreshes the view only if its
    // stage is the one currently chosen.
    previews_[static_cast<std::size_t>(position)] = picture;
    if (mapList->currentIndex() == position) stageClick();
}

QImage StageMusicFrame::previewImage(int position) const {
    // Positions 0, -1 and anything past 15 give a null image. A preview that has not arrived yet
    // is also null, so the box stays blank until previewCame refreshes it.
    if (position < 1 || position >= static_cast<int>(previews_.size())) return {};
    return previews_[static_cast<std::size_t>(position)];
}

void StageMusicFrame::stageClick() {
    const int stage = mapList->currentIndex();
    bgmList->setCurrentIndex(table_.musicForStage(stage));
    // Below 1 covers both no choice (-1, which musicForStage maps to the random music) and 《隨機》
    // (0); in both cases the black "?" panel shows instead of a preview.
    if (stage < 1) {
        preview->hide();
        randomText->show();
        randomBack->show();
        return;
    }
    preview->setPixmap(QPixmap::fromImage(previewImage(stage)));
    preview->show();
    randomText->hide();
    randomBack->hide();
}

void StageMusicFrame::chooseMusicFromFile() {
    const QString path = chooseFile(*musicPicker);
    if (path.isEmpty()) {
        // A cancelled dialog sets the music back to 《隨機-地圖組合》.
        bgmList->setCurrentIndex(0);
        return;
    }
    // Read before chooseMusicFile, which sets the path; the list appends 《其他》 only when the table
    // does, so both keep it at position 14.
    const bool first = table_.musicFilePath().empty();
    const int entry = table_.chooseMusicFile(path.toStdString());
    if (first) bgmList->addItem(QString::fromUtf8(StageMusic::kOtherEntry));
    bgmList->setCurrentIndex(entry);
}

void StageMusicFrame::chooseStageFromFile() {
    const QString path = chooseFile(*mapPicker);
    if (path.isEmpty()) {
        mapList->setCurrentIndex(0);
        // Called directly because setCurrentIndex emits no change signal when the list is already
        // at 0.
        stageClick();
        return;
    }
    // Read off the window's thread: the list takes the file once it has come. A file that is no
    // picture, or one too big for the pictures the window may hold, changes nothing but the list,
    // which goes back to its first entry.
    AlphaImage::readFile(path, preview->size(), this, [this, path](const QImage& picture) {
        if (picture.isNull()) {
            mapList->setCurrentIndex(0);
            stageClick();
            return;
        }
        const bool first = table_.stageFilePath().empty();
        const int entry = table_.chooseStageFile(path.toStdString());
        previews_[static_cast<std::size_t>(entry)] = picture;
        if (first) mapList->addItem(QString::fromUtf8(StageMusic::kOtherEntry));
        mapList->setCurrentIndex(entry);
        // A second file reuses entry 15, so setCurrentIndex may emit nothing; this call shows the
        // new picture either way.
        stageClick();
    });
}

}  // namespace quorvel
