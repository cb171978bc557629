#pragma once

#include "common/Outcome.h"
#include "grid/GridRecs.h"

#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <ostream>

/// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qvp {

class TCustomTool;

inline void PrintTo(const Failure& failure, std::ostream* os)
{
    *os << '"' << failure.Text().toStdString() << '"';
}

/// A SQLite file of its own in a temporary folder, with its own connection,
/// removed afterwards.
class SqliteFile
{
public:
    explicit SqliteFile(const QString& fileName = QStringLiteral("qvPrint.db"));
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    QSqlDatabase Db() const { return QSqlDatabase::database(m_connection, false); }
    QString Path() const { return m_path; }
    QString Folder() const { return m_dir.path(); }
    /// The name of its connection, as a `PrintConnection` holds it.
    const QString& ConnectionName() const { return m_connection; }
    /// Closes and opens the file again, for write-close-reopen-read cycles.
    void Reopen();

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
};

/// A fresh database on the test PostgreSQL server, dropped afterwards.
/// `Available()` is false (with the reason) when the server is not running.
class PgDatabase
{
public:
    PgDatabase();
    ~PgDatabase();
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    bool Available() const { return m_open; }
    const QString& Reason() const { return m_reason; }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_connection, false); }
    /// The connection text a host would hand to the library for this database.
    QString ConnectionText() const;

private:
    bool m_open = false;
    QString m_reason;
    QString m_connection;
    QString m_name;
    int m_port = 0;
};

/// A unique connection name for a test.
QString UniqueConnectionName(const char* prefix);

/// Builds a host grid from rows of texts (row 0 the headers).
StringGrid& AddGridRows(GridRecs& grids, const QString& name, const std::vector<QStringList>& rows);

/// A grid of a header and `count` data rows in column `header` with values
/// 1..count (and a second column "名称" with "品名n").
StringGrid& AddNumberedGrid(GridRecs& grids, const QString& name, int count,
                            const QString& header = QStringLiteral("数量"));

/// Places an item's visible box at millimetres of the page on a 96-dpi screen.
void PlaceMm(TCustomTool& item, double left, double top, double width, double height);

/// A white image of a size, `ppm` pixels per millimetre.
QImage WhiteImage(int width, int height, double ppm);

/// The smallest rectangle holding every pixel darker than `threshold`, or a
/// null rectangle when there is none.
QRect InkBounds(const QImage& image, int threshold = 128);

/// Executes SQL, failing the current test on error.
void Exec(QSqlDatabase db, const QString& sql);

/// Every row a scheme has in one of the four scheme tables, each row as the
/// texts of its columns but `v_name` (pictures as hex), sorted: two schemes
/// compare equal whatever their names.
std::vector<QStringList> SchemeRows(QSqlDatabase db, const QString& table, const QString& module,
                                    const QString& name);

/// The files of a folder, by name, sorted.
QStringList FolderFiles(const QString& folder);

} // namespace qvp
