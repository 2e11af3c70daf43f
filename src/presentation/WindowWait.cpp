#include "presentation/WindowWait.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>


namespace quorvel {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The top-level window an event's target lies in.
QWindow* windowOf(QObject* target) {
    if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window()->windowHandle();
    return qobject_cast<QWindow*>(target);
}

}  // namespace

// What takes the player's input while a wait, or a window answered while shown, stands: the
// newest barrier decides for the whole application.
class WindowWait::Barrier {
public:
    explicit Barrier(QWidget* answering) : answering_(answering) {
        if (barriers().empty()) QCoreApplication::instance()->installEventFilter(&bar());
        barriers().push_back(this);
    }
    ~Barrier() {
        auto& all = barriers();
        all.erase(std::find(all.begin(), all.end(), this));
        if (all.empty() && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(&bar());
    }
    Barrier(const Barrier&) = delete;
    Barrier& operator=(const Barrier&) = delete;

    static Barrier* newest() { return barriers().empty() ? nullptr : barriers().back(); }
    QWidget* answering() const { return answering_; }

private:
    // Drops the player's input that the newest barrier does not let through.
    struct Bar : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (barriers().empty()) return false;
            QWidget* answering = barriers().back()->answering_;
            // A dialog's close box is its answer (its Cancel): a dialog that is not the one
            // answered now stays, as its buttons do. The main window's close always comes
            // through, to bring the quit question.
            if (event->type() == QEvent::Close && qobject_cast<QDialog*>(watched) && watched != answering) {
                event->ignore();
                return true;
            }
            if (!isInput(event->type())) return false;
            QWindow* target = windowOf(watched);
            if (!target) return false;
            if (answering && target == answering->window()->windowHandle()) return false;
            // A pop-up (a list box's list) opens only from the window answered.
            if (target->type() == Qt::Popup) return false;
            if (answering && event->type() == QEvent::MouseButtonPress) {
                answering->window()->raise();
                answering->window()->activateWindow();
            }
            return true;
        }
    };
    static Bar& bar() {
        static Bar instance;
        return instance;
    }
    static std::vector<Barrier*>& barriers() {
        static std::vector<Barrier*> all;
        return all;
    }

    QPointer<QWidget> answering_;
};

WindowWait::WindowWait(QWidget* answering, RealTimeDriver* driver)
    : barrier_(std::make_unique<Barrier>(answering)), held_(driver) {}

WindowWait::~WindowWait() = default;

QWidget* WindowWait::answeringWindow() {
    const Barrier* newest = Barrier::newest();
    return newest ? newest->answering() : nullptr;
}

int WindowWait::exec(QDialog& dialog) {
    // Hidden however it ends: by its buttons, its close box, or from outside.
    struct Hidden : QObject {
        QEventLoop loop;
        bool eventFilter(QObject*, QEvent* event) override {
            // Minimising hides it too, from the window system: it still waits for its answer.
            if (event->type() == QEvent::Hide && !event->spontaneous()) loop.quit();
            return false;
        }
    } hidden;
    QPointer<QDialog> shown(&dialog);
    QObject::connect(&dialog, &QObject::destroyed, &hidden.loop, &QEventLoop::quit);
    dialog.installEventFilter(&hidden);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setResult(0);
    {
        const WindowWait wait(&dialog);
        dialog.show();
        if (dialog.isVisible()) hidden.loop.exec(QEventLoop::DialogExec);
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
            if (event->type() == QEvent::Show && !barrier) barrier = std::make_unique<Barrier>(&window);
            if (event->type() == QEvent::Hide && !event->spontaneous()) barrier.reset();
            return false;
        }
    };
    window.setWindowModality(Qt::NonModal);
    window.installEventFilter(new WhileShown(window));
}

}  // namespace quorvel
