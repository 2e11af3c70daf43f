#include "presentation/WindowWait.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

#include "platform/ScriptClock.h"

namespace quorvel {

namespace {

// While the application quits its event loops end at once: a wait that must go on looks at the
// window's events this often meanwhile.
constexpr std::chrono::milliseconds kQuittingPoll{10};

enum class Kind {
    None,
    Input,      // the player's clicks, keys, wheel and touches
    Transient,  // input that cannot wait: a key's shortcut looked for before the key comes, a drop
    Close,      // a window's close box
};

Kind kindOf(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return Kind::Input;
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Drop:
            return Kind::Transient;
        case QEvent::Close:
            return Kind::Close;
        default:
            return Kind::None;
    }
}

// The top-level window an event's target lies in.
QWindow* windowOf(QObject* target) {
    if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window()->windowHandle();
    return qobject_cast<QWindow*>(target);
}

QWidget* widgetOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) return top;
    return nullptr;
}

// A mouse event made again with what it said, its mark of a press that made a double click too:
// the window takes such a press for the button going down but hands its widget the double click
// alone, and a release finds its widget only after a press.
class MouseEventAgain : public QMouseEvent {
public:
    using QMouseEvent::QMouseEvent;
    void markDoubleClick(bool made) { m_doubleClick = made; }
};

// An event made again as it came, to be handed on later. A mouse or wheel event is made afresh from
// what it said: Qt's copy of one shares its point with the pointing device, which the events after
// it move on.
std::function<std::unique_ptr<QEvent>()> remake(const QEvent& event) {
    if (const auto* m = dynamic_cast<const QMouseEvent*>(&event)) {
        return [type = m->type(), position = m->position(), scene = m->scenePosition(), global = m->globalPosition(),
                button = m->button(), buttons = m->buttons(), modifiers = m->modifiers(), device = m->pointingDevice(),
                time = m->timestamp(), doubleClick = bool(m->flags() & Qt::MouseEventCreatedDoubleClick)] {
            auto made =
                std::make_unique<MouseEventAgain>(type, position, scene, global, button, buttons, modifiers, device);
            made->markDoubleClick(doubleClick);
            made->setTimestamp(time);
            return made;
        };
    }
    if (const auto* w = dynamic_cast<const QWheelEvent*>(&event)) {
        return [position = w->position(), global = w->globalPosition(), pixels = w->pixelDelta(),
                angle = w->angleDelta(), buttons = w->buttons(), modifiers = w->modifiers(), phase = w->phase(),
                inverted = w->inverted(), source = w->source(), device = w->pointingDevice(), time = w->timestamp()] {
            auto made = std::make_unique<QWheelEvent>(position, global, pixels, angle, buttons, modifiers, phase,
                                                      inverted, source, device);
            made->setTimestamp(time);
            return made;
        };
    }
    std::shared_ptr<const QEvent> copy(event.clone());
    return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
}

// `window` is `owner` or stands over it for it (a box Qt's file picker opens over itself).
bool ownedBy(const QWindow* window, const QWindow* owner) {
    for (; window; window = window->transientParent())
        if (window == owner) return true;
    return false;
}

}  // namespace

// What stands while a wait lasts, or a window answered while shown: the newest decides where the
// player's input goes.
class WindowWait::Barrier {
public:
    Barrier(QWidget* answering, bool busy);
    ~Barrier();
    Barrier(const Barrier&) = delete;
    Barrier& operator=(const Barrier&) = delete;

    QWidget* answering() const { return answering_; }
    bool busy() const { return busy_; }

private:
    QPointer<QWidget> answering_;
    bool busy_;
};

