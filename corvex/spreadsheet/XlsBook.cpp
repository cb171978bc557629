/*
 * Reads a legacy binary workbook in two stages. First, in this process, it walks the compound file
 * structure only far enough to add up the cells the sheets' size records declare, and refuses
 * oversized files. Then it runs a separate reader program on the file and decodes that program's
 * serialized output into per-sheet raw cells. Output is checked field by field, and a sheet the
 * reader failed on keeps its error message. `loadWorksheet` later turns one sheet's raw cells into
 * `SheetCell`s.
 */
#include "XlsBook.h"

#include "CellText.h"
#include "XlsProtocol.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// A binary workbook holds at most 65536 rows of 256 columns per sheet, and
// the library sets aside 16 bytes for every cell a sheet's size record
// declares, before reading a single cell and whatever the file really
// holds. Workbooks that declare more than this in all are refused before
// the library sees them.
constexpr quint64 kMaxDeclaredCells = 4'000'000;

// Chain markers in the sector tables: both end the DIFAT walk, and only kEndOfChain ends a stream
// chain.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoSector = 0xFFFFFFFF;

quint16 u16(const uchar* p)
{
    // Little-endian: bytes 0x34 0x12 give 0x1234.
    return static_cast<quint16>(p[0] | p[1] << 8);
}

quint32 u32(const uchar* p)
{
    return static_cast<quint32>(p[0]) | static_cast<quint32>(p[1]) << 8 |
           static_cast<quint32>(p[2]) << 16 | static_cast<quint32>(p[3]) << 24;
}

/// Just enough of the compound file format around a binary workbook to find
/// its workbook stream. Every sector number, chain and size is checked
/// against the file, and every chain walk is bounded by the number of
/// sectors the file has, so a damaged or looping file ends the walk.
class CompoundFile
{
public:
    CompoundFile(const uchar* data, qint64 size) : m_data(data), m_size(size) {}

    bool read(QByteArray& workbookStream, QString& error)
    {
        if (m_size < 512) {
            error = u"file too short"_s;
            return false;
        }
        // The header stores sector sizes as powers of two: 9 gives 512-byte sectors, 12 gives
        // 4096. Small-stream pieces must be 2^6 = 64 bytes, the size the mini-stream code below
        // assumes.
        const int shift = u16(m_data + 0x1E);
        const int miniShift = u16(m_data + 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6) {
            error = u"unknown sector size"_s;
            return false;
        }
        m_sectorSize = qint64(1) << shift;
        // The header takes the first sector, so only the rest counts. A 1,049,088-byte file with
        // 512-byte sectors has (1,049,088 − 512) / 512 = 2048 sectors. This count bounds every
        // chain walk.
        m_sectorCount = (m_size - m_sectorSize) / m_sectorSize;
        if (m_sectorCount <= 0) {
            error = u"no sectors"_s;
            return false;
        }
        if (!readFat(error))
            return false;

        QByteArray directory;
        // The directory chain is read whole (`size` −1), because its length is known only from
        // where the chain ends.
        if (!readChain(u32(m_data + 0x30), -1, directory, error))
            return false;
        const quint32 miniCutoff = u32(m_data + 0x38);

        quint32 rootStart = kEndOfChain;
        qint64 rootSize = 0;
        quint32 start = kEndOfChain;
        qint64 size = -1;
        const auto* dir = reinterpret_cast<const uchar*>(directory.constData());
        for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
            const uchar* e = dir + at;
            const int type = e[0x42];
            // The name length is in bytes and includes a two-byte terminator, capped at the
            // 64-byte field. "Workbook" is stored as 18 bytes, giving 18 / 2 − 1 = 8 characters.
            const int nameBytes = std::min<int>(u16(e + 0x40), 64);
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(e),
                                                    std::max(0, nameBytes / 2 - 1));
            // Type 5 is the root entry, whose stream holds the small-stream pieces. Type 2 entries
            // are streams. Because of `size < 0`, only the first stream named Workbook or Book is
            // taken.
            if (type == 5) {
                rootStart = u32(e + 0x74);
                rootSize = u32(e + 0x78);
            } else if (type == 2 && size < 0 &&
                       (name.compare(u"Workbook"_s, Qt::CaseInsensitive) == 0 ||
                        name.compare(u"Book"_s, Qt::CaseInsensitive) == 0)) {
                start = u32(e + 0x74);
                size = u32(e + 0x78);
            }
        }
        if (size < 0) {
            error = u"no workbook stream"_s;
            return false;
        }
        // Streams at or above the header's cutoff use ordinary sectors; smaller ones are read from
        // the mini stream below.
        if (size >= miniCutoff)
            return readChain(start, size, workbookStream, error);

        // Small streams live in 64-byte pieces inside the root's stream.
        QByteArray miniStream;
        QByteArray miniFat;
        if (!readChain(rootStart, rootSize, miniStream, error) ||
            !readChain(u32(m_data + 0x3C), -1, miniFat, error))
            return false;
        const qint64 miniCount = miniStream.size() / 64;
        const auto* fat = reinterpret_cast<const uchar*>(miniFat.constData());
        quint32 sector = start;
        // Each step copies one 64-byte piece, or less at the tail, then follows the mini table.
        // The step bound ends a looping chain. The index checks keep each piece inside the mini
        // stream and each lookup inside the mini table.
        for (qint64 steps = 0; workbookStream.size() < size; ++steps) {
            if (steps > miniCount || sector >= miniCount ||
                (qint64(sector) + 1) * 4 > miniFat.size()) {
                error = u"broken small-stream chain"_s;
                return false;
            }
            workbookStream.append(miniStream.constData() + qint64(sector) * 64,
                                  std::min<qint64>(64, size - workbookStream.size()));
            sector = u32(fat + qint64(sector) * 4);
        }
        return true;
    }

