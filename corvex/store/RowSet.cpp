#include "RowSet.h"

#include "texts/StoreTexts.h"

#include "DbError.h"

#include <QMetaType>

namespace corvex {

QString variantText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        // Whole numbers stored as reals read like integers ("3", not "3.0").
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
    }
    return v.toString();
}

qint64 variantInteger(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::Double:
        return qRound64(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    }
}

void RowSet::setFields(const QStringList& names)
{
    m_fields = names;
    m_fieldIndex.clear();
    for (int i = 0; i < names.size(); ++i)
        m_fieldIndex.insert(names[i], i);
}

void RowSet::resetCursor()
{
    m_pos = 0;
    m_eof = m_bof = m_rows.empty();
}

void RowSet::first()
{
    beforeMove();
    resetCursor();
}

void RowSet::last()
{
    beforeMove();
    m_pos = m_rows.empty() ? 0 : recordCount() - 1;
    m_eof = m_bof = m_rows.empty();
}

void RowSet::next()
{
    moveBy(1);
}

void RowSet::prior()
{
    moveBy(-1);
}

void RowSet::moveBy(int n)
{
    beforeMove();
    if (m_rows.empty()) {
        m_eof = m_bof = true;
        return;
    }
    const qint64 target = static_cast<qint64>(m_pos) + n;
    m_eof = m_bof = false;
    if (target >= recordCount()) {
        m_pos = recordCount() - 1;
        m_eof = true;
    } else if (target < 0) {
        m_pos = 0;
        m_bof = true;
    } else {
        m_pos = static_cast<int>(target);
    }
}

void RowSet::goToRow(int n)
{
    first();
    moveBy(n - 1);
}

bool RowSet::hasField(const QString& name) const
{
    return m_fieldIndex.contains(name);
}

int RowSet::fieldIndex(const QString& name) const
{
    const auto it = m_fieldIndex.constFind(name);
    if (it != m_fieldIndex.constEnd())
        return it.value();
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw DbError(texts::fieldMissing.arg(sourceName(), name));
}

QVariant RowSet::value(int position) const
{
    if (position < 0 || position >= fieldCount())
        throw DbError(texts::fieldPositionMissing.arg(sourceName()).arg(position));
    if (m_rows.empty())
        return {};
    return m_rows[static_cast<std::size_t>(m_pos)].values[static_cast<std::size_t>(position)];
}

QString RowSet::text(int position) const
{
    return variantText(value(position));
}

qint64 RowSet::integer(int position) const
{
    return variantInteger(value(position));
}

} // namespace corvex
