#pragma once

#include <QString>
#include <QStringList>

namespace corvex {

class Database;
class Session;

/// The help lines a window shows in its labels: the `说明` of the `xinxi`
/// rows whose `窗口` is `window`, placed by their `内部编号` (1 to `count`).
/// The walk stops at the window's row numbered `count`; lines that are
/// missing stay empty. Throws DbError when `xinxi` cannot be read.
QStringList readWindowHelpLines(Database& db, const QString& window, int count);

/// Shows a help box ("帮助提示") while help boxes are switched on
/// (`HelpHints` is 1); otherwise nothing.
void showHelpBox(Session& session, const QString& text);

} // namespace corvex