private:
    // Sector n starts after the header, at (n + 1) × sector size.
    const uchar* sector(quint32 n) const { return m_data + (qint64(n) + 1) * m_sectorSize; }
    bool validSector(quint32 n) const { return qint64(n) < m_sectorCount; }

    bool readFat(QString& error)
    {
        std::vector<quint32> fatSectors;
        const quint32 declared = u32(m_data + 0x2C);
        // The header itself lists up to 109 table sectors. Any more are listed in a chain of DIFAT
        // sectors.
        for (int i = 0; i < 109 && fatSectors.size() < declared; ++i)
            fatSectors.push_back(u32(m_data + 0x4C + 4 * i));
        quint32 difat = u32(m_data + 0x44);
        // Each DIFAT sector holds sector size / 4 − 1 entries (127 for 512-byte sectors); its last
        // slot names the next DIFAT sector.
        const qint64 perDifat = m_sectorSize / 4 - 1;
        for (qint64 steps = 0;
             fatSectors.size() < declared && difat != kEndOfChain && difat != kNoSector; ++steps) {
            if (steps > m_sectorCount || !validSector(difat)) {
                error = u"broken sector table list"_s;
                return false;
            }
            const uchar* s = sector(difat);
            for (qint64 i = 0; i < perDifat && fatSectors.size() < declared; ++i)
                fatSectors.push_back(u32(s + 4 * i));
            difat = u32(s + 4 * perDifat);
        }
        // A declared count larger than the file's sector count cannot be real and is refused.
        if (fatSectors.size() < declared || qint64(declared) > m_sectorCount) {
            error = u"sector table too short"_s;
            return false;
        }
        m_fat.reserve(fatSectors.size() * static_cast<size_t>(m_sectorSize / 4));
        for (quint32 f : fatSectors) {
            if (!validSector(f)) {
                error = u"sector table outside the file"_s;
                return false;
            }
            const uchar* s = sector(f);
            // Each table sector adds sector size / 4 entries (128 for 512 bytes), indexed by
            // sector number.
            for (qint64 i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(s + 4 * i));
        }
        return true;
    }

    /// The stream starting at `start`; `size` below 0 takes the whole chain.
    bool readChain(quint32 start, qint64 size, QByteArray& out, QString& error) const
    {
        out.clear();
        // A declared size beyond the file is refused before any copying, so a huge header value
        // allocates nothing.
        if (size > m_size) {
            error = u"stream larger than the file"_s;
            return false;
        }
        quint32 s = start;
        for (qint64 steps = 0; s != kEndOfChain && (size < 0 || out.size() < size); ++steps) {
            // The step bound stops a chain that loops. The checks on s keep both the sector read
            // and the table lookup in range.
            if (steps > m_sectorCount || !validSector(s) || s >= m_fat.size()) {
                error = u"broken sector chain"_s;
                return false;
            }
            // With a known size, the last piece is cut: 1000 bytes in 512-byte sectors take 512,
            // then 488.
            const qint64 take = size < 0 ? m_sectorSize : std::min(m_sectorSize, size - out.size());
            out.append(reinterpret_cast<const char*>(sector(s)), take);
            s = m_fat[s];
        }
        if (size >= 0 && out.size() < size) {
            error = u"stream shorter than declared"_s;
            return false;
        }
        return true;
    }

    const uchar* m_data;
    qint64 m_size;
    qint64 m_sectorSize = 512;
    qint64 m_sectorCount = 0;
    std::vector<quint32> m_fat;
};

