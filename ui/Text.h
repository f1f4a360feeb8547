// The one way from the core's texts (UTF-8 in std::string_view) to Qt's strings.
#pragma once

#include <QString>
#include <string_view>

inline QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
