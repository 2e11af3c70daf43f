#include "vbscript/NativeStack.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <exception>
#include <vector>

#include "vbscript/Error.h"
#include "vbscript/Limits.h"

// GCC names the address sanitizer with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ASAN_FIBERS 1
#endif
#endif
#ifdef QUORVEL_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif

namespace quorvel::vbs {

namespace {

constexpr std::size_t kGuardBytes = 64 * 1024;

// One segment: a guard area that faults, then the stack proper. Kept for reuse by the thread.
struct Segment {
    void* base = nullptr;
    std::size_t size = 0;
    char* low() const { return static_cast<char*>(base) + kGuardBytes; }
    std::size_t usable() const { return size - kGuardBytes; }
};

struct SegmentPool {
    std::vector<Segment> segments;
    ~SegmentPool() {
        for (Segment& s : segments) munmap(s.base, s.size);
    }
    Segment* at(int i) {
        while (static_cast<int>(segments.size()) <= i) {
            std::size_t size = kStackSegmentBytes + kGuardBytes;
            void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                           -1, 0);
            if (p == MAP_FAILED) return nullptr;
            mprotect(p, kGuardBytes, PROT_NONE);
            segments.push_back({p, size});
        }
        return &segments[static_cast<std::size_t>(i)];
    }
};

thread_local SegmentPool pool;

struct Switch {
    void (*fn)(void*);
    void* arg;
    std::exception_ptr error;
    ucontext_t caller;
    ucontext_t callee;
#ifdef QUORVEL_ASAN_FIBERS
    void* fakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
#endif
};

// makecontext passes int arguments only: the Switch's address comes in two halves.
void segmentEntry(unsigned hi, unsigned lo) {
    auto* s = reinterpret_cast<Switch*>((static_cast<std::uintptr_t>(hi) << 32) | lo);
#ifdef QUORVEL_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(nullptr, &s->callerBottom, &s->callerSize);
#endif
    try {
        s->fn(s->arg);
    } catch (...) {
        s->error = std::current_exception();
    }
#ifdef QUORVEL_ASAN_FIBERS
    __sanitizer_start_switch_fiber(nullptr, s->callerBottom, s->callerSize);
#endif
    // Returning resumes the caller's context (uc_link).
}

}  // namespace

void NativeStack::noteRunStart(std::uintptr_t here) {
    // Only a run that starts on the host stack moves the window; one nested in a call that runs
    // on a segment keeps the window it finds. The highest start seen is kept, so that a run
    // nested in another engine's run does not hide the stack the outer one already took; a run
    // that starts below the window (the host called from deeper down) gets its own budget.
    if (current_.segments > 0) return;
    if (here > current_.top || here <= current_.low) {
        current_.top = here;
        current_.low = here - kHostStackBudget;
    }
}

void NativeStack::runOnNewSegment(void (*fn)(void*), void* arg) {
    if (current_.segments >= kMaxStackSegments) raise(err::OutOfStackSpace);
    Segment* seg = pool.at(current_.segments);
    if (!seg) raise(err::OutOfStackSpace);
    StackWindow saved = current_;
    current_.segments = saved.segments + 1;
    current_.top = reinterpret_cast<std::uintptr_t>(seg->low()) + seg->usable();
    current_.low = reinterpret_cast<std::uintptr_t>(seg->low()) + kStackSegmentReserve;

    Switch s{fn, arg, nullptr, {}, {}};
    getcontext(&s.callee);
    s.callee.uc_stack.ss_sp = seg->low();
    s.callee.uc_stack.ss_size = seg->usable();
    s.callee.uc_link = &s.caller;
    auto address = reinterpret_cast<std::uintptr_t>(&s);
    makecontext(&s.callee, reinterpret_cast<void (*)()>(segmentEntry), 2, static_cast<unsigned>(address >> 32),
                static_cast<unsigned>(address & 0xFFFFFFFFu));
#ifdef QUORVEL_ASAN_FIBERS
    __sanitizer_start_switch_fiber(&s.fakeStack, seg->low(), seg->usable());
#endif
    swapcontext(&s.caller, &s.callee);
#ifdef QUORVEL_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(s.fakeStack, nullptr, nullptr);
#endif
    current_ = saved;
    if (s.error) std::rethrow_exception(s.error);
}

}  // namespace quorvel::vbs
