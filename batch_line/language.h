// The two languages of tavlora-cli's own messages. Of a batch line's
// calculation only the answer counts' messages have a Turkish form; the
// engine's are the same in every language.
#pragma once

namespace tavlora::cli {

enum class Language { English, Turkish };

}  // namespace tavlora::cli
