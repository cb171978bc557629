#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvex {

class Database;
class Session;

/// The list of known teachers, table `教师姓名`, held in memory: each row's
/// name and subject in stored order. A row with an empty name is free.
/// Changes stay in memory until `store`, so a bulk operation writes them in
/// its own transaction or not at all.
///
/// Each name is listed once, with the subject it was first added with. A
/// new name takes the first free row; when no row is free a row is
/// appended (the list has no fixed size).
class TeacherNameList
{
public:
    /// Reads every row of `教师姓名`. Throws DbError.
    explicit TeacherNameList(Database& db);

    /// Adds a name with its subject; false (nothing changes) when the name
    /// is empty or already listed, with whatever subject.
    bool add(const QString& name, const QString& subject);
    /// Empties the name and the subject of every row.
    void clear();
    /// Writes the changed rows back and appends the new ones. Call inside
    /// a transaction; throws DbError.
    void store(Database& db) const;

    struct Entry {
        QString name;
        QString subject;
        bool changed = false;
    };
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::size_t m_storedRows = 0; // rows the table had when read
    std::size_t m_firstFree = 0;  // no free row comes before it
    QSet<QString> m_names;
};

/// The names listed for a subject in `教师姓名`, in table order, each once
/// (where it first appears) and without empty ones: the name buttons and
/// the pick lists. Throws DbError.
QStringList teacherNamesOf(Database& db, const QString& subject);

/// Adds one name to `教师姓名` (see TeacherNameList::add), in a transaction
/// of its own. Returns whether it was added.
bool addTeacherName(Session& session, const QString& name, const QString& subject);

/// Writes a teacher's name into one row of the plan `老师表`, addressed by
/// its row id; with `addToList` the name also goes into `教师姓名` with the
/// row's subject. One transaction. Returns false (nothing written) when the
/// row is no longer there.
bool writePlanName(Session& session, qint64 planRowId, const QString& name, bool addToList);

/// "从任课计划到教师姓名": with `emptyFirst` (the basic-information window
/// asked to delete the teacher names) every row of `教师姓名` is emptied
/// first; then the name of every plan row that has one goes into the list
/// with the row's subject, in plan order. Keeps a copy of the database
/// first, then writes in one transaction. Returns the number of names
/// added.
int copyPlanNamesToList(Session& session, bool emptyFirst);

} // namespace corvex
