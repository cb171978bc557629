#pragma once

#include "common/Outcome.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qvp {

/// The extension of scheme export files: SQLite files holding the four
/// scheme tables.
inline const QString kSchemeFileSuffix = QStringLiteral(".qvp");

/// The file an export writes for the name the user chose: the name with
/// ".qvp" added, unless it already ends so (in any case): "报表" gives
/// "报表.qvp", "a.qvp" and "a.QVP" stay as they are.
QString SchemeFileName(const QString& chosen);

/// Whether a path names a scheme file (ends in ".qvp", in any case).
bool IsSchemeFileName(const QString& path);

/// A connection of its own to a scheme file, closed and removed with the
/// object. A file opened for reading must exist and is never created or
/// changed.
class SchemeFileConnection
{
public:
    enum class Mode { Read, Write };

    SchemeFileConnection(const QString& path, Mode mode);
    ~SchemeFileConnection();
    SchemeFileConnection(const SchemeFileConnection&) = delete;
    SchemeFileConnection& operator=(const SchemeFileConnection&) = delete;

    /// Whether the file is open; `Error()` says why not.
    bool IsOpen() const { return m_error.isEmpty(); }
    const QString& Error() const { return m_error; }
    QSqlDatabase Db() const;
    /// Closes the file early (before it is renamed).
    void Close();

private:
    QString m_connection;
    QString m_error;
};

/// Writes the module's schemes of the given names to a new scheme file at
/// `path` (the exact path; see `SchemeFileName`). The file is written beside
/// its target under a temporary name and takes the target's place only when
/// every scheme is in it: a failure leaves no file behind and an existing
/// file as it was. An existing file that cannot be replaced fails with
/// "覆盖文件失败！".
Outcome ExportSchemes(QSqlDatabase source, const QString& module, const QStringList& names,
                      const QString& path);

/// The module's scheme names in a scheme file, in stored order. A file that
/// is not a scheme file (no such file, not a database, no scheme tables)
/// fails with "请选择正确的文件格式！"; a file without schemes of the module
/// fails with "没有方案可供导入!".
Result<QStringList> ReadSchemeFileNames(QSqlDatabase file, const QString& module);

/// The name an imported scheme is stored under: its own name, with "~1"
/// appended for as long as the module has a scheme of that name ("发货单",
/// "发货单~1", "发货单~1~1"). A name that would grow beyond 60 characters
/// fails.
Result<QString> ImportTargetName(QSqlDatabase target, const QString& module, const QString& name);

/// Copies the module's schemes of the given names from a scheme file to the
/// target connection (creating its scheme tables when missing), each under
/// its `ImportTargetName`, and returns the
/// names they were stored under. A scheme whose copy fails is removed again
/// from the target; the schemes imported before it stay.
Result<QStringList> ImportSchemes(QSqlDatabase file, QSqlDatabase target, int kind,
                                  const QString& module, const QStringList& names);

} // namespace qvp
