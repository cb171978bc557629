/*
 * Rewrites the end of a PDF file written by Qt so that its embedded fonts carry stable six-letter
 * subset tags and their ToUnicode maps give searchable text. PdfFile reads the trailer and
 * cross-reference table of the bytes at hand and finds where each object's dictionary lies.
 * PolishPdfTail finds each Type0 font together with its CID font, descriptor and ToUnicode stream,
 * gives all three names one tag, passes every single-character mapping through
 * SearchableCodePoint, and records each change as a Splice. PdfFile::Rewritten then applies the
 * splices and moves every table offset and the startxref number to match. Bytes that do not read
 * as one plain revision are returned unchanged.
 */
#include "print/PdfFonts.h"

#include "common/Texts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace qvp {

namespace {

// Radicals and the ideographs whose glyphs the CJK fonts draw them with,
// sorted by radical. Where a font has a simplified and a traditional form
// (⼾ with 户 and 戶) the simplified Chinese one is given.
struct Radical {
    char32_t radical;
    char32_t ideograph;
};
// Must stay sorted by radical, because SearchableCodePoint binary-searches it with
// std::lower_bound; an entry out of order would make lookups miss.
constexpr Radical kRadicals[] = {
    {0x2E82, 0x4E5B},  {0x2E83, 0x4E5A},  {0x2E85, 0x4EBB},  {0x2E87, 0x20628}, {0x2E89, 0x5202},
    {0x2E8B, 0x353E},  {0x2E8D, 0x2D544}, {0x2E8E, 0x5140},  {0x2E8F, 0x5C23},  {0x2E90, 0x5C22},
    {0x2E92, 0x5DF3},  {0x2E93, 0x5E7A},  {0x2E94, 0x5F51},  {0x2E95, 0x5F50},  {0x2E96, 0x5FC4},
    {0x2E98, 0x624C},  {0x2E99, 0x6535},  {0x2E9B, 0x65E1},  {0x2E9E, 0x6B7A},  {0x2E9F, 0x6BCD},
    {0x2EA0, 0x6C11},  {0x2EA1, 0x6C35},  {0x2EA3, 0x706C},  {0x2EA4, 0x722B},  {0x2EA6, 0x4E2C},
    {0x2EA8, 0x72AD},  {0x2EA9, 0x248E9}, {0x2EAB, 0x7F52},  {0x2EAD, 0x793B},  {0x2EAE, 0x25AD7},
    {0x2EAF, 0x7CF9},  {0x2EB0, 0x7E9F},  {0x2EB1, 0x7F53},  {0x2EB2, 0x7F52},  {0x2EB3, 0x34C1},
    {0x2EB9, 0x8002},  {0x2EBA, 0x8080},  {0x2EBD, 0x26951}, {0x2EBE, 0x8279},  {0x2EC1, 0x864E},
    {0x2EC2, 0x8864},  {0x2EC3, 0x8980},  {0x2EC5, 0x89C1},  {0x2EC6, 0x89D2},  {0x2EC7, 0x278B2},
    {0x2EC8, 0x8BA0},  {0x2EC9, 0x8D1D},  {0x2ECA, 0x27FB7}, {0x2ECB, 0x8F66},  {0x2ECC, 0x8FB6},
    {0x2ED0, 0x9485},  {0x2ED1, 0x9577},  {0x2ED2, 0x9578},  {0x2ED3, 0x957F},  {0x2ED4, 0x95E8},
    {0x2ED5, 0x28E0F}, {0x2ED6, 0x961D},  {0x2ED8, 0x9752},  {0x2ED9, 0x97E6},  {0x2EDA, 0x9875},
    {0x2EDB, 0x98CE},  {0x2EDC, 0x98DE},  {0x2EDD, 0x98DF},  {0x2EDE, 0x2967F}, {0x2EDF, 0x98E0},
    {0x2EE0, 0x9963},  {0x2EE1, 0x29810}, {0x2EE2, 0x9A6C},  {0x2EE3, 0x9AA8},  {0x2EE4, 0x9B3C},
    {0x2EE5, 0x9C7C},  {0x2EE6, 0x9E1F},  {0x2EE7, 0x5364},  {0x2EE8, 0x9EA6},  {0x2EE9, 0x9EC4},
    {0x2EEA, 0x9EFE},  {0x2EEB, 0x6589},  {0x2EEC, 0x9F50},  {0x2EEE, 0x9F7F},  {0x2EEF, 0x7ADC},
    {0x2EF0, 0x9F99},  {0x2EF1, 0x9F9C},  {0x2EF2, 0x4E80},  {0x2EF3, 0x9F9F},  {0x2F00, 0x4E00},
    {0x2F01, 0x4E28},  {0x2F02, 0x4E36},  {0x2F03, 0x4E3F},  {0x2F04, 0x4E59},  {0x2F05, 0x4E85},
    {0x2F06, 0x4E8C},  {0x2F07, 0x4EA0},  {0x2F08, 0x4EBA},  {0x2F09, 0x513F},  {0x2F0A, 0x5165},
    {0x2F0B, 0x516B},  {0x2F0C, 0x5182},  {0x2F0D, 0x5196},  {0x2F0E, 0x51AB},  {0x2F0F, 0x51E0},
    {0x2F10, 0x51F5},  {0x2F11, 0x5200},  {0x2F12, 0x529B},  {0x2F13, 0x52F9},  {0x2F14, 0x5315},
    {0x2F15, 0x531A},  {0x2F16, 0x5338},  {0x2F17, 0x5341},  {0x2F18, 0x535C},  {0x2F19, 0x5369},
    {0x2F1A, 0x5382},  {0x2F1B, 0x53B6},  {0x2F1C, 0x53C8},  {0x2F1D, 0x53E3},  {0x2F1E, 0x56D7},
    {0x2F1F, 0x571F},  {0x2F20, 0x58EB},  {0x2F21, 0x5902},  {0x2F22, 0x590A},  {0x2F23, 0x5915},
    {0x2F24, 0x5927},  {0x2F25, 0x5973},  {0x2F26, 0x5B50},  {0x2F27, 0x5B80},  {0x2F28, 0x5BF8},
    {0x2F29, 0x5C0F},  {0x2F2A, 0x5C22},  {0x2F2B, 0x5C38},  {0x2F2C, 0x5C6E},  {0x2F2D, 0x5C71},
    {0x2F2E, 0x5DDB},  {0x2F2F, 0x5DE5},  {0x2F30, 0x5DF1},  {0x2F31, 0x5DFE},  {0x2F32, 0x5E72},
    {0x2F33, 0x5E7A},  {0x2F34, 0x5E7F},  {0x2F35, 0x5EF4},  {0x2F36, 0x5EFE},  {0x2F37, 0x5F0B},
    {0x2F38, 0x5F13},  {0x2F3A, 0x5F61},  {0x2F3B, 0x5F73},  {0x2F3C, 0x5FC3},  {0x2F3D, 0x6208},
    {0x2F3E, 0x6237},  {0x2F3F, 0x624B},  {0x2F40, 0x652F},  {0x2F41, 0x6534},  {0x2F42, 0x6587},
    {0x2F43, 0x6597},  {0x2F44, 0x65A4},  {0x2F45, 0x65B9},  {0x2F46, 0x65E0},  {0x2F47, 0x65E5},
    {0x2F48, 0x66F0},  {0x2F49, 0x6708},  {0x2F4A, 0x6728},  {0x2F4B, 0x6B20},  {0x2F4C, 0x6B62},
    {0x2F4D, 0x6B79},  {0x2F4E, 0x6BB3},  {0x2F4F, 0x6BCB},  {0x2F50, 0x6BD4},  {0x2F51, 0x6BDB},
    {0x2F52, 0x6C0F},  {0x2F53, 0x6C14},  {0x2F54, 0x6C34},  {0x2F55, 0x706B},  {0x2F56, 0x722A},
    {0x2F57, 0x7236},  {0x2F58, 0x723B},  {0x2F59, 0x723F},  {0x2F5A, 0x7247},  {0x2F5B, 0x7259},
    {0x2F5C, 0x725B},  {0x2F5D, 0x72AC},  {0x2F5E, 0x7384},  {0x2F5F, 0x7389},  {0x2F60, 0x74DC},
    {0x2F61, 0x74E6},  {0x2F62, 0x7518},  {0x2F63, 0x751F},  {0x2F64, 0x7528},  {0x2F65, 0x7530},
    {0x2F66, 0x758B},  {0x2F67, 0x7592},  {0x2F68, 0x7676},  {0x2F69, 0x767D},  {0x2F6A, 0x76AE},
    {0x2F6B, 0x76BF},  {0x2F6C, 0x76EE},  {0x2F6D, 0x77DB},  {0x2F6E, 0x77E2},  {0x2F6F, 0x77F3},
    {0x2F70, 0x793A},  {0x2F71, 0x79B8},  {0x2F72, 0x79BE},  {0x2F73, 0x7A74},  {0x2F74, 0x7ACB},
    {0x2F75, 0x7AF9},  {0x2F76, 0x7C73},  {0x2F77, 0x7CF8},  {0x2F78, 0x7F36},  {0x2F79, 0x7F51},
    {0x2F7A, 0x7F8A},  {0x2F7B, 0x7FBD},  {0x2F7C, 0x8001},  {0x2F7D, 0x800C},  {0x2F7E, 0x8012},
    {0x2F7F, 0x8033},  {0x2F80, 0x807F},  {0x2F81, 0x8089},  {0x2F82, 0x81E3},  {0x2F83, 0x81EA},
    {0x2F84, 0x81F3},  {0x2F85, 0x81FC},  {0x2F86, 0x820C},  {0x2F87, 0x821B},  {0x2F88, 0x821F},
    {0x2F89, 0x826E},  {0x2F8A, 0x8272},  {0x2F8B, 0x8278},  {0x2F8C, 0x864D},  {0x2F8D, 0x866B},
    {0x2F8E, 0x8840},  {0x2F8F, 0x884C},  {0x2F90, 0x8863},  {0x2F91, 0x897E},  {0x2F92, 0x898B},
    {0x2F94, 0x8A00},  {0x2F95, 0x8C37},  {0x2F96, 0x8C46},  {0x2F97, 0x8C55},  {0x2F98, 0x8C78},
    {0x2F99, 0x8C9D},  {0x2F9A, 0x8D64},  {0x2F9B, 0x8D70},  {0x2F9C, 0x8DB3},  {0x2F9D, 0x8EAB},
    {0x2F9E, 0x8ECA},  {0x2F9F, 0x8F9B},  {0x2FA0, 0x8FB0},  {0x2FA1, 0x8FB5},  {0x2FA2, 0x9091},
    {0x2FA3, 0x9149},  {0x2FA4, 0x91C6},  {0x2FA5, 0x91CC},  {0x2FA6, 0x91D1},  {0x2FA7, 0x9577},
    {0x2FA8, 0x9580},  {0x2FA9, 0x961C},  {0x2FAA, 0x96B6},  {0x2FAB, 0x96B9},  {0x2FAC, 0x96E8},
    {0x2FAD, 0x9751},  {0x2FAE, 0x975E},  {0x2FAF, 0x9762},  {0x2FB0, 0x9769},  {0x2FB1, 0x97CB},
    {0x2FB2, 0x97ED},  {0x2FB3, 0x97F3},  {0x2FB4, 0x9801},  {0x2FB5, 0x98A8},  {0x2FB6, 0x98DB},
    {0x2FB7, 0x98DF},  {0x2FB8, 0x9996},  {0x2FB9, 0x9999},  {0x2FBA, 0x99AC},  {0x2FBC, 0x9AD8},
    {0x2FBD, 0x9ADF},  {0x2FBE, 0x9B25},  {0x2FBF, 0x9B2F},  {0x2FC0, 0x9B32},  {0x2FC1, 0x9B3C},
    {0x2FC2, 0x9B5A},  {0x2FC3, 0x9CE5},  {0x2FC4, 0x9E75},  {0x2FC5, 0x9E7F},  {0x2FC6, 0x9EA5},
    {0x2FC7, 0x9EBB},  {0x2FC8, 0x9EC3},  {0x2FC9, 0x9ECD},  {0x2FCA, 0x9ED1},  {0x2FCB, 0x9EF9},
    {0x2FCC, 0x9EFD},  {0x2FCD, 0x9F0E},  {0x2FCE, 0x9F13},  {0x2FCF, 0x9F20},  {0x2FD0, 0x9F3B},
    {0x2FD1, 0x9F4A},  {0x2FD2, 0x9F52},  {0x2FD3, 0x9F8D},  {0x2FD5, 0x9FA0},
};

// A word of the PDF syntax ends at white space or a delimiter.
bool IsDelimiterOrSpace(char c)
{
    // NUL is tested separately, because the view built from the literal stops before the
    // terminator.
    return QByteArrayView(" \t\r\n\f/[]<>(){}%").contains(c) || c == '\0';
}

// Up to `n` bytes of `text` from `pos`, fewer at its end.
QByteArrayView Slice(QByteArrayView text, qsizetype pos, qsizetype n = -1)
{
    // A start outside the text gives an empty view, and a negative or too large n takes the rest:
    // position 8 of a 10-byte text with n 5 gives 2 bytes.
    if (pos < 0 || pos > text.size())
        return {};
    const qsizetype left = text.size() - pos;
    return text.sliced(pos, n < 0 || n > left ? left : n);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

// The unsigned number at `pos` (after white space); its end in `end`.
std::optional<qint64> NumberAt(const QByteArray& text, qsizetype pos, qsizetype* end = nullptr)
{
    while (pos < text.size() && IsSpace(text.at(pos)))
        ++pos;
    qsizetype stop = pos;
    // At most 12 digits are taken, which keeps toLongLong inside qint64; a thirteenth digit then
    // leaves the run ending on a digit, and the number is refused.
    while (stop < text.size() && stop - pos < 12 && text.at(stop) >= '0' && text.at(stop) <= '9')
        ++stop;
    // Fails when there are no digits or when the digits run straight into a letter, as in "12a";
    // the end of the text also ends a number.
    if (stop == pos || (stop < text.size() && !IsDelimiterOrSpace(text.at(stop))))
        return std::nullopt;
    if (end)
        *end = stop;
    return text.mid(pos, stop - pos).toLongLong();
}

// One object in use, as the cross-reference table gives it. Positions are
// in the bytes at hand; an object before them (in the part of the file that
// was written already) has only its offset.
struct ObjectEntry {
    qint64 offset = 0;       // in the whole file
    qsizetype entryPos = 0;  // where its line of the table starts
    bool known = false;      // its text is at hand
    qsizetype bodyStart = 0; // just after "N G obj"
    qsizetype headEnd = 0;   // where "stream" or "endobj" starts
};

// A change of the file: the bytes [start, end) become `text`.
struct Splice {
    qsizetype start;
    qsizetype end;
    QByteArray text;
};

// The end of a PDF file as Qt writes it: `pdf` holds its bytes from `base`
// on (the whole file with base 0), with the cross-reference table and the
// trailer. Objects before `base` can be referred to but not read or changed.
class PdfFile
{
public:
    // Keeps a reference to the bytes, so the array must outlive the PdfFile; `base` is the file
    // offset of the array's first byte, and every table offset is compared against it.
    explicit PdfFile(const QByteArray& pdf, qint64 base = 0) : m_pdf(pdf), m_base(base) {}

    // Reads the trailer and the cross-reference table; false for any file
    // that is not a single, plain revision as Qt writes it.
    bool Read();

    const std::map<int, ObjectEntry>& Objects() const { return m_objects; }
    // The dictionary of an object (its text before "stream" or "endobj").
    QByteArray Head(int number) const;
    const ObjectEntry* Find(int number) const;
    // The data of a stream object with a direct length and no filter.
    std::optional<QByteArray> PlainStream(int number, qsizetype* streamEnd) const;
    const QByteArray& Bytes() const { return m_pdf; }

    // The bytes with the splices made and every offset moved to match.
    QByteArray Rewritten(std::vector<Splice> splices) const;

private:
    const QByteArray& m_pdf;
    qint64 m_base = 0;
    qsizetype m_xrefPos = 0;
    qsizetype m_startxrefNumber = 0; // where the number after "startxref" starts
    qsizetype m_startxrefNumberEnd = 0;
    std::map<int, ObjectEntry> m_objects;
};

bool PdfFile::Read()
{
    // Only a whole file (base 0) can be checked for the header; a tail starts in the middle of the
    // file.
    if (m_base == 0 && !m_pdf.startsWith("%PDF-1."))
        return false;
    // lastIndexOf takes the keyword nearest the end, which is the one that leads to the table read
    // here.
    const qsizetype startxref = m_pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return false;
    qsizetype numberEnd = 0;
    const std::optional<qint64> xref = NumberAt(m_pdf, startxref + 9, &numberEnd);
    // The table must lie inside the bytes at hand and before the startxref keyword: with base 5000
    // and the keyword at position 800 of the tail, only offsets 5000 to 5799 are accepted.
    if (!xref || *xref < m_base || *xref <= 0 || *xref >= m_base + startxref)
        return false;
    if (!m_pdf.mid(numberEnd).trimmed().startsWith("%%EOF"))
        return false;
    // 9 is the length of "startxref"; the exact span of the number after it is kept so that
    // Rewritten can replace it.
    m_startxrefNumber = startxref + 9;
    while (IsSpace(m_pdf.at(m_startxrefNumber)))
        ++m_startxrefNumber;
    m_startxrefNumberEnd = numberEnd;
    m_xrefPos = static_cast<qsizetype>(*xref - m_base);
    if (Slice(m_pdf, m_xrefPos, 4) != "xref")
        return false;
    const qsizetype trailer = m_pdf.indexOf("trailer", m_xrefPos);
    if (trailer < 0 || trailer > startxref)
        return false;
    // Only a single revision without encryption or cross-reference streams.
    const QByteArray trailerText = m_pdf.mid(trailer, startxref - trailer);
    for (const char* key : {"/Prev", "/Encrypt", "/XRefStm"})
        if (trailerText.contains(key))
            return false;
    // No second table between this one and the end.
    if (m_pdf.indexOf("xref", m_xrefPos + 4) != startxref + 5)
        return false;

    // Each subsection is a line "first count" followed by count entries of 20 bytes each, repeated
    // until the trailer keyword.
    qsizetype pos = m_xrefPos + 4;
    while (true) {
        while (pos < trailer && IsSpace(m_pdf.at(pos)))
            ++pos;
        if (pos == trailer)
            break;
        qsizetype end = 0;
        const std::optional<qint64> first = NumberAt(m_pdf, pos, &end);
        if (!first)
            return false;
        const std::optional<qint64> count = NumberAt(m_pdf, end, &end);
        // The caps keep object numbers within int and bound how far the loop runs.
        if (!count || *first > 10'000'000 || *count > 10'000'000)
            return false;
        pos = end;
        while (pos < trailer && (m_pdf.at(pos) == ' ' || m_pdf.at(pos) == '\r'))
            ++pos;
        if (pos >= trailer || m_pdf.at(pos) != '\n')
            return false;
        ++pos;
        // pos steps over whole 20-byte entries, so a line end of one byte shifts every later
        // entry, and the checks on bytes 10, 16, 18 and 19 then fail.
        for (qint64 i = 0; i < *count; ++i, pos += 20) {
            // "oooooooooo ggggg n" and a two-byte end of line.
            if (pos + 20 > trailer)
                return false;
            const QByteArray line = m_pdf.mid(pos, 20);
            if (line.at(10) != ' ' || line.at(16) != ' ' || !IsSpace(line.at(18)) ||
                !IsSpace(line.at(19)))
                return false;
            bool offsetOk = false;
            bool generationOk = false;
            const qint64 offset = line.left(10).toLongLong(&offsetOk);
            const int generation = line.mid(11, 5).toInt(&generationOk);
            if (!offsetOk || !generationOk)
                return false;
            // A free entry is still checked for its shape and its numbers first, so a malformed
            // free line fails the whole read.
            if (line.at(17) == 'f')
                continue;
            // An object in use must lie in the file before its table.
            if (line.at(17) != 'n' || offset <= 0 || offset >= m_base + m_xrefPos)
                return false;
            const int number = static_cast<int>(*first + i);
            // An object number listed twice makes the table ambiguous, and the read fails.
            if (m_objects.count(number) > 0)
                return false;
            ObjectEntry entry;
            entry.offset = offset;
            entry.entryPos = pos;
            // An object before base keeps only its offset; Find treats it as absent, so it can be
            // neither read nor changed.
            if (offset >= m_base) {
                // The table must point at the object's own "N G obj".
                const QByteArray opening =
                    QByteArray::number(number) + ' ' + QByteArray::number(generation) + " obj";
                const auto at = static_cast<qsizetype>(offset - m_base);
                if (Slice(m_pdf, at, opening.size()) != opening)
                    return false;
                entry.known = true;
                entry.bodyStart = at + opening.size();
                // A stream's head ends at "stream": its data is not searched.
                const qsizetype stream = m_pdf.indexOf("stream", entry.bodyStart);
                const qsizetype endobj =
                    stream >= 0
                        ? QByteArrayView(m_pdf).first(stream).indexOf("endobj", entry.bodyStart)
                        : m_pdf.indexOf("endobj", entry.bodyStart);
                if (endobj < 0 && stream < 0)
                    return false;
                // The head ends at the first "endobj" before the next "stream", otherwise at
                // "stream" itself. Limiting the endobj search to the bytes before "stream" keeps
                // binary stream data out of it.
                entry.headEnd = endobj >= 0 ? endobj : stream;
            }
            m_objects.emplace(number, entry);
        }
    }
    return !m_objects.empty();
}

const ObjectEntry* PdfFile::Find(int number) const
{
    const auto it = m_objects.find(number);
    // Objects lying before the bytes at hand count as not found.
    return it == m_objects.end() || !it->second.known ? nullptr : &it->second;
}

QByteArray PdfFile::Head(int number) const
{
    const ObjectEntry* entry = Find(number);
    return entry ? m_pdf.mid(entry->bodyStart, entry->headEnd - entry->bodyStart) : QByteArray();
}

std::optional<QByteArray> PdfFile::PlainStream(int number, qsizetype* streamEnd) const
{
    const ObjectEntry* entry = Find(number);
    if (!entry || Slice(m_pdf, entry->headEnd, 6) != "stream")
        return std::nullopt;
    const QByteArray head = Head(number);
    static const QRegularExpression length(QStringLiteral("/Length\\s+(\\d{1,9})\\s*(\\d+\\s+R)?"));
    const QRegularExpressionMatch m = length.match(QString::fromLatin1(head));
    // Only unfiltered data with a literal length can be read and written back as text: a length
    // given by reference, or any /Filter or /DecodeParms, gives nullopt.
    if (!m.hasMatch() || m.hasCaptured(2) || head.contains("/Filter") ||
        head.contains("/DecodeParms"))
        return std::nullopt;
    // "stream" must be followed by CRLF or LF; a bare CR or anything else is refused.
    qsizetype data = entry->headEnd + 6;
    if (data < m_pdf.size() && m_pdf.at(data) == '\r')
        ++data;
    if (data >= m_pdf.size() || m_pdf.at(data) != '\n')
        return std::nullopt;
    ++data;
    const qsizetype size = m.captured(1).toLongLong();
    // Line ends between the data and "endstream" are skipped, and everything must end before the
    // table. streamEnd then lies just past "endstream", which is where a splice of the whole
    // object body ends.
    qsizetype after = data + size;
    while (after < m_pdf.size() && (m_pdf.at(after) == '\r' || m_pdf.at(after) == '\n'))
        ++after;
    if (after > m_xrefPos || Slice(m_pdf, after, 9) != "endstream")
        return std::nullopt;
    *streamEnd = after + 9;
    return m_pdf.mid(data, size);
}

QByteArray PdfFile::Rewritten(std::vector<Splice> splices) const
{
    // Splices are applied in start order, each copying from the original bytes, so they must not
    // overlap.
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.start < b.start; });
    // How far a position of the old file moves: by the splices before it.
    const std::vector<Splice> changes = splices;
    // The shift of an old position by all content splices that start before it: a splice replacing
    // 30 bytes with 42 before position 1000 maps that position to 1012.
    auto moved = [&changes](qsizetype pos) {
        qint64 at = pos;
        for (const Splice& s : changes) {
            if (s.start >= pos)
                break;
            at += s.text.size() - (s.end - s.start);
        }
        return at;
    };
    // The table's lines keep their width: only the offsets change. Nothing
    // before the bytes at hand moves.
    for (const auto& [number, entry] : m_objects)
        if (entry.known)
            splices.push_back(
                {entry.entryPos, entry.entryPos + 10,
                 QByteArray::number(m_base + moved(static_cast<qsizetype>(entry.offset - m_base)))
                     .rightJustified(10, '0')});
    // The startxref number may change its digit count, but nothing after it holds an offset.
    splices.push_back(
        {m_startxrefNumber, m_startxrefNumberEnd, QByteArray::number(m_base + moved(m_xrefPos))});
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.start < b.start; });
    QByteArray out;
    out.reserve(m_pdf.size() + 4096);
    qsizetype pos = 0;
    // Copies each unchanged run up to the next splice, then the splice's text, and continues after
    // the replaced bytes.
    for (const Splice& s : splices) {
        out.append(Slice(m_pdf, pos, s.start - pos));
        out.append(s.text);
        pos = s.end;
    }
    out.append(Slice(m_pdf, pos));
    return out;
}

