#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace corvex {

class Database;
class Session;
class Transaction;

namespace history {

/// One stored value exactly as SQLite holds it (type included, so NULL, ''
/// and 0 stay apart).
struct Value {
    int type = 5; // SQLITE_NULL
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // text (UTF-8) or blob

    bool operator==(const Value&) const = default;
};
using RowValues = std::vector<Value>;

/// A row as a step found it before and left it after; a missing image is a
/// row that was not there (appended, or deleted by the step).
struct RowChange {
    qint64 rowid = 0;
    std::optional<RowValues> before;
    std::optional<RowValues> after;
};

/// The rows one step changed in one table, with the table's columns as
/// they were.
struct TableChange {
    QString table;
    QStringList columns;
    std::vector<RowChange> rows;
};

} // namespace history

/// The history of the user's hand edits of the timetables (exchanges,
/// placements, deletions, grid edits), for undo and redo as long as the
/// program runs. Each session keeps one, shared by every window:
/// `TimetableHistory::of(session)`.
///
/// A step records the rows it changed in 课表, 大课表, 合班表 and 老师课表 (and
/// in any other table its maker names), as images before and after, with
/// their row ids. `undo` puts the before images back and `redo` the after
/// images, each in one transaction; row ids, NULLs and types come back
/// exactly. The rows are noted as the step writes them (SQLite's pre-update
/// hook on the session's connection), so a step costs what it writes, not
/// what the tables hold. A step can only be undone while its rows still hold what it
/// left: when another operation (scheduling, a reset, " 课表生成", a restored
/// copy of the database) has changed them since, undo refuses with a box,
/// changes nothing, and the history starts over. A new step drops what
/// could be redone.
///
/// Recording a step, for any window: replace the operation's `Transaction`
/// by a `TimetableStep`, with a name the undo button shows:
///
/// ```cpp
/// TimetableStep step(session, name); // what the undo button shows
/// ... write 课表 and 老师课表 ...
/// step.commit(); // commits the transaction and records what changed
/// ```
///
/// A step that changed nothing is not recorded; one that is left without
/// `commit` (an exception) is rolled back and not recorded. A step begun
/// inside another becomes part of it (with the tables the outer one names).
/// Windows that show these tables read them again on `restored` (best
/// queued: it comes while the history is still at work).
class TimetableHistory : public QObject
{
    Q_OBJECT
public:
    explicit TimetableHistory(Session& session);
    ~TimetableHistory() override;

    /// The session's history, made on first use.
    static TimetableHistory& of(Session& session);

    /// The tables every step records.
    static const QStringList& recordedTables();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return static_cast<int>(m_undo.size()); }
    int redoCount() const { return static_cast<int>(m_redo.size()); }
    /// The names of the steps undo and redo would take back or do again.
    QString undoName() const;
    QString redoName() const;

    /// Takes back the last step; false when there was none or it was
    /// refused (then a box said why and nothing changed). Throws DbError.
    bool undo();
    /// Does the last step taken back again; false as for undo.
    bool redo();
    /// Forgets every step.
    void clear();

Q_SIGNALS:
    /// A step was recorded, undone or redone, or the history was cleared.
    void changed();
    /// Undo or redo wrote the tables: windows showing them read them again.
    void restored();

private:
    friend class TimetableStep;

    struct Step {
        QString name;
        std::vector<history::TableChange> tables;
    };
    /// The rows a step in progress has touched, as they were before it.
    struct Capture;

    /// Starts noting the rows the connection changes in `tables`.
    void beginCapture(const QStringList& tables);
    /// Stops noting; returns what was noted.
    std::unique_ptr<Capture> endCapture();
    /// A step from its before images and the rows as they are now.
    Step stepOf(QString name, const Capture& capture);
    /// Records a step that changed something.
    void push(Step step);
    /// Puts the before (undo) or after (redo) images of a step back.
    bool apply(const Step& step, bool backwards);
    /// Takes the last step of `from` back (or again), then moves it to `to`.
    bool move(std::vector<Step>& from, std::vector<Step>& to, bool backwards);

    Session& m_session;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    int m_openSteps = 0;
    std::unique_ptr<Capture> m_capture;
};

/// One hand edit of the timetables as one transaction and one step of the
/// history (see TimetableHistory). Left without `commit`, it rolls back.
class TimetableStep
{
public:
    /// `moreTables`: tables the step changes besides the four recorded ones.
    TimetableStep(Session& session, QString name, const QStringList& moreTables = {});
    ~TimetableStep();
    TimetableStep(const TimetableStep&) = delete;
    TimetableStep& operator=(const TimetableStep&) = delete;

    /// Commits the transaction and records the rows that changed.
    void commit();

private:
    TimetableHistory& m_history;
    QString m_name;
    bool m_outermost;
    std::unique_ptr<Transaction> m_transaction;
    bool m_done = false;
};

} // namespace corvex
