// The shells' one guard (ui/shell/run_guarded.h): what escapes a handler
// reaches the shell's reporter as what it was (an engine error with its
// class, any other error as std::exception), nothing escapes the guard, and
// the toolkit gets the handler's result, or the fallback after an error.
#include "run_guarded.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tavlora::shell::RunGuarded;

// What a reporter was given, as "<kind> <class> <text>".
struct RecordingReporter {
    std::vector<std::string>* seen;
    void operator()(const tavlora::Exception& error) const {
        seen->push_back(std::string("engine ") + error.ClassName() + " " + error.Message());
    }
    void operator()(const std::exception& error) const { seen->push_back(std::string("other ") + error.what()); }
};

TEST(RunGuarded, EachEscapedErrorReachesTheReporterAsWhatItWas) {
    struct Case {
        const char* name;
        std::function<int()> handler;
        int result;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"returns", [] { return 7; }, 7, {}},
        {"engine error",
         []() -> int { throw tavlora::EConvertError("'x' is not a valid floating point value"); },
         -1,
         {"engine EConvertError 'x' is not a valid floating point value"}},
        {"silent abort, reported for the shell to keep silent",
         []() -> int { throw tavlora::EAbort("quiet"); },
         -1,
         {"engine EAbort quiet"}},
        {"arithmetic error",
         []() -> int { throw tavlora::EOverflow(); },
         -1,
         {std::string("engine EOverflow ") + tavlora::EOverflow().Message()}},
        {"library error", []() -> int { throw std::out_of_range("vector::at"); }, -1, {"other vector::at"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        EXPECT_EQ(RunGuarded(RecordingReporter{&seen}, c.handler, -1), c.result) << c.name;
        EXPECT_EQ(seen, c.reported) << c.name;
    }
}

TEST(RunGuarded, AHandlerWithoutResultRunsOnceAndItsErrorIsReported) {
    std::vector<std::string> seen;
    int runs = 0;
    RunGuarded(RecordingReporter{&seen}, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(seen.empty());
    RunGuarded(RecordingReporter{&seen}, [&] {
        ++runs;
        throw std::runtime_error("lost");
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(seen, std::vector<std::string>{"other lost"});
}

}  // namespace
