// The engine against the golden tables of golden/: exact bit patterns made by
// tools/gen_golden_tables.cpp from the x87 models, for the four operations,
// the store to double, ParseNet, FormatScore and the whole calculation. They
// need no x87 to check, so these tests run unchanged on every processor (the
// cross builds under qemu included), where the differential tests against
// `long double` must skip.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "calculate_scores.h"
#include "errors.h"
#include "extended.h"
#include "extended_operands.h"
#include "format_score.h"
#include "golden_calculations.h"
#include "parse_net.h"

namespace tavlora {
namespace {

using operands::Hex;

// Rows are filled by position from the included table, so the order of the fields must match the
// order of the values there.
struct OperationRow {
    char op;
    Extended a, b, result;
};
const OperationRow kOperations[] = {
#include "golden/extended_ops.inc"
};

struct ToDoubleRow {
    Extended x;
    // The expected double is kept as its bit pattern, so a zero's sign or a NaN can be compared
    // exactly.
    std::uint64_t bits;
    bool overflow;
};
const ToDoubleRow kToDouble[] = {
#include "golden/to_double.inc"
};

// The text is prefix + count times `repeated` + suffix.
struct ParseRow {
    const char* mark;
    const char* prefix;
    // Storing a repeated character and a count keeps very long texts short in the table: prefix
    // "1", repeated '0', count 3 and suffix ",5" give "1000,5". The count must not be negative,
    // since it is cast to an unsigned size.
    char repeated;
    int count;
    const char* suffix;
    bool ok;
    // Read only when `ok` is true; a failing row is checked by its error message instead.
    Extended value;
};
const ParseRow kParse[] = {
#include "golden/parse_net.inc"
};

struct FormatRow {
    std::uint64_t bits;
    int precision;
    int digits;
    const char* mark;
    const char* text;
};
const FormatRow kFormat[] = {
#include "golden/format_score.inc"
};

Extended Apply(char op, Extended a, Extended b) {
    switch (op) {
        case '+': return ExtendedAdd(a, b);
        case '-': return ExtendedSub(a, b);
        case '*': return ExtendedMul(a, b);
        // Any character other than '+', '-' and '*' is taken as division, and the row count in the
        // Operations test sorts it the same way.
        default: return ExtendedDiv(a, b);
    }
}

TEST(Golden, Operations) {
    int count[4] = {};
    for (const OperationRow& row : kOperations) {
        EXPECT_EQ(Hex(Apply(row.op, row.a, row.b)), Hex(row.result))
            << Hex(row.a) << " " << row.op << " " << Hex(row.b);
        ++count[row.op == '+' ? 0 : row.op == '-' ? 1 : row.op == '*' ? 2 : 3];
    }
    // The minimum applies to each operation separately, so a table that lost most of one
    // operation's rows fails even if the others are complete.
    for (const int n : count) EXPECT_GT(n, 300);
}

TEST(Golden, StoreToDouble) {
    for (const ToDoubleRow& row : kToDouble) {
        const DoubleRounding rounded = ExtendedToDouble(row.x);
        // Comparing bits tells -0.0 from 0.0, which == on doubles would treat as equal, and lets a
        // NaN match itself.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(rounded.value), row.bits) << Hex(row.x);
        EXPECT_EQ(rounded.overflow, row.overflow) << Hex(row.x);
    }
    EXPECT_GT(std::size(kToDouble), 500u);
}

TEST(Golden, ParseNet) {
    int accepted = 0, failed = 0;
    for (const ParseRow& row : kParse) {
        const std::string text =
            row.prefix + std::string(static_cast<std::size_t>(row.count), row.repeated) + row.suffix;
        // Only the first 60 bytes are shown, with the full length beside them, so a failure on a
        // very long text stays readable.
        SCOPED_TRACE("mark \"" + std::string(row.mark) + "\", text of " + std::to_string(text.size()) + " bytes: \"" +
                     text.substr(0, 60) + (text.size() > 60 ? "...\"" : "\""));
        if (row.ok) {
            EXPECT_EQ(Hex(ParseNet(text, row.mark)), Hex(row.value));
            ++accepted;
        } else {
            // The exception is caught by hand because its message is checked too. ADD_FAILURE does
            // not stop the test, so a wrongly accepted text is reported and the remaining rows
            // still run.
            try {
                const Extended value = ParseNet(text, row.mark);
                ADD_FAILURE() << "accepted as " << Hex(value);
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
            }
            ++failed;
        }
    }
    EXPECT_GT(accepted, 300);
    EXPECT_GT(failed, 50);
}

TEST(Golden, FormatScore) {
    for (const FormatRow& row : kFormat) {
        EXPECT_EQ(FormatScore(std::bit_cast<double>(row.bits), row.precision, row.digits, row.mark), row.text)
            << std::hex << row.bits << std::dec << " precision " << row.precision << " digits " << row.digits;
    }
    EXPECT_GT(std::size(kFormat), 900u);
}

TEST(Golden, WholeCalculations) {
    for (const CalculationRow& row : kCalculations) {
        SCOPED_TRACE(std::string(row.nets[0]) + " | " + row.nets[1] + " | " + row.nets[2] + " with mark " + row.mark);
        // Declared outside the try block so that outputs written before an exception are still
        // compared. An empty optional means the field was never written, which differs from an
        // empty text.
        std::array<std::optional<std::string>, 3> outputs;
        std::optional<std::string> error;
        try {
            CalculateScores(
                [&](int field) { return std::string(row.nets.at(static_cast<std::size_t>(field - 1))); },
                [&](int field, const std::string& text) { outputs.at(static_cast<std::size_t>(field - 1)) = text; },
                row.mark);
        } catch (const Exception& e) {
            error = e.Message();
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const auto expected = row.outputs[k] ? std::optional<std::string>(row.outputs[k]) : std::nullopt;
            EXPECT_EQ(outputs[k], expected) << "field " << k + 4;
        }
        EXPECT_EQ(error, row.error ? std::optional<std::string>(row.error) : std::nullopt);
    }
    EXPECT_GT(std::size(kCalculations), 300u);
}

}  // namespace
}  // namespace tavlora
