// EighteenSignificantDigits against the standard library's correctly rounded
// std::to_chars(scientific, 17) on COUNT seeded doubles: random bit patterns
// over every exponent, short significands (exact ties and near-ties at the
// 18th digit), subnormals, and scores of the usual range. Prints the count,
// the mismatches (the first few in full) and the time per conversion of each
// side; exits 1 on any mismatch. scripts/check-digits.sh runs it on 10^8.
//   check_digits [COUNT] [SEED]
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "bit_cast.h"
#include "decimal_digits.h"

namespace {

// The value for draw i of the mix described above.
double Draw(std::mt19937_64& random, long i) {
    std::uint64_t bits = random() & 0x7FFF'FFFF'FFFF'FFFF;
    switch (i % 8) {
        case 1:  // a short significand: ties and near-ties
        case 2: bits &= ~std::uint64_t{0} << (random() % 53); break;
        case 3: bits &= 0x000F'FFFF'FFFF'FFFF; break;  // subnormal
        case 4: {                                      // a score: 2^-10 to 2^14
            const std::uint64_t biased = 1023 - 10 + random() % 24;
            bits = (biased << 52) | (bits & 0x000F'FFFF'FFFF'FFFF);
            break;
        }
        default: break;
    }
    if ((bits >> 52) == 0x7FF || bits == 0) bits = 0x3FF0'0000'0000'0000 | (bits & 0xFFFF);
    return tavlora::BitCast<double>(bits);
}

std::string Library(double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17).ptr;
    return std::string(text, end);
}

// Ours in the library's layout.
std::string Ours(double value) {
    const tavlora::SignificantDigits form = tavlora::EighteenSignificantDigits(value);
    const int exponent = form.exponent - 1;
    char text[40];
    text[0] = form.digit[0];
    text[1] = '.';
    std::memcpy(text + 2, form.digit.data() + 1, 17);
    std::snprintf(text + 19, sizeof text - 19, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 10'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261225;
    std::mt19937_64 random(seed);
    long mismatches = 0;
    for (long i = 0; i < count; ++i) {
        const double value = Draw(random, i);
        const std::string ours = Ours(value);
        const std::string library = Library(value);
        if (ours != library && ++mismatches <= 10) {
            std::printf("mismatch: %a: ours %s, library %s\n", value, ours.c_str(), library.c_str());
        }
    }

    // Time per conversion, over the same mix.
    using Clock = std::chrono::steady_clock;
    constexpr long kTimed = 4'000'000;
    std::mt19937_64 again(seed);
    std::string values(kTimed * sizeof(double), '\0');
    auto* const table = reinterpret_cast<double*>(values.data());
    for (long i = 0; i < kTimed; ++i) table[i] = Draw(again, i);
    unsigned sink = 0;
    const auto start = Clock::now();
    for (long i = 0; i < kTimed; ++i)
        sink += static_cast<unsigned>(tavlora::EighteenSignificantDigits(table[i]).digit[17]);
    const auto middle = Clock::now();
    for (long i = 0; i < kTimed; ++i) {
        char text[40];
        sink += static_cast<unsigned>(
            *std::to_chars(text, text + sizeof text, table[i], std::chars_format::scientific, 17).ptr);
    }
    const auto end = Clock::now();
    const auto ns = [](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count() / kTimed; };
    std::printf("%ld doubles (seed %llu): %ld mismatches; %.1f ns per conversion, std::to_chars %.1f ns (%u)\n", count,
                static_cast<unsigned long long>(seed), mismatches, ns(middle - start), ns(end - middle), sink % 2);
    return mismatches == 0 ? 0 : 1;
}
