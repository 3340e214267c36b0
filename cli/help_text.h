// The texts that tavlora-cli prints about itself: the short usage that
// follows a usage error on standard error, and the full --help, in English or
// Turkish (the user's language decides, as for every message). The
// manual pages in packaging/linux say the same at more length; keep them in
// step.
#pragma once

#include <string>

#include "messages.h"

namespace tavlora::cli {

std::string UsageText(Language language);
std::string HelpText(Language language);

}  // namespace tavlora::cli
