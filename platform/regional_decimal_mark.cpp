/*
 * Keeps one process-wide mark in a function-local static; both setters pass their text through
 * DecimalMarkFromSymbol first, and a flag tells the platform read whether it is the first.
 */
#include "regional_decimal_mark.h"

#include "decimal_mark.h"

namespace tavlora {
namespace {

std::string& CurrentMark() {
    static std::string mark = ".";
    return mark;
}

bool loadedOnce = false;

}  // namespace

const std::string& DecimalMark() { return CurrentMark(); }

void LoadDecimalMark() {
    const bool firstRead = !loadedOnce;
    loadedOnce = true;
    CurrentMark() = DecimalMarkFromSymbol(platform::ReadRegionalDecimalSymbol(firstRead));
}

void SetDecimalMark(std::string_view mark) { CurrentMark() = DecimalMarkFromSymbol(mark); }

}  // namespace tavlora