/// The cells the sheets' size records declare, all sheets together.
bool declaredCells(const QString& path, quint64& total, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    // The mapping belongs to `file` and is valid only while it lives. The stream is copied out of
    // it, so nothing points into the mapping after return. An empty file yields no mapping and
    // fails here.
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (!data) {
        error = u"cannot read the file"_s;
        return false;
    }
    QByteArray stream;
    if (!CompoundFile(data, size).read(stream, error))
        return false;
    total = 0;
    const auto* p = reinterpret_cast<const uchar*>(stream.constData());
    // Records are a two-byte id, a two-byte length and a body. A record that runs past the stream
    // ends the walk instead of reading beyond it.
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 id = u16(p + at);
        const quint16 length = u16(p + at + 2);
        const uchar* body = p + at + 4;
        at += 4 + length;
        if (at > stream.size())
            break;
        // Size records: rows and columns end after the last used one.
        if (id == 0x0200 && length >= 14)
            total += quint64(u32(body + 4)) * u16(body + 10); // eight-generation layout
        else if ((id == 0x0200 || id == 0x0000) && length >= 8)
            total += quint64(u16(body + 2)) * u16(body + 6);
    }
    return true;
}

} // namespace

namespace {

/// The reader process: beside the running program.
QString readerProgram()
{
    // Resolves the running executable's folder through the Linux process link, so the reader is
    // found wherever the program is installed.
    return QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/corvex-xls"_s;
}

} // namespace