// A ToUnicode map: the source codes (two bytes) and the text each stands for.
using CodeMap = std::map<quint32, QString>;

// Four hex digits per UTF-16 unit: "00410042" gives "AB". An empty string, or a length that is not
// a multiple of four, sets ok to false.
QString Utf16FromHex(QByteArrayView hex, bool* ok)
{
    *ok = hex.size() % 4 == 0 && !hex.isEmpty();
    QString text;
    for (qsizetype i = 0; *ok && i < hex.size(); i += 4) {
        const uint unit = Slice(hex, i, 4).toByteArray().toUInt(ok, 16);
        text.append(QChar(static_cast<char16_t>(unit)));
    }
    return text;
}

// Each unit is written as four uppercase digits: é gives "00E9".
QByteArray HexFromUtf16(const QString& text)
{
    QByteArray hex;
    for (const QChar c : text)
        hex.append(QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0'));
    return hex;
}

// The body of a CMap split into the part before its mappings, the mappings
// and the part after them; nothing when it holds anything else in between.
struct ParsedCMap {
    QByteArray before;
    CodeMap codes;
    QByteArray after;
};

// Splits the CMap into tokens, then reads the consecutive bfchar and bfrange blocks into one map
// from code to text. `before` ends at the first block's count and `after` starts just past the
// last block's end word, so WriteCMap can replace everything in between.
std::optional<ParsedCMap> ParseCMap(const QByteArray& cmap)
{
    // Tokens: <hex>, [, ], and words; comments and strings are not expected.
    struct Token {
        qsizetype start;
        QByteArray text;
    };
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < cmap.size();) {
        const char c = cmap.at(i);
        if (IsSpace(c)) {
            ++i;
        } else if (c == '<' && i + 1 < cmap.size() && cmap.at(i + 1) != '<') {
            const qsizetype close = cmap.indexOf('>', i);
            if (close < 0)
                return std::nullopt;
            tokens.push_back({i, cmap.mid(i, close + 1 - i)});
            i = close + 1;
        } else if (c == '[' || c == ']') {
            tokens.push_back({i, QByteArray(1, c)});
            ++i;
        } else {
            qsizetype end = i + 1;
            while (end < cmap.size() && !IsSpace(cmap.at(end)))
                ++end;
            tokens.push_back({i, cmap.mid(i, end - i)});
            i = end;
        }
    }
    auto isHex = [](const QByteArray& t) { return t.startsWith('<') && t.endsWith('>'); };
    auto code = [&](const QByteArray& t, bool* ok) -> quint32 {
        *ok = isHex(t) && t.size() == 6;
        return *ok ? t.mid(1, 4).toUInt(ok, 16) : 0;
    };
    auto text = [&](const QByteArray& t, bool* ok) {
        *ok = isHex(t);
        return *ok ? Utf16FromHex(Slice(t, 1, t.size() - 2), ok) : QString();
    };

    ParsedCMap parsed;
    qsizetype first = -1;
    qsizetype last = -1;
    // The blocks follow one another with only their counts between them;
    // the mappings are over at the first other word.
    bool over = false;
    std::size_t blockEnd = 0; // the token after the last block
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const QByteArray& word = tokens[i].text;
        const bool chars = word == "beginbfchar";
        if (!chars && word != "beginbfrange") {
            // A number directly followed by a beginbf word is the next block's count, not the end
            // of the mappings.
            const bool count = i + 1 < tokens.size() && NumberAt(word, 0) &&
                               tokens[i + 1].text.startsWith("beginbf");
            // Once a block has been read, any other word after the last block ends the mappings; a
            // block found after that fails the parse, because it would sit inside `after`.
            if (first >= 0 && i >= blockEnd && !count)
                over = true;
            continue;
        }
        // The count before the block word.
        if (over || i == 0 || !NumberAt(tokens[i - 1].text, 0))
            return std::nullopt;
        if (first < 0)
            first = tokens[i - 1].start;
        ++i;
        const QByteArray end = chars ? "endbfchar" : "endbfrange";
        while (i < tokens.size() && tokens[i].text != end) {
            bool ok = false;
            const quint32 low = code(tokens[i].text, &ok);
            // There must be room for a whole mapping: a bfchar pair takes two tokens and a bfrange
            // three.
            if (!ok || i + 2 >= tokens.size())
                return std::nullopt;
            if (chars) {
                parsed.codes[low] = text(tokens[i + 1].text, &ok);
                if (!ok)
                    return std::nullopt;
                i += 2;
                continue;
            }
            const quint32 high = code(tokens[i + 1].text, &ok);
            if (!ok || high < low)
                return std::nullopt;
            // The array form gives one text per code: <0003> <0005> [<0041> <0042> <0043>] maps
            // three codes.
            if (tokens[i + 2].text == "[") {
                i += 3;
                for (quint32 c = low; c <= high; ++c, ++i) {
                    if (i >= tokens.size())
                        return std::nullopt;
                    parsed.codes[c] = text(tokens[i].text, &ok);
                    if (!ok)
                        return std::nullopt;
                }
                if (i >= tokens.size() || tokens[i].text != "]")
                    return std::nullopt;
                ++i;
            } else {
                // One text for the first code, its last unit counting up.
                QString start = text(tokens[i + 2].text, &ok);
                if (!ok)
                    return std::nullopt;
                // <0010> <0012> <0041> gives 0010 as A, 0011 as B and 0012 as C.
                for (quint32 c = low; c <= high; ++c) {
                    parsed.codes[c] = start;
                    start.back() = QChar(static_cast<char16_t>(start.back().unicode() + 1));
                }
                i += 3;
            }
        }
        if (i >= tokens.size())
            return std::nullopt;
        last = tokens[i].start + tokens[i].text.size();
        blockEnd = i + 1;
    }
    // A CMap with no blocks is not rewritten.
    if (first < 0)
        return std::nullopt;
    parsed.before = cmap.left(first);
    parsed.after = cmap.mid(last);
    return parsed;
}

