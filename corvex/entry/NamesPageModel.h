#pragma once

#include "store/TableModel.h"

#include <QString>
#include <QStringList>

namespace corvex {

class Session;

/// What the tab "编辑计划姓名" of the teaching-assignments window does and
/// shows, without widgets: it walks through the plan `老师表` and writes a
/// teacher's name into the current row, typed into the name box or picked
/// from the name buttons, which hold the names `教师姓名` lists for the
/// row's subject.
///
/// The state is the tab's: the edit mode (semi-automatic: a name is written
/// into the current row; fully automatic: then the next row becomes
/// current), the pick (0 nothing chosen, 1 the name box, 4 onwards the name
/// button with that number), the name the last button stood for, and the
/// subject the buttons were filled for. Showing the tab starts it over.
/// Methods that touch the database throw DbError.
class NamesPageModel
{
public:
    enum class EditMode {
        SemiAutomatic = 1, // "半自动编辑"
        FullyAutomatic = 2 // "全自动编辑"
    };
    /// The number of the first name button ("SpeedButton4"); button n
    /// stands for entry n - 3 of the name list.
    static constexpr int FirstNameButton = 4;
    /// The buttons the tab always shows, in seven columns of five; a
    /// subject with more names gets more buttons.
    static constexpr int NameButtonCount = 35;

    explicit NamesPageModel(Session& session);

    /// The plan, for the grid `DBGrid2`.
    TableModel& plan() { return m_plan; }

    /// The tab is shown: the plan is read again and its first row becomes
    /// current, semi-automatic mode, nothing picked, "从任课计划到教师姓名"
    /// not selected, the boxes and buttons show the first row.
    void show();

    EditMode editMode() const { return m_editMode; }
    void setEditMode(EditMode mode) { m_editMode = mode; }
    /// "从任课计划到教师姓名": when selected, "确  定" also copies the plan's
    /// names into the list of known teachers.
    bool copyPlanToList() const { return m_copyPlanToList; }
    void setCopyPlanToList(bool on) { m_copyPlanToList = on; }

    /// The current plan row (from 0), -1 when the plan has no rows.
    int currentRow() const { return m_current; }
    /// Makes a row current (the user chose it in the grid) and shows it.
    void goToRow(int row);
    /// "上一个" and "下一个": the row before or after, if there is one; the
    /// boxes and buttons show the row.
    void previous();
    void next();

    /// The subject box `ComboBox5`: its list (the subjects up to the first
    /// empty one) and text.
    const QStringList& subjects() const { return m_subjects; }
    const QString& subjectText() const { return m_subjectText; }
    /// A subject chosen in the subject box: the name box lists its names.
    void chooseSubject(const QString& subject);
    /// The name box `ComboBox6`: its list (the subject's names and one
    /// empty entry) and text.
    const QStringList& nameChoices() const { return m_nameChoices; }
    const QString& nameText() const { return m_nameText; }
    /// A name typed or chosen in the name box: the pick is the name box.
    void typeName(const QString& name);

    /// The names of the name buttons, in button order; the buttons past
    /// them are blank.
    const QStringList& buttonNames() const { return m_buttonNames; }
    /// The subject the buttons were filled for.
    const QString& buttonSubject() const { return m_buttonSubject; }
    /// Fills the buttons with the names of the current row's subject.
    void fillNameButtons();
    /// Name button `number` (from FirstNameButton): its name is picked and
    /// written as "确  定" writes it.
    void pressNameButton(int number);

    /// "确  定": writes the picked name (the name box's, or the last name
    /// button's; empty until one was chosen) into the current row; a name
    /// from the name box also goes into the list of known teachers. In
    /// fully automatic mode the next row then becomes current. With
    /// "从任课计划到教师姓名" the plan's names are copied into the list
    /// (emptied first when the basic-information window asked to delete
    /// the teacher names) and both tables go to their first row.
    void confirm();

    int pick() const { return m_pick; }
    const QString& pickedName() const { return m_pickedName; }

private:
    /// The boxes show the current row and the name box lists the names of
    /// its subject; the buttons follow the subject unless it is empty.
    void showCurrentRow();
    QString planText(int row, const QString& field) const;

    Session& m_session;
    TableModel m_plan;
    EditMode m_editMode = EditMode::SemiAutomatic;
    bool m_copyPlanToList = false;
    int m_current = -1;
    int m_pick = 0;
    QString m_pickedName;
    QString m_buttonSubject;
    QStringList m_buttonNames;
    QStringList m_subjects;
    QString m_subjectText;
    QStringList m_nameChoices;
    QString m_nameText;
};

} // namespace corvex
