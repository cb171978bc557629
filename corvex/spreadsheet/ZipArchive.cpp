#include "ZipArchive.h"

#include <QFile>

#include <unzip.h>

#include <algorithm>
#include <array>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// A workbook has a few dozen members; a directory far larger than any real
// one is refused rather than walked.
constexpr int kMaxEntries = 20000;
constexpr int kMaxNameBytes = 1024;

} // namespace

ZipArchive::~ZipArchive()
{
    close();
}

void ZipArchive::close()
{
    closeMember();
    if (m_zip)
        unzClose(static_cast<unzFile>(m_zip));
    m_zip = nullptr;
    m_entries.clear();
}

QString ZipArchive::normalizedName(const QString& name)
{
    QString n = name;
    n.replace(u'\\', u'/');
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    return n.toLower();
}

bool ZipArchive::open(const QString& path, QString* error)
{
    close();
    const auto fail = [&](const QString& why) {
        close();
        if (error)
            *error = why;
        return false;
    };
    const QByteArray encoded = QFile::encodeName(path);
    unzFile zip = unzOpen64(encoded.constData());
    if (!zip)
        return fail(u"not a zip archive"_s);
    m_zip = zip;

    int status = unzGoToFirstFile(zip);
    int count = 0;
    while (status == UNZ_OK) {
        if (++count > kMaxEntries)
            return fail(u"too many members"_s);
        std::array<char, kMaxNameBytes + 1> name{};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), kMaxNameBytes, nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return fail(u"damaged directory"_s);
        unz64_file_pos pos{};
        if (unzGetFilePos64(zip, &pos) != UNZ_OK)
            return fail(u"damaged directory"_s);
        const QString key = normalizedName(QString::fromUtf8(name.data()));
        // The first of two members with one name wins, as in the usual readers.
        if (!m_entries.contains(key))
            m_entries.insert(key, {pos.pos_in_zip_directory, pos.num_of_file});
        status = unzGoToNextFile(zip);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return fail(u"damaged directory"_s);
    return true;
}

bool ZipArchive::contains(const QString& name) const
{
    return m_entries.contains(normalizedName(name));
}

std::optional<QByteArray> ZipArchive::read(const QString& name, qint64 maxBytes, QString* error)
{
    if (!openMember(name, maxBytes, error))
        return std::nullopt;
    QByteArray data;
    for (;;) {
        auto piece = readPiece(error);
        if (!piece)
            return std::nullopt;
        if (piece->isEmpty())
            return data;
        data.append(*piece);
    }
}

bool ZipArchive::openMember(const QString& name, qint64 maxBytes, QString* error)
{
    closeMember();
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why + u": "_s + name;
        return false;
    };
    const auto it = m_entries.constFind(normalizedName(name));
    if (!m_zip || it == m_entries.constEnd())
        return fail(u"missing member"_s);
    auto zip = static_cast<unzFile>(m_zip);
    unz64_file_pos pos{it->posInCentralDir, it->numFile};
    if (unzGoToFilePos64(zip, &pos) != UNZ_OK)
        return fail(u"damaged member"_s);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return fail(u"damaged member"_s);
    if (info.flag & 1u)
        return fail(u"encrypted member"_s);
    // Unpacking never yields more than the directory declares, so a member
    // declaring more than the limit is refused before any of it is unpacked.
    if (info.uncompressed_size > static_cast<quint64>(std::max<qint64>(maxBytes, 0)))
        return fail(u"member too large"_s);
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return fail(u"cannot unpack member"_s);
    m_memberOpen = true;
    m_memberName = name;
    m_memberLimit = maxBytes;
    m_memberBytes = 0;
    return true;
}

std::optional<QByteArray> ZipArchive::readPiece(QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why + u": "_s + m_memberName;
        closeMember();
        return std::nullopt;
    };
    if (!m_memberOpen)
        return fail(u"no member is being unpacked"_s);
    auto zip = static_cast<unzFile>(m_zip);
    std::array<char, 65536> buffer{};
    const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0)
        return fail(u"damaged member data"_s);
    if (got == 0) {
        // The checksum is known only once the whole member has been unpacked.
        m_memberOpen = false;
        if (unzCloseCurrentFile(zip) != UNZ_OK)
            return fail(u"member checksum mismatch"_s);
        return QByteArray();
    }
    if (m_memberBytes + got > m_memberLimit)
        return fail(u"member too large"_s);
    m_memberBytes += got;
    return QByteArray(buffer.data(), got);
}

void ZipArchive::closeMember()
{
    if (m_memberOpen && m_zip)
        unzCloseCurrentFile(static_cast<unzFile>(m_zip));
    m_memberOpen = false;
}

} // namespace corvex
