#pragma once

#include <QString>

namespace corvex {

// Names and cells are measured the way the school's old files measured them:
// in GB2312 bytes, where a character below U+0080 takes one byte and any other
// character two. Cuts never split a character: a character is kept only when
// all of its bytes lie inside the requested range.

/// Removes every character up to U+0020 at both ends (ideographic blanks stay).
QString TrimBlanks(const QString& text);

/// Length of the text in GB2312 bytes.
int gb2312Length(const QString& text);

/// Characters lying wholly within bytes first..last (1-based, both included).
QString gb2312Mid(const QString& text, int first, int last);

/// The leading characters that fit into the first n bytes.
QString gb2312Left(const QString& text, int n);

} // namespace corvex
