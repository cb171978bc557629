#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace corvex {

/// Read access to the members of a zip file (the container of an .xlsx
/// workbook). Member names are looked up without regard to case and with
/// "\" read as "/", as lenient writers store them. Nothing of a member is
/// trusted: a member declaring more than the caller's limit is refused
/// before it is unpacked, one declaring less yields no more than it
/// declares (and then fails its checksum), and unpacking stops at the limit
/// whatever the member says, so a small file that unpacks to gigabytes
/// costs neither memory nor time. A member is read whole (`read`) or piece by piece as it is
/// unpacked
/// (`openMember`, `readPiece`); one member is unpacked at a time.
class ZipArchive
{
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// Reads the archive's directory; false (with a reason) when the file is
    /// not a zip archive or its directory is damaged.
    bool open(const QString& path, QString* error);
    void close();

    bool contains(const QString& name) const;
    /// The member's unpacked bytes; nullopt when it is missing, damaged,
    /// encrypted or larger than `maxBytes`.
    std::optional<QByteArray> read(const QString& name, qint64 maxBytes, QString* error);

    /// Starts unpacking a member whose bytes then come from `readPiece`;
    /// false (with a reason) when it is missing, damaged or encrypted.
    /// Ends the member that was being unpacked before, if any.
    bool openMember(const QString& name, qint64 maxBytes, QString* error);
    /// The next piece (at most 64 KiB) of the open member; empty at its end,
    /// once its checksum has been checked; nullopt (with a reason) when it is
    /// damaged or unpacks to more than the `maxBytes` it was opened with.
    /// The member is closed at its end and on failure.
    std::optional<QByteArray> readPiece(QString* error);
    /// Stops unpacking the open member, if any.
    void closeMember();

    /// Member names as "a/b.xml", lower case, without a leading "/".
    static QString normalizedName(const QString& name);

private:
    struct Entry {
        quint64 posInCentralDir = 0;
        quint64 numFile = 0;
    };
    void* m_zip = nullptr;
    QHash<QString, Entry> m_entries;
    bool m_memberOpen = false;
    QString m_memberName;
    qint64 m_memberLimit = 0;
    qint64 m_memberBytes = 0;
};

} // namespace corvex
