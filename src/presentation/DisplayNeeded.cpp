/*
 * Holds Qt's log messages while the platform starts; when Qt reports the fatal error of a platform
 * that cannot start, prints why the window cannot open, depending on whether DISPLAY or
 * WAYLAND_DISPLAY is set, and exits with DisplayNeeded::kStatus. Destroying the guard puts back
 * the earlier handler and passes on every message held.
 */
#include "presentation/DisplayNeeded.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorvel {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// One start at a time: Qt's message handler is a plain function.
QtMessageHandler handedOnTo = nullptr;
std::vector<HeldMessage> held;
std::string programName;

// Lists each display variable set and not empty, for example "DISPLAY=:0,
// WAYLAND_DISPLAY=wayland-0"; empty when neither is set.
std::string displayNamed() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (!named.empty()) named += ", ";
        named += std::string(variable) + "=" + value;
    }
    return named;
}

void handOn(const HeldMessage& m) {
    // Only the category was kept, so the context is rebuilt from it alone.
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
    handedOnTo(m.type, context, m.text);
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // A message without a category is held as "default".
        held.push_back({type, context.category ? context.category : "default", text});
        return;
    }
    // Qt could not start its platform: it would abort right after this message.
    const std::string named = displayNamed();
    if (named.empty()) {
        std::fputs((programName + ": the game's window needs a display and none is set: start it in a desktop "
                    "session, or name one in DISPLAY (for example DISPLAY=:0 " + programName + ") or WAYLAND_DISPLAY\n")
                       .c_str(),
                   stderr);
    } else {
        // What Qt said tells why the display named did not serve.
        for (const HeldMessage& m : held) handOn(m);
        std::fputs((programName + ": the game's window could not open on the display named (" + named +
                    "); Qt's lines above say why\n")
                       .c_str(),
                   stderr);
    }
    std::fflush(stderr);
    // _Exit skips destructors, so with no display named the held messages are never passed on.
    std::_Exit(DisplayNeeded::kStatus);
}

}  // namespace

DisplayNeeded::DisplayNeeded(const char* program) {
    programName = program;
    // The earlier handler is kept for handing messages on and for putting back later.
    handedOnTo = qInstallMessageHandler(hold);
}

DisplayNeeded::~DisplayNeeded() {
    qInstallMessageHandler(handedOnTo);
    for (const HeldMessage& m : held) handOn(m);
    held.clear();
}

}  // namespace quorvel
