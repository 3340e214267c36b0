/*
 * Looks up the ANSI code page, with UTF-8 as the fallback.
 */
#include <windows.h>

#include "system_encoding.h"

namespace tavlora::cli {

Encoding SystemTextEncoding() { return EncodingOfCodePage(GetACP()).value_or(Encoding::Utf8); }

}  // namespace tavlora::cli
