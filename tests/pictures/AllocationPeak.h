#pragma once

#include <malloc.h>

#include <QFile>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

extern "C" {
// The sanitizers' allocation hooks, where the build has them.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*)) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace quorvel::test {

// The most a piece of work had allocated at once beyond what was there before it: exactly, where the
// sanitizers' allocator tells every allocation; else as the process's resident memory peaked
// (Linux's high-water mark, reset before the work), which counts the pages the work touched: every
// allocation of 64 kB or more is then mapped afresh, and what was freed before is given back, so
// that the work never reuses pages already counted.
class AllocationPeak {
public:
    // Negative when neither way is there.
    static std::int64_t of(const std::function<void()>& work) {
        if (hooked()) {
            const std::int64_t before = live();
            most() = before;
            work();
            return most() - before;
        }
        static const bool mapped = mallopt(M_MMAP_THRESHOLD, 64 * 1024) == 1;
        if (!mapped) return -1;
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return -1;
        clear.close();
        const std::int64_t before = status("VmRSS:");
        work();
        const std::int64_t peak = status("VmHWM:");
        return before < 0 || peak < 0 ? -1 : peak - before;
    }

private:
    static std::atomic<std::int64_t>& live() {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static std::atomic<std::int64_t>& most() {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static void allocated(const volatile void*, std::size_t size) {
        const std::int64_t now = live() += static_cast<std::int64_t>(size);
        for (std::int64_t seen = most(); now > seen && !most().compare_exchange_weak(seen, now);) {
        }
    }
    static void freed(const volatile void* p) {
        if (p) live() -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
    }
    static bool hooked() {
        static const bool on = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                               __sanitizer_install_malloc_and_free_hooks(allocated, freed) != 0;
        return on;
    }
    // A line of /proc/self/status in bytes.
    static std::int64_t status(const char* name) {
        QFile file(QStringLiteral("/proc/self/status"));
        if (!file.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(name)) return line.mid(static_cast<qsizetype>(qstrlen(name))).trimmed().split(' ').first().toLongLong() * 1024;
        return -1;
    }
};

}  // namespace quorvel::test
