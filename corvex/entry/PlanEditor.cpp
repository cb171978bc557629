/*
 * Edits the teaching plan in `老师表`, binding every value as a parameter. fill runs a select and
 * turns each row into PlanListRow texts for the list. loadRow copies one list row into the boxes
 * and switches to modify mode. confirm dispatches by mode to addRow or modifyRow; both check the
 * boxes with checkNumbers before writing through updatePlanRow. After a write only the affected
 * list entry is replaced, by reading the stored row back, and m_shownRow and m_focus hold what the
 * window should show until it takes them.
 */
#include "PlanEditor.h"

#include "common/TextUtil.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Query.h"
#include "store/Session.h"
#include "store/WindowHelp.h"
#include "texts/EntryTexts.h"

#include <optional>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The text the class, code and partner-class boxes are reset to.
const QString kZero = u"0"_s;

/// The texts of a select up to the first empty one.
QStringList listUpToEmpty(Session& session, const QString& sql)
{
    QStringList out;
    Query q(session.db(), sql);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString value = q.text(0);
        // Reading stops at the first empty value, so values after a gap are left out.
        if (value.isEmpty())
            break;
        out << value;
    }
    return out;
}

/// 班数 of the first grade of that name; nothing when there is none.
std::optional<qint64> classCountOf(Session& session, const QString& grade)
{
    // Ordering by _rowid_ makes the first row of a repeated grade name the one read; no row gives
    // nothing, unlike a row with 班数 0.
    Query q(session.db(), u"select 班数 from 科目 where 年级 = :grade order by _rowid_"_s);
    q.bind(u":grade"_s, grade);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.integer(0);
}

/// A whole number typed into a box (blanks around it allowed).
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12; an empty text or "12a" gives nothing.
    const qint64 n = TrimBlanks(text).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Columns are read by name, so every select feeding this uses `select *` on 老师表.
PlanListRow listRow(const Query& q)
{
    PlanListRow r;
    r.key = q.text(u"编号"_s);
    r.teacher = q.text(u"姓名"_s);
    r.classNumber = q.text(u"班级"_s);
    r.subject = q.text(u"科目"_s);
    r.grade = q.text(u"年级"_s);
    r.classInGrade = q.text(u"班"_s);
    r.code = q.text(u"每周信息"_s);
    r.partnerTeacher = q.text(u"合作老师"_s);
    r.partnerClassNumber = q.text(u"合作班级"_s);
    r.partnerClass = q.text(u"合作班"_s);
    r.gradeOrder = q.text(u"年级序"_s);
    return r;
}

/// The update of one plan row by its key, every value bound.
int updatePlanRow(Session& session, qint64 key, const PlanBoxes& boxes, qint64 classInGrade,
                  qint64 code, qint64 partnerClass)
{
    // 班级, 合作班级 and 年级序 are not written here; the list shows whatever the table holds for them.
    Query update(session.db(),
                 u"update 老师表 set 姓名 = :name, 科目 = :subject, 年级 = :grade, 班 = :cls, "
                 u"每周信息 = :code, 合作老师 = :partner, 合作班 = :pcls where 编号 = :key"_s);
    update.bind(u":name"_s, TrimBlanks(boxes.teacher));
    update.bind(u":subject"_s, TrimBlanks(boxes.subject));
    update.bind(u":grade"_s, TrimBlanks(boxes.grade));
    update.bind(u":cls"_s, classInGrade);
    update.bind(u":code"_s, code);
    update.bind(u":partner"_s, TrimBlanks(boxes.partnerTeacher));
    update.bind(u":pcls"_s, partnerClass);
    update.bind(u":key"_s, key);
    // The number of changed rows is returned: addRow needs exactly 1, and modifyRow takes 0 as a
    // missing key.
    return update.exec();
}

} // namespace

QStringList subjectChoices(Session& session)
{
    return listUpToEmpty(session, u"select 科目 from 科目节限 order by _rowid_"_s);
}

QStringList gradeChoices(Session& session)
{
    return listUpToEmpty(session, u"select 年级 from 科目 order by _rowid_"_s);
}

QStringList teacherChoices(Session& session, const QString& subject)
{
    QStringList names;
    Query q(session.db(), u"select 姓名 from 老师表 where 科目 = :subject order by _rowid_"_s);
    q.bind(u":subject"_s, subject);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.text(0);
        // Empty names are skipped and repeats keep their first place: A, B, A gives A, B.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    // The last entry is empty, so a co-teacher can be taken away again.
    names << QString();
    return names;
}

