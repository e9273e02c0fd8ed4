// UTF-8 (core) <-> QString (user interface).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ionaras::ui {

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string u8(const QString& s) { return s.toUtf8().toStdString(); }
/// Message n of the language file, as a QString.
QString msg(int n);

}  // namespace ionaras::ui