// The text a mapping should give: one code point corrected, anything
// longer as it is.
QString SearchableText(const QString& text)
{
    // Texts of two or more code points pass through unchanged.
    const QList<uint> ucs4 = text.toUcs4();
    if (ucs4.size() != 1)
        return text;
    const char32_t c = SearchableCodePoint(ucs4.front());
    return c == ucs4.front() ? text : QString::fromUcs4(&c, 1);
}

// Every mapping is written as a bfchar, ranges included, in code order taken from the std::map;
// 250 mappings give blocks of 100, 100 and 50. No line end follows the last endbfchar, so `after`
// joins it as it did before.
QByteArray WriteCMap(const ParsedCMap& cmap)
{
    QByteArray out = cmap.before;
    std::vector<std::pair<quint32, QString>> entries(cmap.codes.begin(), cmap.codes.end());
    // At most 100 mappings a block.
    for (std::size_t i = 0; i < entries.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, entries.size() - i);
        out += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k)
            out += '<' + QByteArray::number(entries[k].first, 16).toUpper().rightJustified(4, '0') +
                   "> <" + HexFromUtf16(entries[k].second) + ">\n";
        out += "endbfchar";
        if (i + n < entries.size())
            out += '\n';
    }
    out += cmap.after;
    return out;
}

