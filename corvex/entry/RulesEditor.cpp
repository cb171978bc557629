/*
 * Holds the state behind the rules tab and applies the window's actions to 规则 through the Rules
 * functions. The window fills m_boxes, calls a method, and then reads the mode, the list and the
 * pick lists back. fill replaces the listed rows and turns a database failure into an error box
 * with an empty list. The mode set by setMode or loadRow decides whether confirm lists, appends or
 * stores, and deleteRows works on indexes into the rows last listed.
 */
#include "RulesEditor.h"

#include "common/TextUtil.h"
#include "store/DbError.h"
#include "store/Session.h"
#include "texts/EntryTexts.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

RulesEditor::RulesEditor(Session& session) : m_session(session) {}

void RulesEditor::showTab()
{
    // Resets binding to unticked and empties the teacher and class lists, which depend on the
    // subject and grade chosen.
    m_boxes = RuleBoxes{};
    m_teachers.clear();
    m_classes.clear();
    reloadChoices();
}

void RulesEditor::reloadChoices()
{
    m_subjects = subjectChoices(m_session);
    m_grades = gradeChoices(m_session);
}

void RulesEditor::fill(const RuleFilter& filter)
{
    try {
        m_rows = listRules(m_session.db(), filter);
    } catch (const DbError&) {
        m_rows.clear();
        // isEmpty ignores byTeacherName, so a failure of the by-teacher list from setMode gets the
        // refresh message.
        m_session.prompter().error(filter.isEmpty() ? texts::listRefreshFailed
                                                    : texts::planQueryFailed);
    }
}

void RulesEditor::refresh()
{
    fill({});
}

void RulesEditor::setMode(EditMode mode)
{
    m_mode = mode;
    if (mode == EditMode::Query)
        fill({.byTeacherName = true});
}

void RulesEditor::loadRow(int index)
{
    if (m_rows.empty()) {
        m_session.prompter().help(texts::pickAfterRefresh);
        return;
    }
    // An index outside the list is ignored without a message.
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const RuleRow& r = m_rows[static_cast<std::size_t>(index)];
    m_mode = EditMode::Modify;
    m_boxes.key = QString::number(r.key);
    m_boxes.binding = r.binding;
    m_boxes.teacher = r.teacher;
    m_boxes.subject = r.subject;
    m_boxes.grade = r.grade;
    m_boxes.classInGrade = r.classInGrade;
    m_boxes.schoolClass = r.schoolClass;
    m_boxes.days = r.days;
    m_boxes.periods = r.periods;
}

void RulesEditor::chooseTeacher()
{
    if (m_mode == EditMode::Query)
        fill({.teacher = m_boxes.teacher});
}

void RulesEditor::chooseSubject()
{
    // The teacher list follows the subject in every mode; only the listing waits for 查询.
    m_teachers = teacherChoices(m_session, m_boxes.subject);
    if (m_mode == EditMode::Query)
        fill({.subject = m_boxes.subject});
}

void RulesEditor::chooseGrade()
{
    m_classes = classChoices(m_session, m_boxes.grade);
    if (m_mode == EditMode::Query)
        fill({.grade = m_boxes.grade});
}

void RulesEditor::chooseClass()
{
    // A class is listed within its grade box, both trimmed, while the teacher, subject and grade
    // picks pass the box text as it is.
    if (m_mode == EditMode::Query)
        fill(
            {.grade = TrimBlanks(m_boxes.grade), .classInGrade = TrimBlanks(m_boxes.classInGrade)});
}

std::optional<RuleValues> RulesEditor::checkedBoxes()
{
    // The order must follow RuleInput's members: binding, teacher, subject, grade, classInGrade,
    // schoolClass, days, periods.
    const RuleInput input{m_boxes.binding, m_boxes.teacher,      m_boxes.subject,
                          m_boxes.grade,   m_boxes.classInGrade, m_boxes.schoolClass,
                          m_boxes.days,    m_boxes.periods};
    QString message;
    auto values = checkRule(input, m_session.params(), message);
    if (!values)
        m_session.prompter().error(message);
    return values;
}

void RulesEditor::confirm()
{
    if (m_mode == EditMode::Query) {
        // Empty boxes drop out of the filter, so with all four empty every rule is listed.
        fill({.teacher = TrimBlanks(m_boxes.teacher),
              .subject = TrimBlanks(m_boxes.subject),
              .grade = TrimBlanks(m_boxes.grade),
              .classInGrade = TrimBlanks(m_boxes.classInGrade)});
        return;
    }
    const auto values = checkedBoxes();
    if (!values)
        return;
    if (m_mode == EditMode::Add) {
        // A free row is handed out for "修改" rather than written.
        if (const auto free = lastFreeRule(m_session.db())) {
            m_boxes.key = QString::number(*free);
        } else {
            m_boxes.key = QString::number(appendRule(m_session, *values));
        }
    } else {
        bool ok = false;
        // The key box is parsed after trimming; text that is not a whole number stops the action
        // before any write.
        const qint64 key = TrimBlanks(m_boxes.key).toLongLong(&ok);
        if (!ok) {
            m_session.prompter().error(texts::ruleKeyInvalid.arg(m_boxes.key));
            return;
        }
        if (!storeRule(m_session, key, *values)) {
            m_session.prompter().error(texts::ruleKeyNotFound.arg(key));
            return;
        }
    }
    refresh();
}

void RulesEditor::deleteRows(std::vector<int> indexes)
{
    // From the last row to the first, so removing rows moves none still to go.
    std::sort(indexes.begin(), indexes.end());
    // Example: [2, 0, 2] becomes [0, 2], and row 2 is deleted before row 0.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        const int index = *it;
        if (index < 0 || index >= static_cast<int>(m_rows.size()))
            continue;
        const qint64 key = m_rows[static_cast<std::size_t>(index)].key;
        try {
            // A false return (no such row) still removes the row from the list, while a delete
            // that throws keeps it shown.
            deleteRule(m_session, key);
        } catch (const DbError&) {
            m_session.prompter().error(texts::rowDeleteFailed.arg(key));
            continue;
        }
        m_rows.erase(m_rows.begin() + index);
    }
}

} // namespace corvex