// The application's one filter of the player's input, the barriers standing and the input kept.
class WindowWait::Input : public QObject {
public:
    // The application's (made with it, gone with it).
    static Input& of() {
        static QPointer<Input> input;
        if (!input) {
            input = new Input(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(input);
        }
        return *input;
    }

    std::vector<Barrier*> barriers;
    int loops = 0;  // nested loops of ours running now

    bool busy() const {
        return std::any_of(barriers.begin(), barriers.end(), [](const Barrier* b) { return b->busy(); });
    }
    // Input kept meanwhile is handed on once nothing busy stands.
    void barrierGone() {
        if (!kept_.empty() && !busy()) postHandOn();
    }

private:
    explicit Input(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const Kind kind = kindOf(event->type());
        if (kind == Kind::None || (barriers.empty() && kept_.empty())) return false;
        QWindow* target = windowOf(watched);
        if (!target) return false;
        if (kind == Kind::Close) {
            // The window system's close comes to the window first; the main window's brings the quit
            // question whatever stands, and a close by the program is no player's.
            if (!qobject_cast<QWindow*>(watched) || !qobject_cast<QDialog*>(widgetOf(target))) return false;
        }
        const Barrier* newest = barriers.empty() ? nullptr : barriers.back();
        if (newest && !newest->busy()) return !answeredHere(*newest, *target, *event);
        // Busy, or behind input kept before it: kept, unless it is the kept input being handed on.
        if (!newest && (kept_.empty() || replayLoops_ == loops)) return false;
        if (kind == Kind::Transient) {
            // A key's shortcut is not looked for, lest it act now: the key is kept and handed on as
            // itself. A drop cannot wait.
            if (event->type() == QEvent::ShortcutOverride) event->accept();
            return true;
        }
        // Taken, so that a key does not travel on to the parent widgets meanwhile; a close, not yet.
        event->setAccepted(kind != Kind::Close);
        kept_.push_back({watched, remake(*event)});
        if (!busy()) postHandOn();
        return true;
    }

    // Whether the window answered by `newest` takes the event; a click elsewhere brings it forward.
    static bool answeredHere(const Barrier& newest, const QWindow& target, QEvent& event) {
        QWidget* answering = newest.answering();
        const QWindow* answered = answering ? answering->window()->windowHandle() : nullptr;
        if (answered && ownedBy(&target, answered)) return true;
        // A pop-up (a list box's list) opens only from the window answered.
        if (event.type() != QEvent::Close && target.type() == Qt::Popup) return true;
        if (answering && event.type() == QEvent::MouseButtonPress) {
            answering->window()->raise();
            answering->window()->activateWindow();
        }
        event.ignore();
        return false;
    }

    void postHandOn() {
        if (handOnPosted_) return;
        handOnPosted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { handOn(); }, Qt::QueuedConnection);
    }

    // The input kept, in order, each as if it came now: a window answered meanwhile takes what is
    // its own. A wait that one of them opens hands on the rest itself.
    void handOn() {
        handOnPosted_ = false;
        while (!kept_.empty() && !busy()) {
            Kept next = std::move(kept_.front());
            kept_.pop_front();
            if (!next.target) continue;
            const std::unique_ptr<QEvent> event = next.event();
            const int outer = std::exchange(replayLoops_, loops);
            QCoreApplication::sendEvent(next.target, event.get());
            replayLoops_ = outer;
        }
    }

    struct Kept {
        QPointer<QObject> target;
        std::function<std::unique_ptr<QEvent>()> event;
    };
    std::deque<Kept> kept_;
    bool handOnPosted_ = false;
    int replayLoops_ = -1;  // the loops running while a kept event is handed on
};

WindowWait::Barrier::Barrier(QWidget* answering, bool busy) : answering_(answering), busy_(busy) {
    Input::of().barriers.push_back(this);
}

WindowWait::Barrier::~Barrier() {
    Input& input = Input::of();
    auto& all = input.barriers;
    all.erase(std::find(all.begin(), all.end(), this));
    input.barrierGone();
}

struct WindowWait::Busy::Mark {
    Barrier barrier{nullptr, true};
};

WindowWait::Busy::Busy() : mark_(std::make_unique<Mark>()) {}
WindowWait::Busy::~Busy() = default;

struct WindowWait::Wake::Target : QObject {
    QEventLoop* loop = nullptr;
    bool woken = false;
    void end() {
        woken = true;
        if (loop) loop->quit();
    }
};

WindowWait::Wake::Wake() : target_(std::make_unique<Target>()) {}
WindowWait::Wake::~Wake() = default;

