#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace corvex {

class Query;
class Session;

/// The three ways "确定" of an edit group works, as its radio buttons say.
enum class EditMode {
    Add,    // "添加"
    Modify, // "修改"
    Query,  // "查询"
};

/// A row of the plan's list: the columns of `老师表` as texts, and 年级序,
/// which the list keeps without showing it.
struct PlanListRow {
    QString key;                // 编号, the row's caption
    QString teacher;            // 姓名
    QString classNumber;        // 班级
    QString subject;            // 科目
    QString grade;              // 年级
    QString classInGrade;       // 班
    QString code;               // 每周信息
    QString partnerTeacher;     // 合作老师
    QString partnerClassNumber; // 合作班级
    QString partnerClass;       // 合作班
    QString gradeOrder;         // 年级序

    bool operator==(const PlanListRow&) const = default;
};

/// The texts of the edit group's boxes.
struct PlanBoxes {
    QString key;            // Edit2 "编号"
    QString teacher;        // ComboBox4 "姓名"
    QString subject;        // ComboBox1 "科目"
    QString grade;          // ComboBox2 "年级"
    QString classInGrade;   // ComboBox3 "班"
    QString code;           // Edit4 "每周信息"
    QString partnerTeacher; // ComboBox11 "合作老师"
    QString partnerClass;   // ComboBox12 "合作班"
};

/// "编辑任课计划" without widgets: the list of plan rows the user fills with
/// "刷新" or a query, the edit group's boxes and pick lists, and adding,
/// modifying and deleting one row of `老师表` at a time with bound
/// parameters.
///
/// The list is a view: it changes only when it is filled again, after an
/// add or a modify (the one row concerned) and after a delete. The window
/// writes what the user typed into `boxes()` before calling a method and
/// shows the state below afterwards. Methods that touch the database throw
/// DbError, except where a failure has its own error box (filling the list,
/// a query, an add, a modify, a delete).
class PlanEditor
{
public:
    /// Where the window puts the keyboard focus after an action.
    enum class Focus { Unchanged, SubjectBox, ClassBox };

    explicit PlanEditor(Session& session);

    /// The tab is shown: empty boxes, the subject and grade lists read again.
    void showTab();
    /// The subject and grade lists read again, the boxes as they are (the
    /// window is back from another one).
    void reloadChoices();
    /// "刷新": every row with a subject, in 编号 order.
    void refresh();
    /// A radio button of "操作": "添加" empties the boxes, "查询" lists the
    /// whole plan by name, free rows included.
    void setMode(EditMode mode);
    /// A click on the list: loads row `index` (the focused one) into the
    /// boxes for "修改"; on an empty list a help box says to refresh first.
    void loadRow(int index);
    /// A subject, grade, class or name chosen: the pick lists follow, and in
    /// query mode the list shows the rows of that subject, grade, class of
    /// the grade, or teacher.
    void chooseSubject();
    void chooseGrade();
    void chooseClass();
    void chooseName();
    /// "确定": adds or modifies by the mode; in query mode only the weekly
    /// code box is tested.
    void confirm();
    /// "删除": deletes the plan row shown at `index` (the focused one).
    void deleteRow(int index);

    PlanBoxes& boxes() { return m_boxes; }
    EditMode mode() const { return m_mode; }
    const std::vector<PlanListRow>& rows() const { return m_rows; }
    /// The list row a modify shows its result in.
    int currentRow() const { return m_currentRow; }
    /// Adds since the list was last filled.
    int addCount() const { return m_addCount; }
    const QStringList& subjects() const { return m_subjects; }
    const QStringList& grades() const { return m_grades; }
    /// The names of the chosen subject, for both name boxes: each once, in
    /// the order first met, then one empty entry.
    const QStringList& names() const { return m_names; }
    /// "1" to 班数 of the chosen grade, for both class boxes.
    const QStringList& classes() const { return m_classes; }
    bool keyEnabled() const { return m_keyEnabled; }
    /// The focus the last action asks for; asking resets it.
    Focus takeFocus();
    /// The list row the last add or modify showed its row in (-1: none);
    /// asking resets it.
    int takeShownRow();

private:
    void clearBoxes();
    /// Fills the list from a select on 老师表; a failure empties the list
    /// and shows `failure`.
    void fill(const QString& sql, const std::function<void(Query&)>& bind, bool withoutSubject,
              const QString& failure);
    void addRow();
    void modifyRow();
    /// The stored row `key` as the list shows it.
    PlanListRow readRow(qint64 key);
    /// Checks the class, partner class and code boxes; the reason when one
    /// does not hold what its column takes.
    QString checkNumbers(qint64& classInGrade, qint64& code, qint64& partnerClass);

    Session& m_session;
    EditMode m_mode = EditMode::Add;
    PlanBoxes m_boxes;
    std::vector<PlanListRow> m_rows;
    int m_currentRow = 0;
    int m_addCount = 0;
    QStringList m_subjects;
    QStringList m_grades;
    QStringList m_names;
    QStringList m_classes;
    bool m_keyEnabled = true;
    Focus m_focus = Focus::Unchanged;
    int m_shownRow = -1;
};

/// The names of `科目节限` and the grades of `科目`, each in table order up to
/// the first empty one; the distinct teacher names of a subject in
/// `老师表` (first appearance, no empty name) followed by one empty entry;
/// "1" to 班数 of the first grade of that name. Throw DbError.
QStringList subjectChoices(Session& session);
QStringList gradeChoices(Session& session);
QStringList teacherChoices(Session& session, const QString& subject);
QStringList classChoices(Session& session, const QString& grade);

} // namespace corvex
