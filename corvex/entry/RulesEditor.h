#pragma once

#include "PlanEditor.h"
#include "Rules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvex {

class Session;

/// The texts of the rule boxes and the tick of "规则".
struct RuleBoxes {
    QString key;          // Edit1 "编号"
    bool binding = false; // CheckBox2 "规则"
    QString teacher;      // ComboBox7 "姓名"
    QString subject;      // ComboBox8 "科目"
    QString grade;        // ComboBox9 "年级"
    QString classInGrade; // ComboBox10 "班"
    QString schoolClass;  // Edit3 "班级"
    QString days;         // Edit5 "天"
    QString periods;      // Edit6 "节"
};

/// "细规则" without widgets: the list of rules, the edit group and its pick
/// lists, and adding, modifying, deleting and finding rules.
///
/// "添加" looks for a free row first: when there is one (the last of them),
/// nothing is written and its 编号 goes into the key box, for "修改" to
/// store the rule there; otherwise the rule is written into a new row,
/// also when the table is empty. In "查询" mode choosing a teacher, subject,
/// grade or class lists the rules with that value (a class: of the chosen
/// grade too), and "确定" lists those matching every box that is filled in.
/// Input is checked first (days within the week, periods within the day,
/// numbers for 班 and 班级); what does not fit gets an error box and
/// nothing is stored. The window writes the boxes before a call and shows
/// the state afterwards; methods throw DbError except where a failure has
/// its own error box.
class RulesEditor
{
public:
    explicit RulesEditor(Session& session);

    /// The tab is shown: every box and pick list empty, the subject and
    /// grade lists read again.
    void showTab();
    /// The subject and grade lists read again, the boxes as they are.
    void reloadChoices();
    /// "刷新": every rule in 编号 order.
    void refresh();
    /// A radio button of "操作"; "查询" lists every rule by teacher.
    void setMode(EditMode mode);
    /// A click on the list: loads row `index` for "修改"; on an empty list a
    /// help box says to refresh first.
    void loadRow(int index);
    void chooseTeacher();
    void chooseSubject();
    void chooseGrade();
    void chooseClass();
    /// "确定" by the mode.
    void confirm();
    /// "删除": deletes the rules shown at `indexes` (the selected rows).
    void deleteRows(std::vector<int> indexes);

    RuleBoxes& boxes() { return m_boxes; }
    EditMode mode() const { return m_mode; }
    const std::vector<RuleRow>& rows() const { return m_rows; }
    const QStringList& teachers() const { return m_teachers; }
    const QStringList& subjects() const { return m_subjects; }
    const QStringList& grades() const { return m_grades; }
    const QStringList& classes() const { return m_classes; }

private:
    void fill(const RuleFilter& filter);
    /// The boxes as a rule to store; nothing (after an error box) when they
    /// do not hold one.
    std::optional<RuleValues> checkedBoxes();

    Session& m_session;
    EditMode m_mode = EditMode::Add;
    RuleBoxes m_boxes;
    std::vector<RuleRow> m_rows;
    QStringList m_teachers;
    QStringList m_subjects;
    QStringList m_grades;
    QStringList m_classes;
};

} // namespace corvex
