#pragma once

#include "common/Outcome.h"
#include "store/ValueEncoding.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace qvp {

class TCustomTool;
class TprintScene;

/// The four scheme tables, in the order they are created.
QStringList SchemeTableNames();

/// Whether the connection has the table (names compared without regard to
/// case). The driver's own table list answers for every kind of database.
bool TableExists(const QSqlDatabase& db, const QString& table, int kind);

/// Creates those of the four scheme tables that are missing, in the order
/// way, scene, item, gridcol.
Outcome EnsureSchemeTables(QSqlDatabase db, int kind);

/// Brings the tables of an older database up to date: `v_space` in
/// `qvpnt_gridcol` and `qvpnt_item`, `v_image` in `qvpnt_item`, and no
/// `v_imageFile` in `qvpnt_item`.
Outcome UpgradeSchemeColumns(QSqlDatabase db);

/// Writes the whole page under a name, replacing what was stored under it,
/// in one transaction: on any failure the old scheme stays whole. Item
/// geometry is stored in millimetres by the saving window's pixels per mm.
Outcome SaveScheme(QSqlDatabase db, const TprintScene& scene, const QString& module,
                   const QString& name, PixelsPerMm ppm = {});

struct LoadOptions {
    /// Pixels per millimetre of the loading window.
    PixelsPerMm ppm;
    /// The designer reads the auto-space flags; the preview's own loading
    /// leaves them false.
    bool readAutoSpace = true;
    /// Called for every item created, after it joined the page's items (the
    /// designer hooks its handlers there).
    std::function<void(TCustomTool&)> hook;
};

/// Fills an empty page from the stored rows: the page takes the module and
/// name, the stored size and margins, and the items in ascending order. A
/// name that is not stored leaves the page empty, with its name set, and is
/// no failure.
Outcome LoadScheme(QSqlDatabase db, TprintScene& scene, const QString& module, const QString& name,
                   const LoadOptions& options = {});

/// Deletes a scheme's rows from the four tables, in one transaction.
Outcome DeleteScheme(QSqlDatabase db, const QString& module, const QString& name);

/// The scheme names of a module, in the order the database returns them.
Result<QStringList> ListSchemes(QSqlDatabase db, const QString& module);

/// Whether `qvpnt_way` has the scheme (names compared exactly). A database
/// that cannot answer is a failure, never a "no".
Result<bool> SchemeExists(QSqlDatabase db, const QString& module, const QString& name);

/// Copies one scheme's rows of one scheme table from one database to another
/// under a new name (the same name when empty), replacing the target's rows of
/// that name in one transaction. An empty name copies the whole table. Only
/// the columns both tables have are copied.
Outcome CopySchemeRows(QSqlDatabase source, QSqlDatabase target, int kind, const QString& newName,
                       const QString& name, const QString& module, const QString& table);

} // namespace qvp
