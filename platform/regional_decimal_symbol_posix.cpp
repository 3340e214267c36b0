// The user's decimal symbol on POSIX systems: the radix character of the
// locale that LC_ALL, LC_NUMERIC and LANG name, read through a private locale
// object so that the process's global C locale is never changed.
#include "regional_decimal_mark.h"

#include <langinfo.h>
#include <locale.h>

namespace tavlora::platform {

std::string ReadRegionalDecimalSymbol(bool /*firstRead*/) {
    // The environment is read anew each time, so a changed LC_* is followed.
    locale_t locale =
        newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));  // NOLINT(modernize-use-nullptr): POSIX spells it so
    if (locale == static_cast<locale_t>(0)) return {};             // NOLINT(modernize-use-nullptr)
    std::string symbol;
    if (const char* radix = nl_langinfo_l(RADIXCHAR, locale)) symbol = radix;
    freelocale(locale);
    return symbol;
}

}  // namespace tavlora::platform