std::unique_ptr<XlsBook> XlsBook::open(const QString& path, QString& error)
{
    quint64 declared = 0;
    if (!declaredCells(path, declared, error)) {
        error = u"not a readable .xls workbook: "_s + error;
        return nullptr;
    }
    if (declared > kMaxDeclaredCells) {
        error = u"the workbook declares %1 cells"_s.arg(declared);
        return nullptr;
    }

    // The library reads the file in a process of its own: its faults on a
    // damaged file end that process, not this one.
    QProcess reader;
    reader.setProgram(readerProgram());
    reader.setArguments({QFileInfo(path).absoluteFilePath()});
    reader.start(QIODevice::ReadOnly);
    // `error` is overwritten at each failure below, so the caller always gets the latest reason.
    if (!reader.waitForStarted()) {
        error = u"cannot start the .xls reader %1: %2"_s.arg(readerProgram(), reader.errorString());
        return nullptr;
    }
    if (!reader.waitForFinished(xls::kWaitMilliseconds)) {
        // After a timeout the reader is killed, then waited for again so it is reaped before
        // returning.
        reader.kill();
        reader.waitForFinished();
        error = u"the .xls reader did not finish with this file"_s;
        return nullptr;
    }
    // A crash is told apart from a clean non-zero exit. Only the latter carries a message on
    // standard error, with the status number used when that message is empty.
    if (reader.exitStatus() != QProcess::NormalExit) {
        error = u"not a readable .xls workbook (the reader stopped on it)"_s;
        return nullptr;
    }
    if (reader.exitCode() != 0) {
        error = QString::fromUtf8(reader.readAllStandardError()).trimmed();
        if (error.isEmpty())
            error = u"not a readable .xls workbook (reader status %1)"_s.arg(reader.exitCode());
        return nullptr;
    }

    const QByteArray output = reader.readAllStandardOutput();
    // Expected output: magic and sheet count (1 to 65535), the sheet names, then for each sheet
    // either a non-zero status with a message, or cells each led by a non-zero byte and closed by
    // a zero byte, and finally the end marker. A stream that runs short stays failed, so the next
    // status check catches it.
    QDataStream in(output);
    in.setVersion(QDataStream::Qt_6_0);
    const auto damaged = [&error] {
        error = u"not a readable .xls workbook (incomplete output of the reader)"_s;
        return nullptr;
    };
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != xls::kMagic || count == 0 || count > 65535)
        return damaged();
    std::unique_ptr<XlsBook> book(new XlsBook);
    for (quint32 i = 0; i < count; ++i) {
        QByteArray name;
        in >> name;
        book->m_names << QString::fromUtf8(name);
    }
    book->m_sheets.resize(count);
    for (Sheet& sheet : book->m_sheets) {
        qint32 status = 0;
        in >> status;
        // A sheet the reader failed on keeps its message, and only `loadWorksheet` on that sheet
        // reports it. The other sheets stay readable.
        if (status != 0) {
            in >> sheet.error;
            if (sheet.error.isEmpty())
                sheet.error = u"cannot read the worksheet"_s;
            continue;
        }
        for (;;) {
            quint8 more = 0;
            in >> more;
            if (in.status() != QDataStream::Ok)
                return damaged();
            if (more == 0)
                break;
            RawCell cell;
            quint8 kind = 0;
            in >> cell.row >> cell.column >> kind >> cell.number >> cell.text;
            cell.kind = static_cast<xls::CellKind>(kind);
            sheet.cells.push_back(std::move(cell));
        }
    }
    quint32 end = 0;
    in >> end;
    if (in.status() != QDataStream::Ok || end != xls::kEnd)
        return damaged();
    return book;
}

XlsBook::~XlsBook() = default;

bool XlsBook::loadWorksheet(int index, SheetContent& out, QString& error)
{
    if (index < 0 || index >= m_names.size()) {
        error = u"no such worksheet"_s;
        return false;
    }
    const Sheet& sheet = m_sheets[static_cast<std::size_t>(index)];
    if (!sheet.error.isEmpty()) {
        error = sheet.error;
        return false;
    }
    for (const RawCell& raw : sheet.cells) {
        SheetCell cell;
        // Number cells get their text form from the number. Text cells are cut to the cell-text
        // limit. Any other kind leaves the text empty and is skipped below.
        if (raw.kind == xls::CellKind::Number) {
            cell.kind = SheetCell::Kind::Number;
            cell.number = raw.number;
            cell.text = numberCellText(cell.number);
        } else if (raw.kind == xls::CellKind::Text) {
            cell.kind = SheetCell::Kind::Text;
            cell.text = cutCellText(QString::fromUtf8(raw.text));
        }
        // Rows and columns arrive 0-based within the binary format's 65536 × 256 grid; cells
        // outside it are skipped, and the rest are stored 1-based.
        if (cell.text.isEmpty() || raw.row >= 65536 || raw.column >= 256)
            continue;
        // `put` fails only at the sheet cell cap, and that fails the whole worksheet.
        if (!out.put(static_cast<int>(raw.row) + 1, raw.column + 1, std::move(cell))) {
            error = u"worksheet %1 holds too many cells"_s.arg(index + 1);
            return false;
        }
    }
    return true;
}

} // namespace corvex
