/*
 * Helpers shared by the test programs: unique Qt connection names, a SQLite file with its own
 * connection, a throwaway database on the PostgreSQL test server, builders of grid data for
 * rendering, image helpers for finding ink, and SQL helpers to run statements and dump a scheme's
 * rows for comparison. SqliteFile and PgDatabase register a named Qt connection when built and
 * close and remove it when destroyed, so a test reaches the database through that name for as long
 * as the object lives.
 */
#include "TestSupport.h"

#include "model/TCustomTool.h"
#include "store/ValueEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace qvp {

// The process id and a counter shared by all calls keep names distinct within one run and across
// test programs running at once, e.g. "sqlite-4711-0".
QString UniqueConnectionName(const char* prefix)
{
    static std::atomic<int> next{0};
    return QStringLiteral("%1-%2-%3")
        .arg(QString::fromLatin1(prefix))
        .arg(QCoreApplication::applicationPid())
        .arg(next++);
}

// The database file is placed in m_dir under the given name, with a connection of its own.
SqliteFile::SqliteFile(const QString& fileName)
    : m_path(m_dir.filePath(fileName)), m_connection(UniqueConnectionName("sqlite"))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // A failed open is reported, but the object is still built, so its destructor still removes
    // the connection.
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
}

SqliteFile::~SqliteFile()
{
    // false keeps database() from opening the connection just to close it; the connection is
    // removed after it is closed.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

// Closes the connection and opens it again under the same name, so later queries start from the
// file's stored contents.
void SqliteFile::Reopen()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
}

namespace {

// Reads the server's port from a "port=N" line of the info file; when the file cannot be opened
// the reason comes from a sibling ".reason" file if there is one. With several port lines the last
// wins; with none, port keeps the value passed in.
bool ReadServerInfo(int& port, QString& reason)
{
    // The fixture's file in the build tree, unless the environment names another.
    const QString path = qEnvironmentVariable("QVP_PG_INFO", QStringLiteral(QVP_PG_INFO_PATH));
    QFile info(path);
    if (!info.open(QIODevice::ReadOnly)) {
        QFile why(path + QStringLiteral(".reason"));
        reason = why.open(QIODevice::ReadOnly)
                     ? QString::fromUtf8(why.readAll()).trimmed()
                     : QStringLiteral("the server was not started (no ") + path + QLatin1Char(')');
        return false;
    }
    for (const QByteArray& line : info.readAll().split('\n'))
        if (line.startsWith("port="))
            port = line.mid(5).toInt();
    if (port <= 0) {
        reason = QStringLiteral("no port in ") + path;
        return false;
    }
    return true;
}

// Connects as postgres on the local address; the handle is returned even when opening failed, and
// callers check isOpen.
QSqlDatabase OpenPg(const QString& connection, int port, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(port);
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(database);
    db.open();
    return db;
}

} // namespace

// Creates a new database named qvp_<pid>_<n> through an admin connection to the postgres database,
// then opens its own connection to it. Any failure is left in m_reason, which a backend can report
// as the reason the server is unavailable.
PgDatabase::PgDatabase()
{
    if (!ReadServerInfo(m_port, m_reason))
        return;
    static std::atomic<int> next{0};
    m_name = QStringLiteral("qvp_%1_%2").arg(QCoreApplication::applicationPid()).arg(next++);
    const QString admin = UniqueConnectionName("pg-admin");
    {
        // The handle lives only in this block, so it is gone before removeDatabase below.
        QSqlDatabase db = OpenPg(admin, m_port, QStringLiteral("postgres"));
        if (!db.isOpen()) {
            m_reason = QStringLiteral("cannot connect: ") + db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("create database ") + m_name))
                m_reason = QStringLiteral("cannot create a database: ") + q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(admin);
    if (!m_reason.isEmpty())
        return;
    m_connection = UniqueConnectionName("pg");
    QSqlDatabase db = OpenPg(m_connection, m_port, m_name);
    m_open = db.isOpen();
    if (!m_open)
        m_reason = db.lastError().text();
}

