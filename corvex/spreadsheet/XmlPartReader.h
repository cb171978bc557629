#pragma once

#include <QString>
#include <QXmlStreamReader>

namespace corvex {

class ZipArchive;

/// Open elements a part may nest. A worksheet nests seven deep where it holds
/// text (worksheet, sheetData, row, c, is, r, t) and extensions a few more.
inline constexpr int kMaxXmlDepth = 32;
/// The longest single piece of markup or text between two tags, in bytes as
/// stored. The longest text a cell may hold (`kMaxCellChars`) fits with room
/// to spare even when every character is written as an escape.
inline constexpr qint64 kMaxXmlTokenBytes = 1024 * 1024;

/// Reads one XML part of a package token by token while it is unpacked, so
/// the part is never held whole. Whatever the part holds, reading it stays
/// bounded: more than `kMaxXmlDepth` open elements, a token longer than
/// `kMaxXmlTokenBytes`, or more unpacked bytes than the caller allows, and
/// reading stops with an error. Nothing here recurses, however deep the part.
///
/// Elements are read through this class only (not through the stream
/// reader's own `readElementText` or `skipCurrentElement`, which would stop
/// where the unpacked data does).
class XmlPartReader
{
public:
    /// Starts unpacking `part`; an error (see `hasError`) when it cannot be.
    XmlPartReader(ZipArchive& zip, const QString& part, qint64 maxBytes);
    ~XmlPartReader();
    XmlPartReader(const XmlPartReader&) = delete;
    XmlPartReader& operator=(const XmlPartReader&) = delete;

    /// Moves to the next token; false at the end of the part and on error.
    bool readNext();
    /// The current token.
    const QXmlStreamReader& xml() const { return m_xml; }
    bool isStartElement(QLatin1StringView localName) const;
    bool isEndElement(QLatin1StringView localName) const;

    /// On a start element: the text it holds, its children's included, in
    /// order; reading ends on the element's end. More than `maxChars`
    /// characters is an error.
    QString readText(qsizetype maxChars);
    /// On a start element: moves to its end.
    void skipElement();

    bool hasError() const { return !m_error.isEmpty(); }
    /// What went wrong, naming the part and the line.
    const QString& error() const { return m_error; }
    /// Ends reading with an error about what the part says.
    void fail(const QString& why);

private:
    ZipArchive& m_zip;
    QString m_part;
    QXmlStreamReader m_xml;
    QString m_error;
    int m_depth = 0;
    qint64 m_bytesSinceToken = 0;
    bool m_unpacked = false;
    bool m_done = false;
};

} // namespace corvex
