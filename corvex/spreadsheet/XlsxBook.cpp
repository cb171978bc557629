#include "XlsxBook.h"

#include "CellReference.h"
#include "CellText.h"
#include "XmlPartReader.h"

#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

struct Relationship {
    QString type;
    QString target; // resolved part name
};

/// An attribute by local name, whichever namespace prefix it carries;
/// nullopt when the element has none. A namespaced one ("r:id") wins over a
/// plain one of the same name.
std::optional<QString> findAttribute(const XmlPartReader& x, QLatin1StringView localName)
{
    std::optional<QString> plain;
    for (const QXmlStreamAttribute& a : x.xml().attributes()) {
        if (a.name() != localName)
            continue;
        if (!a.namespaceUri().isEmpty())
            return a.value().toString();
        plain = a.value().toString();
    }
    return plain;
}

/// An attribute by local name as `findAttribute` finds it; "" when absent.
QString attribute(const XmlPartReader& x, QLatin1StringView localName)
{
    return findAttribute(x, localName).value_or(QString());
}

/// The folder of a part, with a trailing "/" ("xl/" for "xl/workbook.xml").
QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

/// The part a relationship target names, relative to the source's folder
/// unless it starts with "/"; "." and ".." are resolved.
QString resolveTarget(const QString& folder, QString target)
{
    target.replace(u'\\', u'/');
    const QString full = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList parts;
    for (const QString& seg : full.split(u'/')) {
        if (seg.isEmpty() || seg == u"."_s)
            continue;
        if (seg == u".."_s) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << seg;
    }
    return parts.join(u'/');
}

QString relsPartOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + u"_rels/"_s + part.mid(slash + 1) + u".rels"_s;
}

bool hasType(const QString& type, QLatin1StringView suffix)
{
    return type.endsWith(u'/' + QString(suffix), Qt::CaseInsensitive);
}

