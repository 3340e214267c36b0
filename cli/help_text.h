// The texts that tavlora-cli prints about itself: the short usage that
// follows a usage error on standard error (English, like every message), and
// the full --help in English or Turkish (the user's language decides). The
// manual pages in packaging/linux say the same at more length; keep them in
// step.
#pragma once

#include <string>

namespace tavlora::cli {

enum class Language { English, Turkish };

std::string UsageText();
std::string HelpText(Language language);

}  // namespace tavlora::cli
