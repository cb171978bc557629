/*
 * Moves print schemes between a database connection and standalone SQLite scheme files.
 * SchemeFileConnection gives each file a uniquely named connection of its own, which is removed
 * along with the object. ExportSchemes builds a new file under a temporary name and moves it onto
 * the target. ReadSchemeFileNames, ImportTargetName and ImportSchemes list a file's schemes and
 * copy them in under names not yet taken. Both directions copy table by table through
 * CopySchemeRows, with the way row copied last.
 */
#include "store/SchemeFile.h"

#include "common/Texts.h"
#include "store/SchemeStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <atomic>

namespace qvp {

namespace {

// The width of the varchar(60) name columns; ImportTargetName refuses to grow a name past it.
constexpr int kNameLength = 60;

QString NextConnectionName()
{
    // Each object gets a fresh connection name, so several scheme files can be open at once; the
    // counter is atomic, so objects made on different threads never draw the same number.
    static std::atomic<int> next{0};
    return QStringLiteral("qvp-scheme-file-%1").arg(next++);
}

// The tables in the order a scheme is copied: the way row last, so that a
// scheme exists only once all its rows are there.
const QStringList& CopyOrder()
{
    static const QStringList tables{QStringLiteral("qvpnt_gridcol"), QStringLiteral("qvpnt_item"),
                                    QStringLiteral("qvpnt_scene"), QStringLiteral("qvpnt_way")};
    return tables;
}

Outcome CopyScheme(QSqlDatabase source, QSqlDatabase target, int kind, const QString& newName,
                   const QString& name, const QString& module)
{
    // Stops at the first table that fails. Tables already copied stay, because each CopySchemeRows
    // call commits on its own.
    for (const QString& table : CopyOrder())
        if (Outcome r = CopySchemeRows(source, target, kind, newName, name, module, table); !r)
            return r;
    return {};
}

} // namespace

QString SchemeFileName(const QString& chosen)
{
    // The suffix check ignores case, so "a.QVP" is not given a second suffix.
    return IsSchemeFileName(chosen) ? chosen : chosen + kSchemeFileSuffix;
}

bool IsSchemeFileName(const QString& path)
{
    return path.endsWith(kSchemeFileSuffix, Qt::CaseInsensitive);
}

SchemeFileConnection::SchemeFileConnection(const QString& path, Mode mode)
    : m_connection(NextConnectionName())
{
    // SQLite creates a missing file on opening; a file to read must be there.
    if (mode == Mode::Read && !QFileInfo(path).isFile()) {
        // No connection is added in this case, so reading a missing file never creates it.
        m_error = path;
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (mode == Mode::Read)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        m_error = db.lastError().text().trimmed();
}

SchemeFileConnection::~SchemeFileConnection()
{
    Close();
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase SchemeFileConnection::Db() const
{
    // Passing false returns the registered connection without trying to open it again.
    return QSqlDatabase::database(m_connection, false);
}

void SchemeFileConnection::Close()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isOpen())
        db.close();
}

Outcome ExportSchemes(QSqlDatabase source, const QString& module, const QStringList& names,
                      const QString& path)
{
    const QFileInfo target(path);
    // The new file is made beside the target, so that it can take the
    // target's place by a rename on the same disk.
    QTemporaryFile part(
        target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!part.open())
        return Failure{kFileNotWritten, QDir::toNativeSeparators(path)};
    // The part file must outlive the QTemporaryFile, which would otherwise delete it; PartGuard
    // takes over its removal.
    part.setAutoRemove(false);
    part.close();
    const QString partPath = part.fileName();
    // Removes the part file unless it became the target.
    struct PartGuard {
        QString path;
        bool keep = false;
        ~PartGuard()
        {
            if (!keep)
                QFile::remove(path);
        }
    } guard{partPath};
    {
        SchemeFileConnection file(partPath, SchemeFileConnection::Mode::Write);
        if (!file.IsOpen())
            return Failure{kFileNotWritten, file.Error()};
        // Kind 0 is used because the file is a SQLite database, like the library's own.
        if (Outcome r = EnsureSchemeTables(file.Db(), 0); !r)
            return r;
        for (const QString& name : names)
            if (Outcome r = CopyScheme(source, file.Db(), 0, name, name, module); !r)
                return r;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return Failure{kOverwriteFileFailed, QDir::toNativeSeparators(path)};
    if (!QFile::rename(partPath, path))
        return Failure{kFileNotWritten, QDir::toNativeSeparators(path)};
    guard.keep = true;
    return {};
}

Result<QStringList> ReadSchemeFileNames(QSqlDatabase file, const QString& module)
{
    QSqlQuery q(file);
    q.setForwardOnly(true);
    // A file without a qvpnt_way table fails at prepare, and that is how a file that is not a
    // scheme file is detected.
    if (!q.prepare(QStringLiteral("select v_name from qvpnt_way where v_module=?")))
        return Failure{kNotASchemeFile, q.lastError().text().trimmed()};
    q.addBindValue(module);
    if (!q.exec())
        return Failure{kNotASchemeFile, q.lastError().text().trimmed()};
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    if (q.lastError().isValid())
        return Failure{kNotASchemeFile, q.lastError().text().trimmed()};
    if (names.isEmpty())
        return Failure{kNoSchemeToImport};
    return names;
}

Result<QString> ImportTargetName(QSqlDatabase target, const QString& module, const QString& name)
{
    QString targetName = name;
    for (;;) {
        const Result<bool> exists = SchemeExists(target, module, targetName);
        if (!exists.Ok())
            return exists.Error();
        if (!exists.Value())
            return targetName;
        // Worked example: if "a" and "a~1" both exist, the loop tries "a~1" and then "a~1~1". The
        // length is checked right after each append, so a 59-character name fails on its first
        // clash.
        targetName += QStringLiteral("~1");
        if (targetName.size() > kNameLength)
            return Failure{kSchemeNameTooLong, name};
    }
}

Result<QStringList> ImportSchemes(QSqlDatabase file, QSqlDatabase target, int kind,
                                  const QString& module, const QStringList& names)
{
    // Creates the tables once, up front; a failure here stops the import before any scheme is
    // copied.
    if (Outcome r = EnsureSchemeTables(target, kind); !r)
        return r.Error();
    QStringList stored;
    for (const QString& name : names) {
        const Result<QString> targetName = ImportTargetName(target, module, name);
        if (!targetName.Ok())
            return targetName.Error();
        if (Outcome r = CopyScheme(file, target, kind, targetName.Value(), name, module); !r) {
            // Rows copied before the failure go again; the failure is what
            // the user reads.
            (void)DeleteScheme(target, module, targetName.Value());
            return r.Error();
        }
        stored << targetName.Value();
    }
    return stored;
}

} // namespace qvp
