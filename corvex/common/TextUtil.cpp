#include "TextUtil.h"

namespace corvex {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// Walks the text by code point, calling visit(index, length, firstByte, bytes).
template <typename Visit> void walkBytes(const QString& text, Visit visit)
{
    int byte = 1;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        const int bytes = text[i].unicode() < 0x80 ? 1 : 2;
        if (!visit(i, units, byte, bytes))
            return;
        byte += bytes;
        i += units;
    }
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

int gb2312Length(const QString& text)
{
    int total = 0;
    walkBytes(text, [&](qsizetype, qsizetype, int, int bytes) {
        total += bytes;
        return true;
    });
    return total;
}

QString gb2312Mid(const QString& text, int first, int last)
{
    // The characters taken are one run: those starting at byte `first` or
    // later, up to the first that does not end by byte `last`.
    qsizetype from = -1;
    qsizetype to = -1;
    walkBytes(text, [&](qsizetype index, qsizetype units, int byte, int bytes) {
        if (byte + bytes - 1 > last)
            return false;
        if (byte >= first) {
            if (from < 0)
                from = index;
            to = index + units;
        }
        return true;
    });
    return from < 0 ? QString() : text.mid(from, to - from);
}

QString gb2312Left(const QString& text, int n)
{
    return gb2312Mid(text, 1, n);
}

} // namespace corvex
