// The long differential run: the software Extended type's operations and the
// whole calculation against the processor's own x87 long double, on as many
// seeded random cases as asked (10^8 by default), spread over all cores.
// Run by scripts/compare-at-scale.sh, never by the tests. Every mismatch is
// counted and the first few are printed; the exit status is 1 if any.
//
//   compare_at_scale [--cases N] [--threads T] [--seed S]
//
// Each case is one of the four operations on two random operands (bits
// compared; a NaN result only as NaN, since the processor's default NaN
// carries a sign of its own), the rounding of its result to double (value
// and overflow), the exact conversion of a random double, and one whole
// calculation of three random net texts (texts written and error message).
#include <array>
#include <bit>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calculate_scores.h"
#include "errors.h"
#include "extended.h"
#include "x87_extended.h"
#include "x87_reference.h"

namespace {

using tavlora::Extended;

using tavlora::x87::FromLongDouble;
using tavlora::x87::ToLongDouble;

std::uint64_t DoubleBits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct Counts {
    std::atomic<std::uint64_t> operations{0}, operationMismatches{0};
    std::atomic<std::uint64_t> roundings{0}, roundingMismatches{0};
    std::atomic<std::uint64_t> conversions{0}, conversionMismatches{0};
    std::atomic<std::uint64_t> calculations{0}, calculationMismatches{0};
    std::atomic<std::uint64_t> calculationErrors{0};
};

std::mutex printLock;
std::atomic<int> printed{0};
constexpr int kPrintLimit = 20;

void Report(const std::string& what) {
    if (printed.fetch_add(1) >= kPrintLimit) return;
    const std::lock_guard<std::mutex> lock(printLock);
    std::fprintf(stderr, "mismatch: %s\n", what.c_str());
}

std::string Hex(Extended x) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04x:%016llx", static_cast<unsigned>(x.signExp),
                  static_cast<unsigned long long>(x.signif));
    return buffer;
}

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // A canonical extended value: zeros, infinities, subnormals, boundary and
    // ordinary normals, with significands of random length of trailing zeros
    // or runs of ones (where rounding is delicate). `near` gives an exponent
    // close to another operand's, for cancellation and alignment.
    Extended Operand(std::optional<int> near) {
        const auto sign = static_cast<std::uint16_t>(Below(2) != 0 ? 0x8000 : 0);
        const int kind = Below(32);
        if (kind == 0) return Extended{0, sign};
        if (kind == 1) return Extended{std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
        std::uint64_t signif = Significand();
        if (kind <= 3) return Extended{signif >> 1 >> Below(64), sign};  // subnormal (or zero)
        int exponent = 0;
        if (near && kind < 20) {
            exponent = *near + Below(141) - 70;
        } else if (kind < 24) {
            exponent = Below(2) != 0 ? 1 + Below(80) : 0x7FFE - Below(80);
        } else {
            exponent = 1 + Below(0x7FFE);
        }
        if (exponent < 1) exponent = 1;
        if (exponent > 0x7FFE) exponent = 0x7FFE;
        signif |= std::uint64_t{1} << 63;
        return Extended{signif, static_cast<std::uint16_t>(sign | exponent)};
    }

    // Net texts: mostly well-formed numbers of every size, some broken ones.
    std::string Net() {
        const int kind = Below(20);
        std::string text;
        if (kind == 0) {
            const char alphabet[] = " +-0123456789,.eEx\t";
            for (int i = Below(12); i > 0; --i) text += alphabet[Below(sizeof alphabet - 1)];
            return text;
        }
        if (Below(4) == 0) text += Below(2) != 0 ? "-" : "+";
        if (kind < 10) {  // the everyday range: -20 .. 120 with up to three decimals
            text += std::to_string(Below(141) - 20);
            if (Below(2) != 0) {
                text += ',';
                text += std::to_string(Below(1000));
            }
            return text;
        }
        for (int i = Below(24); i > 0; --i) text += static_cast<char>('0' + Below(10));
        if (Below(2) != 0) {
            text += ',';
            for (int i = Below(24); i > 0; --i) text += static_cast<char>('0' + Below(10));
        }
        if (text.empty() || text == "-" || text == "+") text += '7';
        if (Below(4) == 0) {
            text += Below(2) != 0 ? 'e' : 'E';
            if (kind < 12) {
                text += std::to_string(300 + Below(12));  // near the store points' overflow
            } else {
                text += std::to_string(Below(10000) - 5000);
            }
        }
        return text;
    }

private:
    std::uint64_t Significand() {
        const int shape = Below(4);
        std::uint64_t bits = random_();
        if (shape == 1) bits &= ~std::uint64_t{0} << Below(64);       // trailing zeros
        if (shape == 2) bits |= (std::uint64_t{1} << Below(64)) - 1;  // trailing ones
        return bits;
    }

    std::mt19937_64 random_;
};

