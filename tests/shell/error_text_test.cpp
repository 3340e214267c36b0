// The two error box texts: the full-stop rule of the error box and the
// layout of the start-up failure text.
#include "error_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using tavlora::shell::ErrorBoxText;
using tavlora::shell::StartupFailureText;

struct FullStopCase {
    const char* message;
    const char* shown;
};

// '.' is 0x2E: anything above it gets a full stop, anything at or below not.
const FullStopCase kFullStopCases[] = {
    {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
    {"Floating point overflow", "Floating point overflow."},
    {"ends in a digit 7", "ends in a digit 7."},
    {"ends in a colon:", "ends in a colon:."},
    {"a question?", "a question?."},
    {"slash/", "slash/."},
    {"already.", "already."},
    {"bracket)", "bracket)"},
    {"bang!", "bang!"},
    {"comma,", "comma,"},
    {"dash-", "dash-"},
    {"quote\"", "quote\""},
    {"apostrophe'", "apostrophe'"},
    {"space ", "space "},
    {"newline\n", "newline\n"},
    {"", ""},
    {"Türkçe ı", "Türkçe ı."},  // multi-byte ending counts as above '.'
    {"'ğ' harfi ğ", "'ğ' harfi ğ."},
};

class FullStopRule : public testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopRule, AppendsOnlyAfterCharactersAboveFullStop) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

std::string RowName(const testing::TestParamInfo<FullStopCase>& info) { return "row" + std::to_string(info.index); }

INSTANTIATE_TEST_SUITE_P(Messages, FullStopRule, testing::ValuesIn(kFullStopCases), RowName);

struct StartupCase {
    const char* message;
    const char* secondLine;
};

// The start-up text's own rule: a "." unless empty or already ending in '.'.
const StartupCase kStartupCases[] = {
    {"CreateWindowExW failed", "CreateWindowExW failed."},
    {"ends with bracket)", "ends with bracket)."},
    {"already.", "already."},
    {"", ""},
};

class StartupFailure : public testing::TestWithParam<StartupCase> {};

// Addresses that fit every pointer width, and one that needs 64 bits where
// pointers have them; each is printed as 16 hex digits.
struct AddressCase {
    std::uintmax_t address;
    const char* shown;
};
const AddressCase kAddressCases[] = {
    {0x00401234, "0000000000401234"},
    {0xFFFFFFF0, "00000000FFFFFFF0"},
    {0x140001234, "0000000140001234"},
};

TEST_P(StartupFailure, NamesClassModuleAddressAndMessage) {
    int checked = 0;
    for (const AddressCase& row : kAddressCases) {
        if (row.address > std::numeric_limits<std::uintptr_t>::max()) continue;
        SCOPED_TRACE(row.shown);
        const void* address = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(row.address));
        const std::string expected = std::string("Exception EOSError in module Tavlora.exe at ") + row.shown + ".\r\n" +
                                     GetParam().secondLine + "\r\n";
        EXPECT_EQ(StartupFailureText("EOSError", "Tavlora.exe", address, GetParam().message, "\r\n"), expected);
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

TEST_P(StartupFailure, LeavesOutAMissingAddress) {
    const std::string expected = std::string("Exception EOSError in module tavlora.\n") + GetParam().secondLine + "\n";
    EXPECT_EQ(StartupFailureText("EOSError", "tavlora", nullptr, GetParam().message, "\n"), expected);
}

std::string StartupRowName(const testing::TestParamInfo<StartupCase>& row) { return "row" + std::to_string(row.index); }

INSTANTIATE_TEST_SUITE_P(Messages, StartupFailure, testing::ValuesIn(kStartupCases), StartupRowName);

// The start-up failure's location: a code address in the caller, so two
// calls from two places give two addresses.
TEST(CallerAddress, IsAPlaceInTheCaller) {
    const void* first = tavlora::shell::CallerAddress();
    const void* second = tavlora::shell::CallerAddress();
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
}

}  // namespace
