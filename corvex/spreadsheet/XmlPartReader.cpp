#include "XmlPartReader.h"

#include "ZipArchive.h"

namespace corvex {

using namespace Qt::StringLiterals;

XmlPartReader::XmlPartReader(ZipArchive& zip, const QString& part, qint64 maxBytes)
    : m_zip(zip), m_part(part)
{
    QString why;
    if (!m_zip.openMember(part, maxBytes, &why))
        m_error = why;
}

XmlPartReader::~XmlPartReader()
{
    if (!m_unpacked)
        m_zip.closeMember();
}

void XmlPartReader::fail(const QString& why)
{
    if (m_error.isEmpty())
        m_error = u"%1: %2 at line %3"_s.arg(m_part, why).arg(m_xml.lineNumber());
    if (!m_unpacked)
        m_zip.closeMember();
    m_unpacked = true;
}

bool XmlPartReader::readNext()
{
    if (hasError() || m_done)
        return false;
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++m_depth > kMaxXmlDepth) {
                fail(u"elements nested more than %1 deep"_s.arg(kMaxXmlDepth));
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --m_depth;
        } else if (token == QXmlStreamReader::EndDocument) {
            m_done = true;
            // Whatever follows the document is read too, so a damaged
            // member still fails on its checksum.
            while (!m_unpacked) {
                QString why;
                const auto piece = m_zip.readPiece(&why);
                if (!piece)
                    m_error = why;
                m_unpacked = !piece || piece->isEmpty();
            }
            return false;
        }
        if (token != QXmlStreamReader::Invalid) {
            m_bytesSinceToken = 0;
            return true;
        }
        if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_unpacked) {
            fail(u"XML error: "_s + m_xml.errorString());
            return false;
        }
        QString why;
        const auto piece = m_zip.readPiece(&why);
        if (!piece) {
            m_unpacked = true;
            m_error = why;
            return false;
        }
        if (piece->isEmpty()) {
            m_unpacked = true;
            continue; // the stream reader now tells a cut-off document
        }
        // The stream reader holds a token until it has seen all of it: a
        // token that goes on and on is refused before it fills memory.
        m_bytesSinceToken += piece->size();
        if (m_bytesSinceToken > kMaxXmlTokenBytes) {
            fail(u"text or markup too large (more than %1 bytes)"_s.arg(kMaxXmlTokenBytes));
            return false;
        }
        m_xml.addData(*piece);
    }
}

bool XmlPartReader::isStartElement(QLatin1StringView localName) const
{
    return m_xml.isStartElement() && m_xml.name() == localName;
}

bool XmlPartReader::isEndElement(QLatin1StringView localName) const
{
    return m_xml.isEndElement() && m_xml.name() == localName;
}

QString XmlPartReader::readText(qsizetype maxChars)
{
    QString text;
    const int depth = m_depth;
    while (m_depth >= depth && readNext()) {
        if (m_xml.isCharacters() || m_xml.isEntityReference()) {
            if (text.size() + m_xml.text().size() > maxChars) {
                fail(u"text of more than %1 characters"_s.arg(maxChars));
                return {};
            }
            text += m_xml.text();
        }
    }
    return text;
}

void XmlPartReader::skipElement()
{
    const int depth = m_depth;
    while (m_depth >= depth && readNext()) {
    }
}

} // namespace corvex