QStringList classChoices(Session& session, const QString& grade)
{
    QStringList classes;
    // An unknown grade counts as 0 classes and gives an empty list; 班数 3 gives "1", "2", "3".
    const qint64 count = classCountOf(session, grade).value_or(0);
    for (qint64 c = 1; c <= count; ++c)
        classes << QString::number(c);
    return classes;
}

PlanEditor::PlanEditor(Session& session) : m_session(session) {}

PlanEditor::Focus PlanEditor::takeFocus()
{
    // Taking resets the value, so the window acts on each request once.
    const Focus f = m_focus;
    m_focus = Focus::Unchanged;
    return f;
}

int PlanEditor::takeShownRow()
{
    const int row = m_shownRow;
    m_shownRow = -1;
    return row;
}

void PlanEditor::clearBoxes()
{
    m_boxes.teacher.clear();
    m_boxes.key.clear();
    m_boxes.subject.clear();
    m_boxes.grade.clear();
    // The code and class boxes go back to "0" rather than empty, and the partner boxes keep their
    // texts here.
    m_boxes.code = kZero;
    m_boxes.classInGrade = kZero;
}

void PlanEditor::showTab()
{
    clearBoxes();
    // The partner boxes are reset only when the tab is shown, so successive adds and modifies keep
    // the same partner teacher and class.
    m_boxes.partnerTeacher.clear();
    m_boxes.partnerClass = kZero;
    reloadChoices();
}

void PlanEditor::reloadChoices()
{
    m_subjects = subjectChoices(m_session);
    m_grades = gradeChoices(m_session);
}

void PlanEditor::fill(const QString& sql, const std::function<void(Query&)>& bind,
                      bool withoutSubject, const QString& failure)
{
    // Both counters restart before the query runs, so even a failed fill starts the add positions
    // over.
    m_currentRow = 0;
    m_addCount = 0;
    try {
        Query q(m_session.db(), sql);
        if (bind)
            bind(q);
        q.open();
        std::vector<PlanListRow> rows;
        for (q.first(); !q.eof(); q.next())
            if (withoutSubject || !q.text(u"科目"_s).isEmpty())
                rows.push_back(listRow(q));
        m_rows = std::move(rows);
    } catch (const DbError&) {
        // A failure leaves an empty list rather than stale rows.
        m_rows.clear();
        m_session.prompter().error(failure);
    }
}

void PlanEditor::refresh()
{
    fill(u"select * from 老师表 order by 编号"_s, {}, false, texts::listRefreshFailed);
}

void PlanEditor::setMode(EditMode mode)
{
    m_mode = mode;
    // Modify mode is not set up here; loadRow switches to it when a row is picked.
    if (mode == EditMode::Add) {
        clearBoxes();
        m_focus = Focus::SubjectBox;
    } else if (mode == EditMode::Query) {
        fill(u"select * from 老师表 order by 姓名, 编号"_s, {}, true, texts::listRefreshFailed);
    }
}

void PlanEditor::loadRow(int index)
{
    if (m_rows.empty()) {
        m_session.prompter().help(texts::pickAfterRefresh);
        return;
    }
    // An index outside the list is ignored without a message.
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const PlanListRow& row = m_rows[static_cast<std::size_t>(index)];
    m_mode = EditMode::Modify;
    m_boxes.key = row.key;
    m_boxes.teacher = row.teacher;
    m_boxes.subject = row.subject;
    m_boxes.grade = row.grade;
    // The class list is rebuilt for the row's grade before its class is shown.
    m_classes = classChoices(m_session, row.grade);
    m_boxes.classInGrade = row.classInGrade;
    m_boxes.code = row.code;
    m_boxes.partnerTeacher = row.partnerTeacher;
    m_boxes.partnerClass = row.partnerClass;
    m_currentRow = index;
    // The key box is locked so the modify goes to the 编号 that was loaded.
    m_keyEnabled = false;
}

void PlanEditor::chooseSubject()
{
    // The name lists follow the subject in every mode; only query mode refills the plan list.
    m_names = teacherChoices(m_session, m_boxes.subject);
    if (m_mode == EditMode::Query)
        fill(
            u"select * from 老师表 where 科目 = :s0 order by _rowid_"_s,
            [this](Query& q) { q.bind(u":s0"_s, m_boxes.subject); }, true, texts::planQueryFailed);
}

