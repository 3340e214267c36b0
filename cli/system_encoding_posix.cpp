#include <langinfo.h>
#include <locale.h>

#include "system_encoding.h"

namespace tavlora::cli {

Encoding SystemTextEncoding() {
    // The user's locale, without making it the program's: numbers and
    // messages follow rules of their own.
    const locale_t user =
        newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));   // NOLINT(modernize-use-nullptr): POSIX spells it so
    if (user == static_cast<locale_t>(0)) return Encoding::Utf8;  // NOLINT(modernize-use-nullptr)
    const std::optional<Encoding> encoding = EncodingOfCharset(nl_langinfo_l(CODESET, user));
    freelocale(user);
    return encoding.value_or(Encoding::Utf8);
}

}  // namespace tavlora::cli