// A reference "N G R" after `key` in a dictionary.
std::optional<int> Reference(const QByteArray& head, const char* key)
{
    // The optional [ lets an array value such as /DescendantFonts [12 0 R] match; only the first
    // reference's object number is taken.
    const QRegularExpression pattern(QString::fromLatin1(key) +
                                     QStringLiteral("\\s*\\[?\\s*(\\d{1,9})\\s+\\d+\\s+R"));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(head));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// The name after `key` in an object's dictionary, and where it lies in the file.
struct NameAt {
    QByteArray name;
    qsizetype start = 0;
    qsizetype end = 0;
};

std::optional<NameAt> NameOf(const PdfFile& file, int number, const char* key)
{
    const ObjectEntry* entry = file.Find(number);
    if (!entry)
        return std::nullopt;
    const QByteArray head = file.Head(number);
    const QByteArray keyText = QByteArray(key);
    qsizetype at = head.indexOf(keyText);
    // A key found twice in the head is refused, so that the name spliced cannot be the wrong one.
    if (at < 0 || head.indexOf(keyText, at + 1) >= 0)
        return std::nullopt;
    at += keyText.size();
    // White space must follow the key, so a longer key that starts the same way does not match,
    // and neither does a name written right against the key.
    if (at >= head.size() || !IsSpace(head.at(at)))
        return std::nullopt;
    while (at < head.size() && IsSpace(head.at(at)))
        ++at;
    if (at >= head.size() || head.at(at) != '/')
        return std::nullopt;
    qsizetype end = at + 1;
    while (end < head.size() && !IsDelimiterOrSpace(head.at(end)))
        ++end;
    if (end == at + 1)
        return std::nullopt;
    NameAt name;
    name.name = head.mid(at + 1, end - at - 1);
    // start and end are file positions of the name without its slash, ready to be used as a
    // splice.
    name.start = entry->bodyStart + at + 1;
    name.end = entry->bodyStart + end;
    return name;
}