void PlanEditor::chooseGrade()
{
    m_classes = classChoices(m_session, m_boxes.grade);
    if (m_mode == EditMode::Query)
        fill(
            u"select * from 老师表 where 年级 = :s0 order by _rowid_"_s,
            [this](Query& q) { q.bind(u":s0"_s, m_boxes.grade); }, true, texts::planQueryFailed);
}

void PlanEditor::chooseClass()
{
    if (m_mode != EditMode::Query)
        return;
    fill(
        u"select * from 老师表 where 年级 = :s0 and 班 = :b0 order by _rowid_"_s,
        [this](Query& q) {
            q.bind(u":s0"_s, m_boxes.grade);
            const auto number = wholeNumber(m_boxes.classInGrade);
            // A class that parses is bound as a number, so " 2 " matches 2; any other text is
            // bound as typed.
            q.bind(u":b0"_s, number ? QVariant(*number) : QVariant(m_boxes.classInGrade));
        },
        true, texts::planQueryFailed);
}

void PlanEditor::chooseName()
{
    if (m_mode != EditMode::Query)
        return;
    fill(
        u"select * from 老师表 where 姓名 = :s0 order by _rowid_"_s,
        [this](Query& q) { q.bind(u":s0"_s, m_boxes.teacher); }, true, texts::planQueryFailed);
}

void PlanEditor::confirm()
{
    // An empty weekly code is refused in every mode; in query mode nothing further happens either
    // way.
    if (TrimBlanks(m_boxes.code).isEmpty()) {
        m_session.prompter().help(texts::planCodeEmpty);
        return;
    }
    if (m_mode == EditMode::Add)
        addRow();
    else if (m_mode == EditMode::Modify)
        modifyRow();
}

QString PlanEditor::checkNumbers(qint64& classInGrade, qint64& code, qint64& partnerClass)
{
    // An unknown grade or one with 班数 0 gives no upper bound: the class only has to be at least 1.
    // With 班数 4, class "5" is out of range, and "x" also gets the out-of-range text.
    const std::optional<qint64> classes = classCountOf(m_session, TrimBlanks(m_boxes.grade));
    const auto cls = wholeNumber(m_boxes.classInGrade);
    if (!cls || *cls < 1 || (classes && *classes > 0 && *cls > *classes))
        return classes && *classes > 0
                   ? texts::planClassOutOfRange.arg(m_boxes.classInGrade).arg(*classes)
                   : texts::planClassNotNumber.arg(m_boxes.classInGrade);
    classInGrade = *cls;

    // A weekly code has at most five digits (a five-digit one names days).
    const auto weekly = wholeNumber(m_boxes.code);
    // 12345 passes; 100000 and -1 are refused.
    if (!weekly || *weekly < 0 || *weekly > 99999)
        return texts::planCodeNotNumber.arg(m_boxes.code);
    code = *weekly;

    // An empty partner class counts as 0. 0 is allowed, and the upper bound is 班数, as for the
    // class.
    const auto partner = TrimBlanks(m_boxes.partnerClass).isEmpty()
                             ? std::optional<qint64>(0)
                             : wholeNumber(m_boxes.partnerClass);
    if (!partner || *partner < 0 || (classes && *classes > 0 && *partner > *classes))
        return classes && *classes > 0
                   ? texts::planPartnerOutOfRange.arg(m_boxes.partnerClass).arg(*classes)
                   : texts::planPartnerNotNumber.arg(m_boxes.partnerClass);
    partnerClass = *partner;
    return {};
}

PlanListRow PlanEditor::readRow(qint64 key)
{
    Query q(m_session.db(), u"select * from 老师表 where 编号 = :key"_s);
    q.bind(u":key"_s, key);
    q.open();
    // A key no longer in the table gives an empty row.
    return q.isEmpty() ? PlanListRow{} : listRow(q);
}

