#include "arguments.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "decimal_mark.h"
#include "messages.h"
#include "shown_text.h"
#include "text_encoding.h"

namespace tavlora::cli {
namespace {

constexpr std::string_view kDecimalMarkOption = "--decimal-mark";

bool IsOptionWord(const std::string& word) {
    if (word.size() < 2 || word[0] != '-') return false;
    const char second = word[1];
    return second == '-' || (second >= 'a' && second <= 'z') || (second >= 'A' && second <= 'Z');
}

// The code point of one well-formed UTF-8 character.
std::uint32_t CodePoint(const std::string& character) {
    std::size_t at = 0;
    return NextCodePoint(character, at);
}

bool IsBlankCharacter(std::uint32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

bool IsControlCharacter(std::uint32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string Shown(const std::string& mark) {
    const std::uint32_t c = CodePoint(mark);
    if (!IsControlCharacter(c) && !IsBlankCharacter(c)) return "'" + mark + "'";
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

std::string CheckedMark(const std::string& value, Language language) {
    // The engine would quietly fall back to "." for anything but one
    // character; on a command line that is a typing mistake worth reporting.
    if (value.empty() || DecimalMarkFromSymbol(value) != value) {
        throw UsageError(Say(language, MessageId::MarkOneCharacter, {ShownText(value)}));
    }
    if (const std::optional<std::string> problem = DecimalMarkProblem(value, language)) throw UsageError(*problem);
    return value;
}

// A --skip count: a whole number of records, from 0.
std::size_t ParseCount(const std::string& text, Language language) {
    const bool digits = !text.empty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) throw UsageError(Say(language, MessageId::SkipCount, {ShownText(text)}));
    return static_cast<std::size_t>(std::stoul(text));
}

std::vector<int> ParseColumns(const std::string& list, std::size_t wanted, Language language) {
    std::vector<int> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const bool digits = !item.empty() && item.size() <= 6 &&
                            std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int number = digits ? std::stoi(item) : 0;
        if (number < 1) throw UsageError(Say(language, MessageId::ColumnsNumbers, {ShownText(list)}));
        if (std::find(columns.begin(), columns.end(), number) != columns.end()) {
            throw UsageError(Say(language, MessageId::ColumnsTwice, {item}));
        }
        columns.push_back(number);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (columns.size() != wanted) {
        throw UsageError(
            Say(language, MessageId::ColumnsCount, {std::to_string(wanted), std::to_string(columns.size())}));
    }
    return columns;
}

// The value of an option given as "--name value" or "--name=value".
class Words {
public:
    Words(const std::vector<std::string>& words, Language language) : words_(words), language_(language) {}
    bool Done() const { return at_ >= words_.size(); }
    const std::string& Take() { return words_[at_++]; }

    // Whether `word` is `name` or `name=...`; then `value` receives the value.
    bool Valued(const std::string& word, std::string_view name, std::string& value,
                MessageId missing = MessageId::OptionNeedsValue) {
        if (word == name) {
            if (Done()) throw UsageError(Say(language_, missing, {name}));
            value = Take();
            return true;
        }
        if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=') {
            value = word.substr(name.size() + 1);
            return true;
        }
        return false;
    }

private:
    const std::vector<std::string>& words_;
    Language language_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::string> DecimalMarkProblem(const std::string& mark, Language language) {
    const std::uint32_t c = CodePoint(mark);
    std::optional<MessageId> problem;
    if (c >= '0' && c <= '9') {
        problem = MessageId::MarkDigit;
    } else if (c == '+' || c == '-') {
        problem = MessageId::MarkSign;
    } else if (c == 'e' || c == 'E') {
        problem = MessageId::MarkExponent;
    } else if (IsBlankCharacter(c)) {
        problem = MessageId::MarkBlank;
    } else if (IsControlCharacter(c)) {
        problem = MessageId::MarkControl;
    }
    if (!problem) return std::nullopt;
    return Say(language, *problem, {Shown(mark)});
}

Options ParseArguments(const std::vector<std::string>& words, Language language) {
    Options options;
    options.language = language;
    options.roster.language = language;
    bool help = false;
    bool version = false;
    bool batch = false;
    bool optionsEnded = false;
    std::optional<std::string> mark;
    std::optional<std::string> columns;
    std::optional<std::string> target;
    std::vector<std::string> rosterOptions;  // given, for the checks below
    std::vector<std::string> batchOptions;
    std::string value;

    Words remaining(words, language);
    while (!remaining.Done()) {
        const std::string& word = remaining.Take();
        if (optionsEnded || !IsOptionWord(word)) {
            options.operands.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            help = true;
        } else if (word == "--version") {
            version = true;
        } else if (word == "--batch") {
            batch = true;
        } else if (word == "--answers") {
            options.answers = true;
        } else if (word == "--scores-only") {
            options.scoresOnly = true;
        } else if (word == "--header" || word == "--no-header") {
            if (options.roster.header && *options.roster.header != (word == "--header")) {
                throw UsageError(Say(language, MessageId::HeaderOptionsExclude));
            }
            options.roster.header = word == "--header";
            rosterOptions.push_back(word);
        } else if (remaining.Valued(word, kDecimalMarkOption, value, MessageId::OptionNeedsCharacter)) {
            mark = value;
        } else if (remaining.Valued(word, "--target", value, MessageId::OptionNeedsTarget)) {
            target = value;
        } else if (remaining.Valued(word, "--separator", value)) {
            options.roster.separator = SeparatorFromName(value);
            if (!options.roster.separator) {
                throw UsageError(Say(language, MessageId::SeparatorWords, {ShownText(value)}));
            }
            rosterOptions.emplace_back("--separator");
        } else if (remaining.Valued(word, "--encoding", value)) {
            options.encoding = EncodingFromName(value);
            if (!options.encoding) {
                throw UsageError(Say(language, MessageId::EncodingWords, {ShownText(value)}));
            }
            rosterOptions.emplace_back("--encoding");
        } else if (remaining.Valued(word, "--columns", value)) {
            columns = value;
            rosterOptions.emplace_back("--columns");
        } else if (remaining.Valued(word, "--skip", value)) {
            options.roster.skip = ParseCount(value, language);
            rosterOptions.emplace_back("--skip");
        } else if (remaining.Valued(word, "--output", value, MessageId::OptionNeedsFile) ||
                   remaining.Valued(word, "-o", value, MessageId::OptionNeedsFile)) {
            if (value.empty()) throw UsageError(Say(language, MessageId::OptionNeedsFile, {"--output"}));
            options.outputFile = value;
            batchOptions.emplace_back("--output");
        } else {
            throw UsageError(Say(language, MessageId::UnknownOption, {ShownText(word)}));
        }
    }

    if (help || version) {
        if (words.size() != 1) {
            throw UsageError(Say(language, MessageId::TakesNoOtherArguments, {help ? "--help" : "--version"}));
        }
        options.mode = help ? Mode::Help : Mode::Version;
        return options;
    }
    if (mark) options.decimalMark = CheckedMark(*mark, language);

    if (target) {
        if (batch) throw UsageError(Say(language, MessageId::DoesNotGoWith, {"--target", "--batch"}));
        if (options.answers) throw UsageError(Say(language, MessageId::DoesNotGoWith, {"--answers", "--target"}));
    }

    if (!batch) {
        if (options.scoresOnly) throw UsageError(Say(language, MessageId::NeedsBatch, {"--scores-only"}));
        if (!rosterOptions.empty()) throw UsageError(Say(language, MessageId::NeedsBatch, {rosterOptions.front()}));
        if (!batchOptions.empty()) throw UsageError(Say(language, MessageId::NeedsBatch, {batchOptions.front()}));
        if (target) {
            options.target = ParseTargetRequest(*target, options.operands, language);
            options.mode = Mode::Target;
            return options;
        }
        const std::size_t wanted = options.answers ? 6 : 3;
        if (options.operands.size() != wanted) {
            throw UsageError(Say(language, options.answers ? MessageId::ExpectedAnswerCounts : MessageId::ExpectedNets,
                                 {std::to_string(options.operands.size())}));
        }
        options.mode = Mode::Scores;
        return options;
    }

    if (options.operands.size() > 1) throw UsageError(Say(language, MessageId::BatchTakesOneFile));
    options.mode = Mode::Batch;
    if (!options.operands.empty()) options.batchFile = options.operands.front();
    if (options.scoresOnly && !rosterOptions.empty()) {
        throw UsageError(Say(language, MessageId::NotWithScoresOnly, {rosterOptions.front()}));
    }
    if (columns) options.roster.columns = ParseColumns(*columns, options.answers ? 6 : 3, language);
    options.roster.answers = options.answers;
    return options;
}

}  // namespace tavlora::cli
