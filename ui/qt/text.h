// UTF-8 texts of the design and the engine as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace tavlora::qt {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tavlora::qt