void PlanEditor::addRow()
{
    // The name is copied before any check so every error box can name the row; unlike a modify, an
    // add does not require a name.
    const QString name = m_boxes.teacher;
    qint64 classInGrade = 0, code = 0, partnerClass = 0;
    if (const QString why = checkNumbers(classInGrade, code, partnerClass); !why.isEmpty()) {
        m_session.prompter().error(texts::planAddFailed.arg(name) + u'\n' + why);
        return;
    }
    qint64 key = 0;
    try {
        Database& db = m_session.db();
        Transaction tx(db);
        // The first free row is used before a row is appended, also when
        // the table has none at all.
        Query free(db, u"select 编号 from 老师表 where coalesce(姓名, '') = '' "
                       u"order by _rowid_ limit 1"_s);
        free.open();
        if (!free.isEmpty()) {
            // An add with an empty name writes a row that this query finds free again on the next
            // add.
            key = free.integer(0);
        } else {
            // The placeholder row gets its values from the update below, within the same
            // transaction, and its new rowid is used as its 编号.
            Query append(db, u"insert into 老师表 (姓名) values ('')"_s);
            append.exec();
            Query id(db, u"select last_insert_rowid()"_s);
            id.open();
            key = id.integer(0);
        }
        // A count other than 1 is thrown and caught below, so it shows the same error box as a
        // database failure and nothing is committed.
        if (updatePlanRow(m_session, key, m_boxes, classInGrade, code, partnerClass) != 1)
            throw DbError(texts::planAddFailed.arg(name));
        tx.commit();
    } catch (const DbError&) {
        m_session.prompter().error(texts::planAddFailed.arg(name));
        return;
    }
    m_boxes.key = QString::number(key);

    // The n-th add since the list was filled shows in its n-th row; once
    // the list has no such row, at its end.
    const PlanListRow shown = readRow(key);
    // With 5 rows in the list, the third add since the fill replaces entry 2, and the sixth is
    // appended as entry 5.
    if (m_addCount < static_cast<int>(m_rows.size())) {
        m_currentRow = m_addCount;
        m_rows[static_cast<std::size_t>(m_currentRow)] = shown;
    } else {
        m_rows.push_back(shown);
        m_currentRow = static_cast<int>(m_rows.size()) - 1;
    }
    ++m_addCount;
    m_shownRow = m_currentRow;
    // The boxes are kept after an add, so the next add starts from the same subject and grade with
    // the focus on the class.
    m_focus = Focus::ClassBox;
}

void PlanEditor::modifyRow()
{
    const QString name = m_boxes.teacher;
    // Unlike an add, a modify refuses a blank name.
    if (TrimBlanks(name).isEmpty()) {
        m_session.prompter().error(texts::planNameInvalid);
        return;
    }
    const auto key = wholeNumber(m_boxes.key);
    if (!key) {
        m_session.prompter().error(texts::planModifyFailed.arg(name) + u'\n' +
                                   texts::planKeyMissing);
        return;
    }
    qint64 classInGrade = 0, code = 0, partnerClass = 0;
    if (const QString why = checkNumbers(classInGrade, code, partnerClass); !why.isEmpty()) {
        m_session.prompter().error(texts::planModifyFailed.arg(name) + u'\n' + why);
        return;
    }
    int changed = 0;
    try {
        changed = updatePlanRow(m_session, *key, m_boxes, classInGrade, code, partnerClass);
    } catch (const DbError&) {
        m_session.prompter().error(texts::planModifyFailed.arg(name));
        return;
    }
    // Zero changed rows means the key is no longer in the table, for example after a delete.
    if (changed == 0) {
        m_session.prompter().error(texts::planModifyFailed.arg(name) + u'\n' +
                                   texts::planKeyNotFound.arg(*key));
        return;
    }
    // The list entry is refreshed only when the current row still exists, for example not after
    // the list was emptied.
    if (m_currentRow >= 0 && m_currentRow < static_cast<int>(m_rows.size())) {
        m_rows[static_cast<std::size_t>(m_currentRow)] = readRow(*key);
        m_shownRow = m_currentRow;
    }
    clearBoxes();
    m_focus = Focus::SubjectBox;
}

void PlanEditor::deleteRow(int index)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const QString key = m_rows[static_cast<std::size_t>(index)].key;
    try {
        Query remove(m_session.db(), u"delete from 老师表 where 编号 = :key"_s);
        // A key that is not a number is bound as 0.
        remove.bind(u":key"_s, wholeNumber(key).value_or(0));
        remove.exec();
    } catch (const DbError&) {
        m_session.prompter().error(texts::rowDeleteFailed.arg(key));
        return;
    }
    // The list entry goes only after the delete ran without error, whether or not a row matched.
    // The current row moves up with the rows after it: current 4, delete 2, gives 3.
    m_rows.erase(m_rows.begin() + index);
    if (m_currentRow > index)
        --m_currentRow;
}

} // namespace corvex