bool IsSubsetTag(QByteArrayView tag)
{
    return tag.size() == 6 &&
           std::all_of(tag.begin(), tag.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The name without a subset tag.
QByteArray Untagged(const QByteArray& name)
{
    // "AAAAAA+Foo" gives "Foo"; a name of only seven bytes keeps its prefix.
    return name.size() > 7 && name.at(6) == '+' && IsSubsetTag(Slice(name, 0, 6)) ? name.mid(7)
                                                                                  : name;
}

// A tag made from what the subset holds, so the same input gives the same file.
QByteArray MadeTag(const QByteArray& seed, const std::set<QByteArray>& taken)
{
    // Hashes the seed plus the round number and turns each of the first six hash bytes into a
    // letter modulo 26. A tag that is already taken moves on to the next round, so the result is
    // the same for the same seed and taken set.
    for (int round = 0;; ++round) {
        const QByteArray hash =
            QCryptographicHash::hash(seed + QByteArray::number(round), QCryptographicHash::Sha256);
        QByteArray tag;
        for (int i = 0; i < 6; ++i)
            tag.append(char('A' + static_cast<unsigned char>(hash.at(i)) % 26));
        if (taken.count(tag) == 0)
            return tag;
    }
}

} // namespace

char32_t SearchableCodePoint(char32_t c)
{
    const auto* found =
        std::lower_bound(std::begin(kRadicals), std::end(kRadicals), c,
                         [](const Radical& r, char32_t value) { return r.radical < value; });
    // The table is consulted first, then the dash rule, then normalisation.
    if (found != std::end(kRadicals) && found->radical == c)
        return found->ideograph;
    if (c == 0x2012) // the figure dash's glyph, drawn for an en dash
        return 0x2013;
    // The other Kangxi radicals as their compatibility equivalents, any other
    // character as its canonical one (〈 for U+2329).
    const bool radical = c >= 0x2E80 && c <= 0x2FDF;
    const QString one = QString::fromUcs4(&c, 1);
    const QList<uint> equivalent =
        one.normalized(radical ? QString::NormalizationForm_KC : QString::NormalizationForm_C)
            .toUcs4();
    // A character that normalises to more than one code point keeps its own value.
    return equivalent.size() == 1 ? equivalent.front() : c;
}

QByteArray PolishPdfFonts(const QByteArray& pdf)
{
    return PolishPdfTail(pdf, 0);
}

// Returns `pdf` itself when it cannot be read or nothing needs to change, so callers can compare
// the result with the input to learn whether anything was done.
QByteArray PolishPdfTail(const QByteArray& pdf, qint64 base)
{
    PdfFile file(pdf, base);
    if (!file.Read())
        return pdf;

    struct Font {
        NameAt type0;
        NameAt cidFont;
        NameAt descriptor;
        int toUnicode = 0;
    };
    std::vector<Font> fonts;
    std::set<int> used; // objects one font claims already
    for (const auto& [number, entry] : file.Objects()) {
        const QByteArray head = file.Head(number);
        if (!head.contains("/Type /Font") || !head.contains("/Subtype /Type0"))
            continue;
        const std::optional<NameAt> type0 = NameOf(file, number, "/BaseFont");
        const std::optional<int> descendant = Reference(head, "/DescendantFonts");
        const std::optional<int> toUnicode = Reference(head, "/ToUnicode");
        // Only Type0 fonts with a /BaseFont name, a descendant font and a ToUnicode map are
        // polished.
        if (!type0 || !descendant || !toUnicode)
            continue;
        const QByteArray cidHead = file.Head(*descendant);
        const std::optional<NameAt> cidFont = NameOf(file, *descendant, "/BaseFont");
        const std::optional<int> descriptorNumber = Reference(cidHead, "/FontDescriptor");
        if (!cidHead.contains("/Subtype /CIDFontType") || !cidFont || !descriptorNumber)
            continue;
        const std::optional<NameAt> descriptor = NameOf(file, *descriptorNumber, "/FontName");
        // The three names must agree once their tags are stripped, so that one tag can be set on
        // all three.
        if (!descriptor || Untagged(type0->name) != Untagged(cidFont->name) ||
            Untagged(cidFont->name) != Untagged(descriptor->name))
            continue;
        const std::set<int> objects{number, *descendant, *descriptorNumber, *toUnicode};
        // Four distinct objects, none claimed by an earlier font: two fonts sharing a descriptor
        // or map would produce splices over the same bytes.
        if (objects.size() != 4 ||
            std::any_of(objects.begin(), objects.end(), [&](int n) { return used.count(n) > 0; }))
            continue;
        used.insert(objects.begin(), objects.end());
        fonts.push_back({*type0, *cidFont, *descriptor, *toUnicode});
    }

    std::vector<Splice> splices;
    std::set<QByteArray> tags;
    // Tags the descriptors already carry stay when they are distinct.
    std::vector<QByteArray> fontTags(fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const QByteArray& name = fonts[i].descriptor.name;
        const QByteArray tag = name.left(6);
        // A tag carried by a descriptor is kept only by the first font that carries it; a later
        // font with the same tag gets a new one.
        if (Untagged(name) != name && tags.insert(tag).second)
            fontTags[i] = tag;
    }
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        Font& font = fonts[i];
        qsizetype streamEnd = 0;
        const std::optional<QByteArray> cmap = file.PlainStream(font.toUnicode, &streamEnd);
        if (fontTags[i].isEmpty()) {
            // The seed is the untagged name, the map's bytes and the map's object number, so the
            // same input gives the same tag, and two fonts of one name differ by their maps.
            fontTags[i] = MadeTag(Untagged(font.descriptor.name) + cmap.value_or(QByteArray()) +
                                      QByteArray::number(font.toUnicode),
                                  tags);
            tags.insert(fontTags[i]);
        }
        const QByteArray tagged = fontTags[i] + '+' + Untagged(font.descriptor.name);
        // Names that already equal the tagged form get no splice.
        for (const NameAt* name : {&font.type0, &font.cidFont, &font.descriptor})
            if (name->name != tagged)
                splices.push_back({name->start, name->end, tagged});

        // A map that is not a plain stream, or that cannot be parsed, keeps its text; the tag
        // change still goes ahead.
        if (!cmap)
            continue;
        std::optional<ParsedCMap> parsed = ParseCMap(*cmap);
        if (!parsed)
            continue;
        bool changed = false;
        for (auto& [code, text] : parsed->codes) {
            const QString searchable = SearchableText(text);
            changed = changed || searchable != text;
            text = searchable;
        }
        if (!changed)
            continue;
        const QByteArray rewritten = WriteCMap(*parsed);
        const ObjectEntry* entry = file.Find(font.toUnicode);
        // The whole body from after "N G obj" to past "endstream" becomes a new dictionary with
        // the new length, followed by the rewritten data; the "endobj" after it stays in place.
        splices.push_back({entry->bodyStart, streamEnd,
                           "\n<< /Length " + QByteArray::number(rewritten.size()) +
                               " >>\nstream\n" + rewritten + "\nendstream"});
    }
    if (splices.empty())
        return pdf;
    return file.Rewritten(std::move(splices));
}

Outcome PolishPdfFile(const QString& path)
{
    QFile in(path);
    // A file that cannot be opened is left as it is and is not reported; only a failed write is
    // reported.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = in.readAll();
    in.close();
    const QByteArray polished = PolishPdfFonts(pdf);
    // Equal bytes mean nothing was changed, so the file is not written.
    if (polished == pdf)
        return {};
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(polished) != polished.size() || !out.commit())
        return Failure{kFileNotWritten,
                       path + QStringLiteral("（") + out.errorString() + QStringLiteral("）")};
    return {};
}

} // namespace qvp
