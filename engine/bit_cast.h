// BitCast: the bits of one value read as another type of the same size, for
// the exact conversions between double and its IEEE 754 fields. It is
// std::bit_cast where the standard library has it; libc++ 13 (emscripten's)
// does not, and there the compiler's builtin, which std::bit_cast itself is
// built on, does the same. It converts nothing by value.
#pragma once

#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace tavlora {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace tavlora