/// Decodes the "_xHHHH_" escapes the format uses for characters XML cannot
/// carry ("_x000D_" is a carriage return, "_x005F_" an underscore).
QString decodeEscapes(const QString& text)
{
    if (!text.contains(u"_x"_s))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (isCellTextEscape(text, i)) {
            out += QChar(static_cast<char16_t>(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            i += 7;
            continue;
        }
        out += text[i++];
    }
    return out;
}

/// The text of a cell's value or of a string, as stored: an "_xHHHH_"
/// escape stands for one character, so up to seven times the characters
/// of the text itself.
constexpr qsizetype kMaxStoredCellChars = 7 * qsizetype{kMaxCellChars};

/// Decodes a value or string read with `kMaxStoredCellChars`; more than
/// `kMaxCellChars` characters after decoding fails the part.
QString cellTextOf(XmlPartReader& x, const QString& stored)
{
    QString text = decodeEscapes(stored);
    if (text.size() > kMaxCellChars) {
        x.fail(u"a cell of more than %1 characters"_s.arg(kMaxCellChars));
        return {};
    }
    return text;
}

/// The text of a rich or plain string (<si> or <is>): every <t> run in
/// order, without the phonetic guide runs. The reader stands on the
/// element's start and ends on its end.
QString readStringItem(XmlPartReader& x)
{
    QString text;
    int depth = 1;
    while (depth > 0 && x.readNext()) {
        if (x.xml().isStartElement()) {
            if (x.isStartElement("rPh"_L1) || x.isStartElement("phoneticPr"_L1)) {
                x.skipElement();
            } else if (x.isStartElement("t"_L1)) {
                text += x.readText(kMaxStoredCellChars - text.size());
            } else {
                ++depth;
            }
        } else if (x.xml().isEndElement()) {
            --depth;
        }
    }
    return cellTextOf(x, text);
}

/// The relationships of a part, by id; an absent rels part is no relationship.
bool readRelationships(ZipArchive& zip, const QString& sourcePart,
                       QHash<QString, Relationship>& out, QString& error)
{
    out.clear();
    const QString relsPart = relsPartOf(sourcePart);
    if (!zip.contains(relsPart))
        return true;
    const QString folder = folderOf(sourcePart);
    XmlPartReader x(zip, relsPart, kMaxPackagePartBytes);
    while (x.readNext()) {
        if (x.isStartElement("Relationship"_L1)) {
            if (attribute(x, "TargetMode"_L1).compare(u"External"_s, Qt::CaseInsensitive) == 0)
                continue;
            const QString id = attribute(x, "Id"_L1);
            const QString target = attribute(x, "Target"_L1);
            if (id.isEmpty() || target.isEmpty() || out.contains(id))
                continue;
            QString part = resolveTarget(folder, target);
            // Targets are URIs; a writer may have escaped blanks and the like.
            if (!zip.contains(part)) {
                const QString decoded =
                    resolveTarget(folder, QUrl::fromPercentEncoding(target.toUtf8()));
                if (zip.contains(decoded))
                    part = decoded;
            }
            out.insert(id, {attribute(x, "Type"_L1), part});
        }
    }
    if (x.hasError()) {
        error = x.error();
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<XlsxBook> XlsxBook::open(const QString& path, QString& error)
{
    std::unique_ptr<XlsxBook> book(new XlsxBook);
    if (!book->m_zip.open(path, &error))
        return nullptr;
    if (!book->readStructure(error))
        return nullptr;
    return book;
}

bool XlsxBook::readStructure(QString& error)
{
    // The package says where its workbook is; lenient writers leave that
    // out, and the usual place is taken then.
    QHash<QString, Relationship> rels;
    if (!readRelationships(m_zip, QString(), rels, error))
        return false;
    QString workbookPart;
    for (const Relationship& r : std::as_const(rels))
        if (hasType(r.type, "officeDocument"_L1) && m_zip.contains(r.target))
            workbookPart = r.target;
    if (workbookPart.isEmpty() && m_zip.contains(u"xl/workbook.xml"_s))
        workbookPart = u"xl/workbook.xml"_s;
    if (workbookPart.isEmpty()) {
        error = u"no workbook part in the package"_s;
        return false;
    }

    QHash<QString, Relationship> bookRels;
    if (!readRelationships(m_zip, workbookPart, bookRels, error))
        return false;

    struct Listed {
        QString name;
        QString relId;
    };
    std::vector<Listed> listed;
    {
        XmlPartReader x(m_zip, workbookPart, kMaxPackagePartBytes);
        while (x.readNext()) {
            if (x.isStartElement("sheet"_L1)) {
                if (listed.size() >= 10000) {
                    error = u"too many sheets"_s;
                    return false;
                }
                listed.push_back({attribute(x, "name"_L1), attribute(x, "id"_L1)});
            }
        }
        if (x.hasError()) {
            error = x.error();
            return false;
        }
    }

    const QString folder = folderOf(workbookPart);
    int position = 0;
    for (const Listed& s : listed) {
        ++position;
        const auto rel = bookRels.constFind(s.relId);
        if (rel != bookRels.constEnd()) {
            // Chart and dialog sheets are not counted, as the spreadsheet
            // application's worksheet numbering does not count them.
            const bool worksheet = rel->type.isEmpty()
                                       ? rel->target.contains(u"worksheets/"_s, Qt::CaseInsensitive)
                                       : hasType(rel->type, "worksheet"_L1);
            if (worksheet && m_zip.contains(rel->target))
                m_sheets.push_back({s.name, rel->target});
            continue;
        }
        const QString guess = folder + u"worksheets/sheet%1.xml"_s.arg(position);
        if (m_zip.contains(guess))
            m_sheets.push_back({s.name, guess});
    }
    if (listed.empty()) {
        // No sheet list at all: take the worksheets the package holds.
        for (int n = 1; n <= 10000; ++n) {
            const QString guess = folder + u"worksheets/sheet%1.xml"_s.arg(n);
            if (!m_zip.contains(guess))
                break;
            m_sheets.push_back({u"Sheet%1"_s.arg(n), guess});
        }
    }
    if (m_sheets.empty()) {
        error = u"the workbook has no worksheet"_s;
        return false;
    }

    for (const Relationship& r : std::as_const(bookRels))
        if (hasType(r.type, "sharedStrings"_L1) && m_zip.contains(r.target))
            m_sharedStringsPart = r.target;
    if (m_sharedStringsPart.isEmpty() && m_zip.contains(folder + u"sharedStrings.xml"_s))
        m_sharedStringsPart = folder + u"sharedStrings.xml"_s;
    return true;
}

bool XlsxBook::loadSharedStrings(QString& error)
{
    if (m_sharedStringsLoaded)
        return true;
    if (!m_sharedStringsPart.isEmpty()) {
        XmlPartReader x(m_zip, m_sharedStringsPart, kMaxContentPartBytes);
        while (x.readNext()) {
            if (x.isStartElement("si"_L1)) {
                if (m_sharedStrings.size() >= kMaxSharedStrings) {
                    error = u"too many shared strings"_s;
                    m_sharedStrings.clear();
                    return false;
                }
                m_sharedStrings << cutCellText(readStringItem(x));
            }
        }
        if (x.hasError()) {
            error = x.error();
            m_sharedStrings.clear();
            return false;
        }
    }
    m_sharedStringsLoaded = true;
    return true;
}

QStringList XlsxBook::worksheetNames() const
{
    QStringList names;
    for (const Sheet& s : m_sheets)
        names << s.name;
    return names;
}

bool XlsxBook::loadWorksheet(int index, SheetContent& out, QString& error)
{
    if (index < 0 || index >= static_cast<int>(m_sheets.size())) {
        error = u"no such worksheet"_s;
        return false;
    }
    if (!loadSharedStrings(error))
        return false;
    const QString& part = m_sheets[static_cast<size_t>(index)].part;
    XmlPartReader x(m_zip, part, kMaxContentPartBytes);
    // The stated sheet size (<dimension>) is ignored: some writers state
    // "A1:A1" whatever the sheet holds. Rows and cells may also leave out
    // their address; they then follow the previous one. An address that is
    // there must name a place in the sheet: a damaged one is not guessed at.
    int row = 0;
    int column = 0;
    bool inCell = false;
    QString type;
    QString value;
    bool hasValue = false;
    QString inlineText;
    bool hasInline = false;
    while (x.readNext()) {
        if (x.xml().isStartElement()) {
            if (x.isStartElement("row"_L1)) {
                if (const auto address = findAttribute(x, "r"_L1)) {
                    const auto r = parseRowNumber(*address);
                    if (!r) {
                        x.fail(u"row address \"%1\""_s.arg(address->left(40)));
                        break;
                    }
                    row = *r;
                } else if (++row > kSheetMaxRows) {
                    x.fail(u"more than %1 rows"_s.arg(kSheetMaxRows));
                    break;
                }
                column = 0;
            } else if (x.isStartElement("c"_L1)) {
                if (const auto address = findAttribute(x, "r"_L1)) {
                    const auto pos = parseCellName(*address);
                    if (!pos) {
                        x.fail(u"cell address \"%1\""_s.arg(address->left(40)));
                        break;
                    }
                    row = pos->row;
                    column = pos->column;
                } else if (++column > kSheetMaxColumns) {
                    x.fail(u"more than %1 columns"_s.arg(kSheetMaxColumns));
                    break;
                } else {
                    row = std::max(row, 1);
                }
                inCell = true;
                type = attribute(x, "t"_L1);
                value.clear();
                hasValue = false;
                inlineText.clear();
                hasInline = false;
            } else if (inCell && x.isStartElement("v"_L1)) {
                value = x.readText(kMaxStoredCellChars);
                hasValue = true;
            } else if (inCell && x.isStartElement("is"_L1)) {
                inlineText = readStringItem(x);
                hasInline = true;
            } else if (inCell) {
                x.skipElement(); // formulas and extensions
            }
            continue;
        }
        if (!inCell || !x.isEndElement("c"_L1))
            continue;
        inCell = false;

        // Escapes are decoded in text cells only: elsewhere the value is
        // taken as it stands.
        const bool textValue = type == u"inlineStr"_s || type == u"str"_s || type == u"d"_s;
        if (textValue)
            value = cellTextOf(x, value);
        else if (value.size() > kMaxCellChars)
            x.fail(u"a cell of more than %1 characters"_s.arg(kMaxCellChars));
        if (x.hasError())
            break;

        SheetCell cell;
        if (type == u"s"_s) {
            bool ok = false;
            const qsizetype i = value.trimmed().toLongLong(&ok);
            if (ok && i >= 0 && i < m_sharedStrings.size()) {
                cell.kind = SheetCell::Kind::Text;
                cell.text = m_sharedStrings[i];
            }
        } else if (type == u"inlineStr"_s) {
            cell.kind = SheetCell::Kind::Text;
            cell.text = hasInline ? inlineText : value;
        } else if (type == u"str"_s || type == u"d"_s) {
            cell.kind = SheetCell::Kind::Text;
            cell.text = value;
        } else if (type == u"b"_s) {
            if (hasValue) {
                const bool truth = value.trimmed() != u"0"_s && !value.trimmed().isEmpty();
                cell.kind = SheetCell::Kind::Boolean;
                cell.text = truth ? u"TRUE"_s : u"FALSE"_s;
                cell.number = truth ? 1 : 0;
            }
        } else if (type == u"e"_s) {
            cell.kind = SheetCell::Kind::Error;
            cell.text = value.trimmed();
        } else if (hasValue) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (ok && numberCellText(number).size() > 0) {
                cell.kind = SheetCell::Kind::Number;
                cell.number = number;
                cell.text = numberCellText(number);
            } else {
                // Not a number after all: keep what the file says.
                cell.kind = SheetCell::Kind::Text;
                cell.text = value;
            }
        }
        if (cell.text.isEmpty())
            continue;
        cell.text = cutCellText(cell.text);
        if (!out.put(row, column, std::move(cell))) {
            error = u"%1: more than %2 cells"_s.arg(part).arg(kMaxSheetCells);
            return false;
        }
    }
    if (x.hasError()) {
        error = x.error();
        return false;
    }
    return true;
}

} // namespace corvex
