#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace quorvel::vbs {

// Where the running code may take native stack before it moves on to a new segment.
struct StackWindow {
    std::uintptr_t top = 0;  // the highest run start seen on the host stack, or a segment's top
    std::uintptr_t low = 0;  // below this a call moves to a new segment
    int segments = 0;        // segments in use on this thread
};

// Script calls recurse on the native stack. So that deep recursion never overflows the thread's
// stack, a call that finds the stack it runs on nearly used goes on on a stack segment that the
// engine owns, and comes back when it returns; deeper recursion takes further segments. A run
// takes only a small part of the host thread's stack, and a segment keeps a reserve below its
// switching point for what runs between two calls (nested expressions, compiling an Execute
// text), which the compiler's nesting limits bound.
class NativeStack {
public:
    // Whether the caller may go on where it is. `depth` is the engine's call depth: the
    // outermost call of a run marks where the run's part of the host stack starts.
    static bool hasRoom(int depth) {
        std::uintptr_t here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (depth == 0) noteRunStart(here);
        return here > current_.low;
    }

    // Runs fn() on a fresh segment and returns what it returns; an exception it throws comes
    // out here. Raises "Out of stack space" when the segments allowed are all in use.
    template <class F>
    static auto onNewSegment(F&& fn) -> std::invoke_result_t<F&> {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            runOnNewSegment([](void* p) { (*static_cast<std::remove_reference_t<F>*>(p))(); }, &fn);
        } else {
            struct Call {
                std::remove_reference_t<F>* fn;
                R result{};
            } call{&fn};
            runOnNewSegment([](void* p) {
                auto* c = static_cast<Call*>(p);
                c->result = (*c->fn)();
            }, &call);
            return std::move(call.result);
        }
    }

private:
    static inline thread_local StackWindow current_;
    static void noteRunStart(std::uintptr_t here);
    static void runOnNewSegment(void (*fn)(void*), void* arg);
};

}  // namespace quorvel::vbs
