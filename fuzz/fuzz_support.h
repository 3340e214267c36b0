// Helpers shared by the fuzz targets: the choice of a decimal mark from one
// input byte, streams over an input and into memory, the bridge between
// Extended and the processor's long double,
// and an exact check that needs no floating-point arithmetic at all. Every
// target aborts (FUZZ_CHECK) on a broken property, so libFuzzer keeps the
// input that showed it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "extended.h"
#include "x87_extended.h"

#define FUZZ_CHECK(condition, ...)                                                                \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::fprintf(stderr, __VA_ARGS__);                                                    \
            std::fputc('\n', stderr);                                                             \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

namespace fuzz {

// Marks worth trying: the two usual ones, multi-byte UTF-8 marks (the
// Arabic decimal separator, a middle dot, a four-byte character) and marks
// that collide with the grammar's own characters. A byte outside the table
// is used as a one-byte mark as it stands, which may be no valid UTF-8; the
// engine then falls back to ".", as DecimalMarkFromSymbol says.
inline std::string PickMark(std::uint8_t selector) {
    static const std::array<std::string_view, 10> kMarks = {".", ",", "\xD9\xAB", "\xC2\xB7", "\xF0\x9F\x98\x80",
                                                            "e", "5", "-",        " ",        "'"};
    if (selector < kMarks.size()) return std::string(kMarks[selector]);
    return std::string(1, static_cast<char>(selector));
}

// A read-only stream over `bytes`; fmemopen refuses a zero size on some C
// libraries, so an empty input is a stream at its end from the start.
inline std::FILE* OpenBytes(std::string& bytes) {
    if (bytes.empty()) return std::fopen("/dev/null", "rb");
    return fmemopen(bytes.data(), bytes.size(), "rb");
}

// A stream that writes into memory, for what a unit of the CLI writes.
// Take() closes it and gives the bytes written.
class MemoryOutput {
public:
    MemoryOutput() : stream_(open_memstream(&buffer_, &size_)) {
        FUZZ_CHECK(stream_ != nullptr, "cannot open the output stream");
    }
    ~MemoryOutput() {
        if (stream_ != nullptr) std::fclose(stream_);
        std::free(buffer_);
    }
    MemoryOutput(const MemoryOutput&) = delete;
    MemoryOutput& operator=(const MemoryOutput&) = delete;

    std::FILE* Stream() const { return stream_; }
    std::string Take() {
        std::fclose(stream_);  // sets buffer_ and size_ to what was written
        stream_ = nullptr;
        return {buffer_, size_};
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

using tavlora::x87::FromLongDouble;
using tavlora::x87::ToLongDouble;

inline std::string Describe(tavlora::Extended x) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04x:%016llx", static_cast<unsigned>(x.signExp),
                  static_cast<unsigned long long>(x.signif));
    return buffer;
}

// The extended value nearest to (negative ? -1 : 1) * digits / 10^fractionDigits,
// ties to even, by exact integer arithmetic: `digits` (at most 19 decimal
// digits) is below 2^64 and 10^fractionDigits (at most 10^19) too, so the
// scaled numerator that gives a 64-bit quotient stays below 2^128.
inline tavlora::Extended NearestExtended(bool negative, std::uint64_t digits, int fractionDigits) {
    const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    if (digits == 0) return tavlora::Extended{0, sign};
    using U128 = unsigned __int128;
    U128 divisor = 1;
    for (int k = 0; k < fractionDigits; ++k) divisor *= 10;
    // The smallest shift whose quotient reaches 2^63.
    int shift = 0;
    while ((static_cast<U128>(digits) << shift) / divisor < (static_cast<U128>(1) << 63)) ++shift;
    const U128 numerator = static_cast<U128>(digits) << shift;
    auto quotient = static_cast<std::uint64_t>(numerator / divisor);
    const U128 remainder = numerator % divisor;
    const U128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
        ++quotient;
        if (quotient == 0) {  // carried out of 64 bits: 2^64 = 2^63 * 2
            quotient = std::uint64_t{1} << 63;
            --shift;
        }
    }
    const int biased = tavlora::kExtendedBias + 63 - shift;
    return tavlora::Extended{quotient, static_cast<std::uint16_t>(sign | biased)};
}

// Canonical encodings only: the integer bit is set exactly when the exponent
// field is not zero (no pseudo-denormals, unnormals or pseudo-infinities).
inline bool IsCanonical(tavlora::Extended x) {
    const bool integerBit = (x.signif >> 63) != 0;
    return integerBit == (tavlora::ExtendedExponent(x) != 0);
}

}  // namespace fuzz
