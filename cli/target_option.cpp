/*
 * Splits the option's value at its first '=' into a score kind and a target text, then finds which
 * operand is the "?". The value is checked before the operands, and either check throws
 * UsageError, so a returned request has a known kind and one sought section.
 */
#include "target_option.h"

#include <algorithm>
#include <cstddef>

#include "arguments.h"

namespace tavlora::cli {
namespace {

constexpr std::string_view kUnknownNet = "?";

// ASCII letters to upper case, and ö to Ö: the only letters the names hold.
std::string UpperName(std::string_view name) {
    std::string upper;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c >= 'a' && c <= 'z') {
            upper += static_cast<char>(c - 'a' + 'A');
        } else if (name.substr(i, 2) == "\xC3\xB6") {  // ö
            upper += "\xC3\x96";                       // Ö
            // The letter is two bytes long, so its second byte is skipped too; otherwise it would
            // be copied after the Ö.
            ++i;
        } else {
            upper += c;
        }
    }
    return upper;
}

}  // namespace

std::optional<ScoreKind> ScoreKindFromName(std::string_view name) {
    const std::string upper = UpperName(name);
    if (upper == "SAY") return ScoreKind::Quantitative;
    if (upper == "SOZ" || upper == "S\xC3\x96Z") return ScoreKind::Verbal;
    if (upper == "EA") return ScoreKind::EqualWeight;
    return std::nullopt;
}

TargetRequest ParseTargetRequest(const std::string& value, const std::vector<std::string>& operands,
                                 Language language) {
    TargetRequest request;
    request.written = value;
    const std::size_t equals = value.find('=');
    const std::optional<ScoreKind> kind =
        ScoreKindFromName(std::string_view(value).substr(0, equals == std::string::npos ? value.size() : equals));
    // Without '=' the whole value was looked up as a name, so a bare SAY is found but still
    // refused here.
    if (equals == std::string::npos || !kind) {
        throw UsageError(Say(language, MessageId::TargetWords, {value}));
    }
    request.kind = *kind;
    request.score = value.substr(equals + 1);

    const auto unknowns = std::count(operands.begin(), operands.end(), kUnknownNet);
    if (operands.size() != 3 || unknowns != 1) {
        throw UsageError(
            Say(language, MessageId::TargetOperands, {std::to_string(operands.size()), std::to_string(unknowns)}));
    }
    // The place of the "?" picks the section: in 30 ? 25 it is index 1. This holds only while
    // kSections keeps the order of the operands.
    const auto unknown = std::find(operands.begin(), operands.end(), kUnknownNet) - operands.begin();
    request.section = kSections[static_cast<std::size_t>(unknown)];
    return request;
}

}  // namespace tavlora::cli
