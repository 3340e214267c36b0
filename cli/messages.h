// The CLI's own messages in the user's language: MessageId names each line
// of message_table.h, and Say() gives its text in English or Turkish with
// the arguments put in. Which language is the caller's to choose
// (platform::UserLanguage()); this reads no locale and writes nothing.
#pragma once

#include <cerrno>
#include <initializer_list>
#include <string>
#include <string_view>

#include "language.h"
#include "message_table.h"

namespace tavlora::cli {

enum class MessageId {
#define TAVLORA_MESSAGE_ID(name, english, turkish) name,
    TAVLORA_CLI_MESSAGES(TAVLORA_MESSAGE_ID)
#undef TAVLORA_MESSAGE_ID
};

// The text of `id` with {1}, {2}, ... replaced by `arguments` in order. A
// placeholder without an argument is left as it stands.
std::string Say(Language language, MessageId id, std::initializer_list<std::string_view> arguments = {});

// The message's text before any argument is put in, as the table holds it.
std::string_view MessageText(Language language, MessageId id);

// Why a file operation failed, for errno `error`: the table's words for the
// causes a user meets (no such file, no permission, a full disk, ...), the C
// library's text for the rest, "unknown error" for 0.
std::string DescribeError(Language language, int error);

}  // namespace tavlora::cli
