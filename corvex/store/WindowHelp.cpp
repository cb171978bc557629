/*
 * Builds a window's help lines from matching `xinxi` rows, and shows a help box only while
 * `HelpHints` is 1.
 */
#include "WindowHelp.h"

#include "store/Session.h"
#include "store/Table.h"

namespace corvex {

using namespace Qt::StringLiterals;

QStringList readWindowHelpLines(Database& db, const QString& window, int count)
{
    // Pre-filled with empty strings so unmatched numbers stay blank.
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString();
    Table t(db, u"xinxi"_s);
    for (t.first(); !t.eof(); t.next()) {
        if (t.text(u"窗口"_s) != window)
            continue;
        const qint64 number = t.integer(u"内部编号"_s);
        // A `内部编号` of 3 fills `lines[2]`; numbers outside 1..count are ignored.
        if (number >= 1 && number <= count)
            lines[static_cast<int>(number) - 1] = t.text(u"说明"_s);
        // Rows after this one are never read.
        if (number == count)
            break;
    }
    return lines;
}

void showHelpBox(Session& session, const QString& text)
{
    if (session.params().HelpHints == 1)
        session.prompter().help(text);
}

} // namespace corvex
