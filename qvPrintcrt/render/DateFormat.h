#pragma once

#include <QDateTime>
#include <QString>

namespace qvp {

/// Formats a date and time with the classic format letters, case-insensitive:
/// y yy yyyy, m mm mmm mmmm (minutes right after an hour), d dd ddd dddd,
/// h hh, n nn, s ss, z zzz, am/pm, a/p, c, t, tt, "/" and ":" separators and
/// quoted literals ("YYYY-MM-DD", "hh:mm:ss", "YYYY年MM月DD日"). An empty
/// format gives the date and the time.
QString FormatDateTimeVcl(const QString& format, const QDateTime& when);

} // namespace qvp
