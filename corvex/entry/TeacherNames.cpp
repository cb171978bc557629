/*
 * Holds table `教师姓名` in memory as TeacherNameList and offers the writes built on it. The
 * constructor reads every row; add fills the first free row or appends one; clear empties every
 * row. store writes back changed rows and appends the rest. Each free writer opens a transaction,
 * loads a list or runs a query, stores and commits. teacherNamesOf reads one subject's names by
 * query instead of through the list.
 */
#include "TeacherNames.h"

#include "store/Backups.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "store/Table.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

const QString kNames = u"教师姓名"_s;
const QString kPlan = u"老师表"_s;
const QString kName = u"姓名"_s;
const QString kSubject = u"科目"_s;

} // namespace

TeacherNameList::TeacherNameList(Database& db)
{
    Table t(db, kNames);
    for (t.first(); !t.eof(); t.next()) {
        // Rows with an empty name are kept as entries, so entry i stays table row i + 1; only
        // non-empty names enter the set.
        Entry e{t.text(kName), t.text(kSubject)};
        if (!e.name.isEmpty())
            m_names.insert(e.name);
        m_entries.push_back(std::move(e));
    }
    // Entries below this index are table rows, and those from it on are rows added by add.
    m_storedRows = m_entries.size();
}

bool TeacherNameList::add(const QString& name, const QString& subject)
{
    // The whole list is searched first: a name listed after a free row is
    // still listed, and is not stored a second time.
    if (name.isEmpty() || m_names.contains(name))
        return false;
    // The scan resumes where the last one stopped. For example, with names A, "", B, the first add
    // takes index 1 and the next one scans on to 3 and appends. clear resets the start to 0.
    while (m_firstFree < m_entries.size() && !m_entries[m_firstFree].name.isEmpty())
        ++m_firstFree;
    if (m_firstFree == m_entries.size())
        m_entries.push_back({});
    Entry& e = m_entries[m_firstFree];
    e.name = name;
    e.subject = subject;
    e.changed = true;
    m_names.insert(name);
    return true;
}

void TeacherNameList::clear()
{
    for (Entry& e : m_entries) {
        // Rows that are already empty are left untouched and unmarked, so store does not rewrite
        // them.
        if (e.name.isEmpty() && e.subject.isEmpty())
            continue;
        e.name.clear();
        e.subject.clear();
        e.changed = true;
    }
    m_names.clear();
    m_firstFree = 0;
}

void TeacherNameList::store(Database& db) const
{
    Table t(db, kNames);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (i < m_storedRows) {
            if (!e.changed)
                continue;
            // Table rows are numbered from 1 here, so entry 0 is row 1.
            t.goToRow(static_cast<int>(i) + 1);
            t.edit();
        } else {
            // Entries past the rows read are appended in their order, whatever their name.
            t.append();
        }
        t.setText(kName, e.name);
        t.setText(kSubject, e.subject);
        t.post();
    }
}

QStringList teacherNamesOf(Database& db, const QString& subject)
{
    // Ordered by rowid so that names keep table order; the loop then drops empty names and
    // repeats.
    Query q(db, u"select 姓名 from 教师姓名 where 科目 = :subject order by rowid"_s);
    q.bind(u":subject"_s, subject);
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.text(0);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

bool addTeacherName(Session& session, const QString& name, const QString& subject)
{
    Transaction tx(session.db());
    TeacherNameList list(session.db());
    // store runs even when add returned false; with no entry changed it writes nothing.
    const bool added = list.add(name, subject);
    list.store(session.db());
    tx.commit();
    return added;
}

bool writePlanName(Session& session, qint64 planRowId, const QString& name, bool addToList)
{
    Database& db = session.db();
    Transaction tx(db);
    Query row(db, u"select 科目 from 老师表 where rowid = :id"_s);
    row.bind(u":id"_s, planRowId);
    row.open();
    // A missing row returns before commit, so neither the name nor the list is written.
    if (row.isEmpty())
        return false;
    const QString subject = row.text(0);
    Query update(db, u"update 老师表 set 姓名 = :name where rowid = :id"_s);
    update.bind(u":name"_s, name);
    update.bind(u":id"_s, planRowId);
    update.exec();
    if (addToList) {
        TeacherNameList list(db);
        list.add(name, subject);
        list.store(db);
    }
    tx.commit();
    return true;
}

int copyPlanNamesToList(Session& session, bool emptyFirst)
{
    Database& db = session.db();
    // The backup is kept before the transaction begins.
    session.keepBackup(BackupReason::AssignmentPlan);
    Transaction tx(db);
    TeacherNameList list(db);
    // emptyFirst clears the list in memory; the emptied rows are written by the same store as the
    // added names.
    if (emptyFirst)
        list.clear();
    int added = 0;
    Table plan(db, kPlan);
    for (plan.first(); !plan.eof(); plan.next())
        if (list.add(plan.text(kName), plan.text(kSubject)))
            ++added;
    list.store(db);
    tx.commit();
    return added;
}

} // namespace corvex
