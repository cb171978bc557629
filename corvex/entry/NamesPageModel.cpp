#include "NamesPageModel.h"

#include "TeacherNames.h"

#include "common/TextUtil.h"
#include "store/Backups.h"
#include "store/Database.h"
#include "store/Session.h"
#include "store/Table.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// The subjects of `科目节限` in table order, up to the first empty one.
QStringList readSubjects(Database& db)
{
    QStringList list;
    Table t(db, u"科目节限"_s);
    for (t.first(); !t.eof(); t.next()) {
        const QString subject = t.text(u"科目"_s);
        if (subject.isEmpty())
            break;
        list << subject;
    }
    return list;
}

} // namespace

NamesPageModel::NamesPageModel(Session& session)
    : m_session(session), m_plan(session.db(), u"老师表"_s)
{
    // The plan grid's widths, in characters, as the plan tools show it,
    // and the names and grades narrow enough to see a row at once.
    const std::pair<int, int> widths[] = {{0, 2}, {1, 6}, {2, 5}, {3, 4}, {4, 4},
                                          {5, 1}, {6, 4}, {7, 6}, {8, 5}, {10, 3}};
    for (const auto& [column, characters] : widths)
        m_plan.setColumnWidth(column, characters);
}

QString NamesPageModel::planText(int row, const QString& field) const
{
    const int column = m_plan.fieldIndex(field);
    if (row < 0 || row >= m_plan.rowCount() || column < 0)
        return {};
    return m_plan.value(row, column).toString();
}

void NamesPageModel::show()
{
    m_editMode = EditMode::SemiAutomatic;
    m_plan.reload();
    m_current = m_plan.rowCount() > 0 ? 0 : -1;
    m_subjects = readSubjects(m_session.db());
    m_pick = 0;
    m_copyPlanToList = false;
    showCurrentRow();
    fillNameButtons();
}

void NamesPageModel::showCurrentRow()
{
    const QString subject = planText(m_current, u"科目"_s);
    chooseSubject(subject);
    m_nameText = planText(m_current, u"姓名"_s);
    // A row without a subject keeps the buttons of the row before.
    if (!subject.isEmpty())
        fillNameButtons();
}

void NamesPageModel::goToRow(int row)
{
    if (row < 0 || row >= m_plan.rowCount())
        return;
    m_current = row;
    showCurrentRow();
}

void NamesPageModel::previous()
{
    goToRow(m_current > 0 ? m_current - 1 : m_current);
}

void NamesPageModel::next()
{
    goToRow(m_current + 1 < m_plan.rowCount() ? m_current + 1 : m_current);
}

void NamesPageModel::chooseSubject(const QString& subject)
{
    m_subjectText = subject;
    m_nameChoices = subject.isEmpty() ? QStringList() : teacherNamesOf(m_session.db(), subject);
    m_nameChoices << QString();
}

void NamesPageModel::typeName(const QString& name)
{
    m_nameText = name;
    m_pick = 1;
}

void NamesPageModel::fillNameButtons()
{
    m_buttonSubject = planText(m_current, u"科目"_s);
    m_buttonNames =
        m_buttonSubject.isEmpty() ? QStringList() : teacherNamesOf(m_session.db(), m_buttonSubject);
}

void NamesPageModel::pressNameButton(int number)
{
    m_pick = number;
    // The list as it is now: the button stands for its place in it.
    const QStringList names =
        m_buttonSubject.isEmpty() ? QStringList() : teacherNamesOf(m_session.db(), m_buttonSubject);
    m_pickedName = names.value(number - FirstNameButton);
    confirm();
}

void NamesPageModel::confirm()
{
    Database& db = m_session.db();
    // One action of the user: the copy of the database, if one is due, is
    // kept once, before anything is written, and everything is written in
    // one transaction.
    UserAction action(m_session);
    if (m_copyPlanToList)
        m_session.keepBackup(BackupReason::AssignmentPlan);
    Transaction tx(db);
    if (m_current >= 0) {
        const qint64 rowId = m_plan.rowId(m_current);
        if (m_pick == 1) {
            const QString name = TrimBlanks(m_nameText);
            m_pick = 0;
            writePlanName(m_session, rowId, name, true);
        } else {
            writePlanName(m_session, rowId, m_pickedName, false);
        }
    }
    if (m_copyPlanToList)
        copyPlanNamesToList(m_session, m_session.hints().PlanMode == 2);
    tx.commit();

    m_plan.reload();
    // The row shown next: the first after a copy into the list, the next
    // one in fully automatic mode; the buttons then show a name just added.
    if (m_copyPlanToList)
        goToRow(0);
    else if (m_editMode == EditMode::FullyAutomatic)
        next();
    else
        goToRow(m_current);
}

} // namespace corvex
