/*
 * Turns message identifiers and errno values into text for the user. The shared list is expanded
 * here into a table of text pairs, indexed by the identifier's number. Say() fetches a text
 * through MessageText() and fills in its arguments, and DescribeError() goes through Say() for the
 * causes it knows. There is no mutable state, so calls may come in any order.
 */
#include "messages.h"

#include <array>
#include <cstring>
#include <utility>

namespace tavlora::cli {
namespace {

struct Texts {
    std::string_view english;
    std::string_view turkish;
};

// Expanded from the same list as MessageId, so entry and enumerator share a position; reordering
// only one of them would pair messages with wrong texts.
constexpr std::array kTexts = {
#define TAVLORA_MESSAGE_TEXTS(name, english, turkish) Texts{english, turkish},
    TAVLORA_CLI_MESSAGES(TAVLORA_MESSAGE_TEXTS)
#undef TAVLORA_MESSAGE_TEXTS
};

constexpr std::array<std::pair<int, MessageId>, 8> kErrnoMessages = {{
    {ENOENT, MessageId::NoSuchFile},
    {EACCES, MessageId::PermissionDenied},
    {EISDIR, MessageId::IsADirectory},
    {ENOTDIR, MessageId::NotADirectory},
    {ENOSPC, MessageId::NoSpaceLeft},
    {EPIPE, MessageId::BrokenPipe},
    {EIO, MessageId::InputOutputError},
    {EROFS, MessageId::ReadOnlyFileSystem},
}};

}  // namespace

std::string_view MessageText(Language language, MessageId id) {
    const Texts& texts = kTexts.at(static_cast<std::size_t>(id));
    return language == Language::Turkish ? texts.turkish : texts.english;
}

std::string Say(Language language, MessageId id, std::initializer_list<std::string_view> arguments) {
    const std::string_view text = MessageText(language, id);
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // "{N}" with one digit N from 1: the table needs no more than nine.
        const bool placeholder = text[at] == '{' && at + 2 < text.size() && text[at + 1] >= '1' &&
                                 text[at + 1] <= '9' && text[at + 2] == '}';
        // "{2}" gives '2' - '1' = 1, the second argument.
        const auto index = placeholder ? static_cast<std::size_t>(text[at + 1] - '1') : 0;
        if (placeholder && index < arguments.size()) {
            result.append(arguments.begin()[index]);
            // With the loop's own step this passes all three characters of the placeholder.
            // Inserted text is not scanned again, so "{1}" inside an argument stays literal.
            at += 2;
        } else {
            result += text[at];
        }
    }
    return result;
}

std::string DescribeError(Language language, int error) {
    if (error == 0) return Say(language, MessageId::UnknownError);
    for (const auto& [number, id] : kErrnoMessages) {
        if (number == error) return Say(language, id);
    }
    return std::strerror(error);
}

}  // namespace tavlora::cli
