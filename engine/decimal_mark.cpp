#include "decimal_mark.h"

namespace tavlora {
namespace {

std::string& CurrentMark() {
    static std::string mark = ".";
    return mark;
}

bool loadedOnce = false;

// Length of the UTF-8 sequence that `lead` starts, 0 for a byte that cannot start one.
int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

const std::string& DecimalMark() { return CurrentMark(); }

std::string DecimalMarkFromSymbol(std::string_view symbol) {
    if (symbol.empty() || symbol[0] == '\0') return ".";
    const int length = Utf8SequenceLength(static_cast<unsigned char>(symbol[0]));
    if (length == 0 || static_cast<std::size_t>(length) != symbol.size()) return ".";
    for (std::size_t i = 1; i < symbol.size(); ++i) {
        if ((static_cast<unsigned char>(symbol[i]) & 0xC0) != 0x80) return ".";
    }
    // These leads allow only part of the continuation range: the rest would be
    // an overlong form (one of them a hidden NUL), a surrogate, or past U+10FFFF.
    const auto lead = static_cast<unsigned char>(symbol[0]);
    const auto second = symbol.size() > 1 ? static_cast<unsigned char>(symbol[1]) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return ".";
    }
    return std::string(symbol);
}

void LoadDecimalMark() {
    const bool firstRead = !loadedOnce;
    loadedOnce = true;
    CurrentMark() = DecimalMarkFromSymbol(platform::ReadRegionalDecimalSymbol(firstRead));
}

void SetDecimalMark(std::string_view mark) { CurrentMark() = DecimalMarkFromSymbol(mark); }

}  // namespace tavlora
