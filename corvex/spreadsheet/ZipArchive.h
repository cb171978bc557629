#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace corvex {

/// Read access to the members of a zip file (the container of an .xlsx
/// workbook). Member names are looked up without regard to case and with
/// "\" read as "/", as lenient writers store them. Nothing of a member is
/// trusted: its declared size is ignored and reading stops at the caller's
/// limit, so a small file that unpacks to gigabytes costs no memory.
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

    /// Member names as "a/b.xml", lower case, without a leading "/".
    static QString normalizedName(const QString& name);

private:
    struct Entry {
        quint64 posInCentralDir = 0;
        quint64 numFile = 0;
    };
    void* m_zip = nullptr;
    QHash<QString, Entry> m_entries;
};

} // namespace corvex