// Drops the database only once a name and a port were set; "if exists" covers a create that
// failed, and "with (force)" ends any sessions still connected to it.
PgDatabase::~PgDatabase()
{
    if (!m_connection.isEmpty()) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    if (m_name.isEmpty() || m_port <= 0)
        return;
    const QString admin = UniqueConnectionName("pg-admin");
    {
        QSqlDatabase db = OpenPg(admin, m_port, QStringLiteral("postgres"));
        QSqlQuery q(db);
        q.exec(QStringLiteral("drop database if exists ") + m_name +
               QStringLiteral(" with (force)"));
    }
    QSqlDatabase::removeDatabase(admin);
}

// The same database as a key=value connection text, for code that takes a connection string
// instead of a connection name.
QString PgDatabase::ConnectionText() const
{
    return QStringLiteral("driver=QPSQL;host=127.0.0.1;port=%1;database=%2;user=postgres")
        .arg(m_port)
        .arg(m_name);
}

// The column count is the widest row, at least 1; each list becomes one grid row, so rows[0] is
// the first row of the grid. Rows shorter than the widest leave their remaining cells empty.
StringGrid& AddGridRows(GridRecs& grids, const QString& name, const std::vector<QStringList>& rows)
{
    int cols = 1;
    for (const QStringList& row : rows)
        cols = std::max(cols, static_cast<int>(row.size()));
    StringGrid& grid = grids.Add(name, static_cast<int>(rows.size()), cols);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c)
            grid.SetCells(c, r, rows[static_cast<std::size_t>(r)].at(c));
    return grid;
}

// A header row plus count numbered rows, so a count of 3 gives 4 rows by 2 columns.
StringGrid& AddNumberedGrid(GridRecs& grids, const QString& name, int count, const QString& header)
{
    std::vector<QStringList> rows = {{header, QStringLiteral("名称")}};
    for (int i = 1; i <= count; ++i)
        rows.push_back({QString::number(i), QStringLiteral("品名%1").arg(i)});
    return AddGridRows(grids, name, rows);
}

// Converts a millimetre box to pixel bounds at zoom 1.0 with the default PixelsPerMm.
void PlaceMm(TCustomTool& item, double left, double top, double width, double height)
{
    const QRect r = BoundsFromMm(BoxMm{left, top, width, height}, 1.0, PixelsPerMm{});
    item.SetBounds(r.left(), r.top(), r.width(), r.height());
}

// ppm is pixels per millimetre, and the image records it per metre: ppm 4 gives 4000 dots per
// metre.
QImage WhiteImage(int width, int height, double ppm)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(ppm * 1000));
    image.setDotsPerMeterY(qRound(ppm * 1000));
    image.fill(Qt::white);
    return image;
}

// Finds the smallest rectangle holding every pixel whose grey level is below threshold; with none
// it returns an empty QRect. The two-corner QRect includes the corner pixels, so a single dark
// pixel at (3, 5) gives QRect(3, 5, 1, 1).
QRect InkBounds(const QImage& image, int threshold)
{
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A failing statement is reported with its SQL and the driver's message, and the test goes on.
void Exec(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Dumps a scheme's rows of one table as sorted lists of "field=value", leaving out v_name and
// showing byte arrays as hex, so two schemes compare equal whatever their names and row order.
std::vector<QStringList> SchemeRows(QSqlDatabase db, const QString& table, const QString& module,
                                    const QString& name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select * from ") + table +
              QStringLiteral(" where v_module=? and v_name=?"));
    q.addBindValue(module);
    q.addBindValue(name);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    std::vector<QStringList> rows;
    while (q.next()) {
        const QSqlRecord record = q.record();
        QStringList row;
        for (int i = 0; i < record.count(); ++i) {
            if (record.fieldName(i).compare(QLatin1String("v_name"), Qt::CaseInsensitive) == 0)
                continue;
            const QVariant value = record.value(i);
            row << record.fieldName(i) + QLatin1Char('=') +
                       (value.typeId() == QMetaType::QByteArray
                            ? QString::fromLatin1(value.toByteArray().toHex())
                            : value.toString());
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Lists files only, including hidden ones, sorted by name; subfolders are left out.
QStringList FolderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace qvp
