// charactergen OUTPUT_FOLDER: draws the pictures of every sample character into
// OUTPUT_FOLDER/gif/<folder>/ (normally data/), and the look of the sample stone status.
#include "CharacterPictures.h"
#include "Roster.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Set before QGuiApplication is built, so the offscreen platform is chosen when none is given;
    // an explicit setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: charactergen OUTPUT_FOLDER\n");
        return 2;
    }
    // Every picture's text is drawn in this family by name, so the run stops with code 1 before
    // drawing anything without it.
    if (!QFontDatabase::families().contains("Noto Sans CJK TC")) {
        std::fprintf(stderr, "charactergen: the font \"Noto Sans CJK TC\" is missing (fonts-noto-cjk)\n");
        return 1;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    int written = 0;
    // The sample actual status "ST_STONE" lends its character the look of a stone statue.
    std::vector<charactergen::Character> all = charactergen::roster();
    all.push_back({"status/stone", "石像", "",
                   {QColor(176, 176, 170), QColor(150, 150, 144), QColor(160, 160, 154), QColor(210, 210, 204),
                    QColor(84, 84, 82), charactergen::Hair::Hood, charactergen::Prop::Staff}});
    for (const charactergen::Character& c : all) {
        const QString folder = root + "/gif/" + c.folder;
        // mkpath creates any missing parents and also succeeds when the folder already exists. On
        // failure the run stops, and files written for earlier characters remain.
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "charactergen: cannot create %s\n", qPrintable(folder));
            return 1;
        }
        // Each character gets six pictures, so the roster's six plus the stone give 7 × 6 = 42.
        // The shadow does not depend on the character and is drawn again for each.
        const std::pair<QImage, const char*> pictures[] = {
            {charactergen::cardPicture(c), "card.png"},     {charactergen::portraitPicture(c), "big.png"},
            {charactergen::figurePicture(c), "mini.png"},   {charactergen::shadowPicture(), "shadow.png"},
            {charactergen::stripPicture(c), "strip.png"},   {charactergen::cutInPicture(c), "cutin.png"},
        };
        for (const auto& [image, name] : pictures) {
            const QString path = folder + "/" + name;
            // The first failed save ends the run with code 1, so the count printed at the end
            // covers only full runs.
            if (!image.save(path, "PNG", 9)) {
                std::fprintf(stderr, "charactergen: cannot write %s\n", qPrintable(path));
                return 1;
            }
            ++written;
        }
    }
    std::printf("charactergen: wrote %d pictures\n", written);
    return 0;
}
