#pragma once

// Choices read out of a fuzzer's input, the same in the libFuzzer build and under the plain
// driver, so that an input a fuzzing run saved makes the same battle in either. Each choice takes
// the bytes it needs from the end of the input, which most mutations leave alone; once the input
// has run out every choice is its range's lowest value, so any input, the empty one too, is a
// valid one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

    // A value from min to max, both included (min <= max).
    template <typename T>
    T ConsumeIntegralInRange(T min, T max) {
        static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::uint64_t));
        const std::uint64_t range = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
        std::uint64_t value = 0;
        for (std::size_t bits = 0; bits < sizeof(T) * 8 && (range >> bits) > 0 && left_ > 0; bits += 8)
            value = (value << 8) | data_[--left_];
        if (range != std::numeric_limits<std::uint64_t>::max()) value %= range + 1;
        return static_cast<T>(static_cast<std::uint64_t>(min) + value);
    }
    template <typename T>
    T ConsumeIntegral() {
        return ConsumeIntegralInRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }
    bool ConsumeBool() { return (ConsumeIntegral<std::uint8_t>() & 1) != 0; }

    template <typename T, std::size_t N>
    T PickValueInArray(const T (&values)[N]) {
        return values[ConsumeIntegralInRange<std::size_t>(0, N - 1)];
    }
    template <typename T, std::size_t N>
    T PickValueInArray(const std::array<T, N>& values) {
        return values[ConsumeIntegralInRange<std::size_t>(0, N - 1)];
    }
    template <typename T>
    T PickValueInArray(std::initializer_list<const T> values) {
        return *(values.begin() + ConsumeIntegralInRange<std::size_t>(0, values.size() - 1));
    }

private:
    const std::uint8_t* data_;
    std::size_t left_;
};