void CompareOperation(Generator& g, Counts& counts) {
    const Extended a = g.Operand(std::nullopt);
    const int op = g.Below(4);
    const Extended b = g.Operand(op < 2 ? std::optional<int>(tavlora::ExtendedExponent(a)) : std::nullopt);
    const long double x = ToLongDouble(a);
    const long double y = ToLongDouble(b);
    Extended engine;
    long double processor = 0.0L;
    switch (op) {
        case 0:
            engine = tavlora::ExtendedAdd(a, b);
            processor = x + y;
            break;
        case 1:
            engine = tavlora::ExtendedSub(a, b);
            processor = x - y;
            break;
        case 2:
            engine = tavlora::ExtendedMul(a, b);
            processor = x * y;
            break;
        default:
            engine = tavlora::ExtendedDiv(a, b);
            processor = x / y;
            break;
    }
    counts.operations.fetch_add(1, std::memory_order_relaxed);
    const Extended expected = FromLongDouble(processor);
    const bool same = std::isnan(processor) ? tavlora::ExtendedIsNaN(engine) : engine == expected;
    if (!same) {
        counts.operationMismatches.fetch_add(1, std::memory_order_relaxed);
        Report(std::string("op ") + "+-*/"[op] + " " + Hex(a) + " " + Hex(b) + ": engine " + Hex(engine) + ", x87 " +
               Hex(expected));
    }

    // The store point: the result rounded to double.
    if (!std::isnan(processor)) {
        const tavlora::DoubleRounding rounded = tavlora::ExtendedToDouble(expected);
        const double cast = static_cast<double>(processor);
        const bool overflow = std::isinf(cast) && !std::isinf(processor);
        counts.roundings.fetch_add(1, std::memory_order_relaxed);
        if (DoubleBits(rounded.value) != DoubleBits(cast) || rounded.overflow != overflow) {
            counts.roundingMismatches.fetch_add(1, std::memory_order_relaxed);
            Report("to double " + Hex(expected));
        }
    }

    // The exact conversion of a double (NaNs aside, whose payloads are free).
    double d = 0.0;
    const std::uint64_t bits = g.Bits();
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isnan(d)) {
        counts.conversions.fetch_add(1, std::memory_order_relaxed);
        const Extended converted = tavlora::ExtendedFromDouble(d);
        if (!(converted == FromLongDouble(static_cast<long double>(d)))) {
            counts.conversionMismatches.fetch_add(1, std::memory_order_relaxed);
            Report("from double " + std::to_string(bits) + ": engine " + Hex(converted));
        }
    }
}

void CompareCalculation(Generator& g, Counts& counts) {
    const std::array<std::string, 3> nets = {g.Net(), g.Net(), g.Net()};
    std::array<std::optional<std::string>, 3> outputs;
    std::optional<std::string> error;
    try {
        tavlora::CalculateScores(
            [&](int field) { return nets[static_cast<std::size_t>(field - 1)]; },
            [&](int field, const std::string& text) { outputs[static_cast<std::size_t>(field - 1)] = text; }, ",");
    } catch (const tavlora::Exception& e) {
        error = e.Message();
        counts.calculationErrors.fetch_add(1, std::memory_order_relaxed);
    }
    const x87ref::Outcome model = x87ref::Calculate({nets[0], nets[1], nets[2]}, ",");
    counts.calculations.fetch_add(1, std::memory_order_relaxed);
    if (outputs != model.outputs || error != model.error) {
        counts.calculationMismatches.fetch_add(1, std::memory_order_relaxed);
        Report("calculation '" + nets[0] + "' '" + nets[1] + "' '" + nets[2] + "': engine " + outputs[0].value_or("-") +
               " " + outputs[1].value_or("-") + " " + outputs[2].value_or("-") + " " + error.value_or("") + "; model " +
               model.outputs[0].value_or("-") + " " + model.outputs[1].value_or("-") + " " +
               model.outputs[2].value_or("-") + " " + model.error.value_or(""));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if constexpr (!x87ref::kX87Available) {
        std::fprintf(stderr, "long double is not the x87 extended format here: nothing to compare with\n");
        return 2;
    }
    std::uint64_t cases = 100'000'000;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t seed = 20240601;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::uint64_t value = std::strtoull(argv[i + 1], nullptr, 10);
        if (option == "--cases") {
            cases = value;
        } else if (option == "--threads") {
            threads = static_cast<unsigned>(std::max<std::uint64_t>(1, value));
        } else if (option == "--seed") {
            seed = value;
        } else {
            std::fprintf(stderr, "usage: %s [--cases N] [--threads T] [--seed S]\n", argv[0]);
            return 2;
        }
    }

    Counts counts;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            Generator g(seed * 1000003 + t);
            const std::uint64_t share = cases / threads + (t < cases % threads ? 1 : 0);
            for (std::uint64_t i = 0; i < share; ++i) {
                CompareOperation(g, counts);
                CompareCalculation(g, counts);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();

    const auto line = [](const char* what, std::uint64_t n, std::uint64_t bad) {
        std::printf("%-34s %12llu cases, %llu mismatches\n", what, static_cast<unsigned long long>(n),
                    static_cast<unsigned long long>(bad));
    };
    std::printf("seed %llu, %u threads\n", static_cast<unsigned long long>(seed), threads);
    line("Extended + - * / against x87", counts.operations, counts.operationMismatches);
    line("rounding to double (store point)", counts.roundings, counts.roundingMismatches);
    line("conversion from double", counts.conversions, counts.conversionMismatches);
    line("whole calculation against model", counts.calculations, counts.calculationMismatches);
    std::printf("(of the calculations, %llu ended with an error)\n",
                static_cast<unsigned long long>(counts.calculationErrors.load()));
    const std::uint64_t bad = counts.operationMismatches + counts.roundingMismatches + counts.conversionMismatches +
                              counts.calculationMismatches;
    return bad == 0 ? 0 : 1;
}
