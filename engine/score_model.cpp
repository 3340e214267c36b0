/*
 * Builds each model constant by one division of exact integers and serves them by reference from a
 * single shared instance. The first accessor call constructs that instance through model(); later
 * calls only index into it.
 */
#include "score_model.h"

#include <array>
#include <cstdint>

namespace tavlora {
namespace {

// The Extended value nearest to numerator / denominator: one correctly rounded
// division of two exact integers.
Extended nearest(std::uint64_t numerator, std::uint64_t denominator) {
    // For 21.99, 2199 / 100 rounds once, to Extended precision; a double literal would already
    // have been rounded to fewer bits.
    return extendedDiv(extendedFromUint64(numerator), extendedFromUint64(denominator));
}

Extended exact(std::uint64_t value) { return extendedFromUint64(value); }

struct Model {
    // Row order must follow Section's enumerators, since the lookup uses the value minus one.
    std::array<SectionModel, 3> sections{{
        {nearest(2199, 100), nearest(1049, 100)},  // 21.99, 10.49
        {nearest(1582, 100), nearest(1143, 100)},  // 15.82, 11.43
        {nearest(5326, 100), nearest(1593, 100)},  // 53.26, 15.93
    }};
    std::array<CompositeModel, 3> composites{{
        {nearest(3, 10), nearest(4, 10), nearest(3, 10), nearest(4788, 100)},      // 47.88
        {nearest(2, 10), nearest(1, 10), nearest(7, 10), nearest(4831, 100)},      // 48.31
        {nearest(25, 100), nearest(25, 100), nearest(5, 10), nearest(4785, 100)},  // 47.85
    }};
    // The mapping's 10.49 is the same value as section 1's deviation.
    ScaleModel scale{exact(2), nearest(1049, 100), exact(30), nearest(2751, 100), exact(70), exact(10), exact(50)};
};

const Model& model() {
    static const Model instance;
    return instance;
}

}  // namespace

const SectionModel& SectionConstants(Section section) {
    // Verbal (3) reads index 2; a value of 0 would wrap to a huge index, which at() rejects by
    // throwing.
    return model().sections.at(static_cast<std::size_t>(section) - 1);
}

const CompositeModel& CompositeConstants(ScoreKind kind) {
    return model().composites.at(static_cast<std::size_t>(kind) - 1);
}

const ScaleModel& ScaleConstants() { return model().scale; }

}  // namespace tavlora