void WindowWait::Wake::wake() {
    Target* target = target_.get();
    if (QThread::currentThread() == target->thread()) {
        target->end();
        return;
    }
    // Dropped if the wait is over and its Wake gone by then.
    QMetaObject::invokeMethod(
        target, [target] { target->end(); }, Qt::QueuedConnection);
}

namespace {

// The nested loops of ours, counted while they run.
struct Loop {
    explicit Loop(int& loops) : loops(++loops) {}
    ~Loop() { --loops; }
    int& loops;
};

}  // namespace

bool WindowWait::loopUntil(Wake& wake, const std::function<bool()>& done, bool throughQuitting, bool dialog) {
    const Loop counted(Input::of().loops);
    Wake::Target& target = *wake.target_;
    while (!done()) {
        QEventLoop loop;
        target.loop = &loop;
        const int ended = done() ? 0 : loop.exec(dialog ? QEventLoop::DialogExec : QEventLoop::AllEvents);
        target.loop = nullptr;
        if (ended >= 0) continue;
        if (!throughQuitting) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!done()) std::this_thread::sleep_for(kQuittingPoll);
    }
    return true;
}

int WindowWait::exec(QDialog& dialog) {
    Wake wake;
    // Hidden however it ends: by its buttons, its close box, or from outside. Minimising hides it
    // too, from the window system: it still waits for its answer.
    struct Hidden : QObject {
        Wake& wake;
        bool hidden = false;
        explicit Hidden(Wake& w) : wake(w) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Hide && !event->spontaneous()) {
                hidden = true;
                wake.wake();
            }
            return false;
        }
    } hidden(wake);
    QPointer<QDialog> shown(&dialog);
    QObject::connect(&dialog, &QObject::destroyed, wake.target_.get(), [&wake] { wake.wake(); });
    dialog.installEventFilter(&hidden);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setResult(0);
    {
        const Barrier answering(&dialog, false);
        const ScriptClock::StandStill still;
        QWidget* popupBefore = QApplication::activePopupWidget();
        dialog.show();
        if (dialog.isVisible())
            loopUntil(
                wake, [&] { return !shown || hidden.hidden; }, false, true);
        // A pop-up the window opened goes with it (the file picker's completion list can come up
        // after its Enter), lest it take the player's next click.
        for (QWidget* popup = QApplication::activePopupWidget(); popup && popup != popupBefore;) {
            popup->close();
            QWidget* next = QApplication::activePopupWidget();
            if (next == popup) break;
            popup = next;
        }
    }
    if (!shown) return 0;
    dialog.removeEventFilter(&hidden);
    return dialog.result();
}

void WindowWait::answerWhileShown(QWidget& window) {
    struct WhileShown : QObject {
        std::unique_ptr<Barrier> barrier;
        QWidget& window;
        explicit WhileShown(QWidget& w) : QObject(&w), window(w) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show && !barrier) barrier = std::make_unique<Barrier>(&window, false);
            if (event->type() == QEvent::Hide && !event->spontaneous()) barrier.reset();
            return false;
        }
    };
    window.setWindowModality(Qt::NonModal);
    window.installEventFilter(new WhileShown(window));
}

QWidget* WindowWait::answeringWindow() {
    const auto& all = Input::of().barriers;
    for (auto b = all.rbegin(); b != all.rend(); ++b)
        if (QWidget* answering = (*b)->answering()) return answering;
    return nullptr;
}

void WindowWait::lookIn() {
    const Busy busy;
    const ScriptClock::StandStill still;
    const Loop counted(Input::of().loops);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WindowWait::whileBusy(const std::function<bool()>& done, Wake& wake) {
    const Busy busy;
    const ScriptClock::StandStill still;
    loopUntil(wake, done, true, false);
}

void WindowWait::turn(Wake& wake, int mostMs) {
    Wake::Target& target = *wake.target_;
    target.woken = false;
    QTimer::singleShot(mostMs, Qt::PreciseTimer, &target, [&target] { target.end(); });
    loopUntil(
        wake, [&target] { return target.woken; }, false, false);
}

}  // namespace quorvel
