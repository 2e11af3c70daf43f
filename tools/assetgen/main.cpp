// assetgen OUTPUT_FOLDER: draws every picture the game ships into OUTPUT_FOLDER (normally data/).
#include "Groups.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // Selects the offscreen platform before QGuiApplication is built, which is when Qt picks its
    // platform plugin, so the tool runs without a display; a platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit code 2 marks wrong usage; 1 marks a missing font or a failed step.
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    if (!QFontDatabase::families().contains("Noto Sans CJK TC")) {
        std::fprintf(stderr, "assetgen: the font \"Noto Sans CJK TC\" is missing (fonts-noto-cjk)\n");
        return 1;
    }
    // The groups run in this order, and the first exception ends the run with its message and code
    // 1, skipping the groups after it.
    try {
        assetgen::Output out(QString::fromLocal8Bit(argv[1]));
        assetgen::makePagePictures(out);
        assetgen::makeButtonPictures(out);
        assetgen::makeCardPictures(out);
        assetgen::makeBoardPictures(out);
        assetgen::makeStripPictures(out);
        assetgen::makeIconPictures(out);
        assetgen::makeMapPictures(out);
        assetgen::makeWidgetPictures(out);
        std::printf("assetgen: wrote %d pictures\n", out.count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
