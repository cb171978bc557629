#include "render/DateFormat.h"

#include <QLocale>

namespace qvp {

namespace {

QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Letters of one run, e.g. "yyyy" or "mm", starting at i.
qsizetype RunLength(const QString& f, qsizetype i)
{
    const QChar c = f.at(i).toLower();
    qsizetype n = 1;
    while (i + n < f.size() && f.at(i + n).toLower() == c)
        ++n;
    return n;
}

void Format(const QString& f, const QDateTime& when, QString& out, int depth);

void FormatNamed(const char* format, const QDateTime& when, QString& out, int depth)
{
    Format(QString::fromLatin1(format), when, out, depth + 1);
}

void Format(const QString& f, const QDateTime& when, QString& out, int depth)
{
    if (depth > 2)
        return;
    const QLocale zh(QLocale::Chinese, QLocale::China);
    const QDate date = when.date();
    const QTime time = when.time();
    QChar lastLetter;
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar ch = f.at(i);
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            const qsizetype close = f.indexOf(ch, i + 1);
            const qsizetype end = close < 0 ? f.size() : close;
            out += f.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar lower = ch.toLower();
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
            continue;
        }
        if (!ch.isLetter() || ch.unicode() > 0x7F) {
            out += ch; // separators and Chinese text stand as written
            ++i;
            continue;
        }
        qsizetype n = RunLength(f, i);
        QChar token = lower;
        if (token == QLatin1Char('m') && lastLetter == QLatin1Char('h'))
            token = QLatin1Char('n'); // minutes right after an hour
        lastLetter = lower;
        switch (token.unicode()) {
        case 'y':
            out += n <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            break;
        case 'm':
            if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += Padded(date.month(), 2);
            else if (n == 3)
                out += zh.monthName(date.month(), QLocale::ShortFormat);
            else
                out += zh.monthName(date.month(), QLocale::LongFormat);
            break;
        case 'd':
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += Padded(date.day(), 2);
            else if (n == 3)
                out += zh.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += zh.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                FormatNamed("yyyy-mm-dd", when, out, depth);
            else
                FormatNamed("yyyy'年'm'月'd'日'", when, out, depth);
            break;
        case 'h':
            out += n == 1 ? QString::number(time.hour()) : Padded(time.hour(), 2);
            n = std::min<qsizetype>(n, 2);
            break;
        case 'n':
            out += n == 1 ? QString::number(time.minute()) : Padded(time.minute(), 2);
            n = std::min<qsizetype>(n, 2);
            break;
        case 's':
            out += n == 1 ? QString::number(time.second()) : Padded(time.second(), 2);
            n = std::min<qsizetype>(n, 2);
            break;
        case 'z':
            out += n < 3 ? QString::number(time.msec()) : Padded(time.msec(), 3);
            break;
        case 'c':
            FormatNamed("yyyy-mm-dd hh:nn:ss", when, out, depth);
            n = 1;
            break;
        case 't':
            FormatNamed(n == 1 ? "h:nn" : "h:nn:ss", when, out, depth);
            n = std::min<qsizetype>(n, 2);
            break;
        default:
            out += f.mid(i, n);
            break;
        }
        i += n;
    }
}

} // namespace

QString FormatDateTimeVcl(const QString& format, const QDateTime& when)
{
    QString out;
    Format(format.isEmpty() ? QStringLiteral("c") : format, when, out, 0);
    return out;
}

} // namespace qvp
