// What the x87 comparisons share: nets as a class list holds them, drawn
// from a seeded generator, and the median that their interleaved passes
// report.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace benchnets {

// A whole or quarter net within the range of a section of `questions`
// questions (4 * correct - wrong quarters), written with the decimal comma.
inline std::string ClassListNet(std::mt19937& random, int questions) {
    const int correct = std::uniform_int_distribution<int>(0, questions)(random);
    const int wrong = std::uniform_int_distribution<int>(0, questions - correct)(random);
    const int quarters = 4 * correct - wrong;
    static const char* const kRests[] = {"", ",25", ",5", ",75"};
    return (quarters < 0 ? "-" : "") + std::to_string(std::abs(quarters) / 4) + kRests[std::abs(quarters) % 4];
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace benchnets
