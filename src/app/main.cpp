#include <QApplication>
#include <QLabel>

// The window arrives with the start-up pages; until then the program says plainly what it is.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quorvel: the battle window is not built yet.\n"
                                "The engine, its tools and its tests are in build/."));
    label.setAlignment(Qt::AlignCenter);
    label.resize(480, 160);
    label.show();
    return app.exec();
}
