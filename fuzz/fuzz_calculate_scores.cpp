// CalculateScores on three arbitrary texts and an arbitrary mark. The first
// byte picks the mark; the rest is split into the three net texts at the
// first two 0xFF bytes (a byte that no accepted text contains), so seeds
// stay readable. Properties, beyond not crashing:
//   - the input fields are read once each, in order, and no field after a
//     failing one is read; the outputs are written once each, in order;
//   - only EConvertError and EOverflow come out;
//   - where long double is the x87 format, the texts written and the error
//     message equal those of the independent long double model.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculate_scores.h"
#include "decimal_mark.h"
#include "errors.h"
#include "fuzz_support.h"
#include "x87_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string mark = tavlora::DecimalMarkFromSymbol(fuzz::PickMark(data[0]));

    std::array<std::string_view, 3> nets;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t k = 0; k < 2; ++k) {
        const std::size_t cut = rest.find('\xFF');
        nets[k] = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    nets[2] = rest;

    std::vector<int> reads;
    std::vector<int> writes;
    std::array<std::optional<std::string>, 3> outputs;
    std::optional<std::string> error;
    bool overflow = false;
    try {
        tavlora::CalculateScores(
            [&](int field) {
                FUZZ_CHECK(field >= 1 && field <= 3, "read of field %d", field);
                reads.push_back(field);
                return std::string(nets[static_cast<std::size_t>(field - 1)]);
            },
            [&](int field, const std::string& text) {
                FUZZ_CHECK(field >= 1 && field <= 3, "write of field %d", field);
                writes.push_back(field);
                outputs[static_cast<std::size_t>(field - 1)] = text;
            },
            mark);
    } catch (const tavlora::EConvertError& e) {
        error = e.Message();
    } catch (const tavlora::EOverflow& e) {
        error = e.Message();
        overflow = true;
    }

    for (std::size_t i = 0; i < reads.size(); ++i) FUZZ_CHECK(reads[i] == static_cast<int>(i) + 1, "read order");
    for (std::size_t i = 0; i < writes.size(); ++i) FUZZ_CHECK(writes[i] == static_cast<int>(i) + 1, "write order");
    FUZZ_CHECK(writes.empty() || reads.size() == 3, "a score written before all nets were read");
    FUZZ_CHECK(error.has_value() || writes.size() == 3, "a calculation without error wrote %zu fields", writes.size());
    FUZZ_CHECK(!error.has_value() || overflow || writes.empty(), "a convert error after a score was written");
    FUZZ_CHECK(overflow || !error.has_value() || !reads.empty(), "an error before any field was read");

    if constexpr (x87ref::kX87Available) {
        const x87ref::Outcome model = x87ref::Calculate(nets, mark);
        for (std::size_t k = 0; k < 3; ++k) {
            FUZZ_CHECK(outputs[k] == model.outputs[k], "field %zu: engine '%s', model '%s'", k + 4,
                       outputs[k].value_or("(none)").c_str(), model.outputs[k].value_or("(none)").c_str());
        }
        FUZZ_CHECK(error == model.error, "engine error '%s', model error '%s'", error.value_or("(none)").c_str(),
                   model.error.value_or("(none)").c_str());
    }
    return 0;
}
