#pragma once

#include "ManualAdjustment.h"
#include "RecordedTableModel.h"

#include "widgets/FormBase.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace Ui {
class TTiaozhenForm;
}

namespace corvex {

class HistoryToolBar;

/// "手工调课", the manual adjustment, opened from the teacher timetables.
/// The tab "半自动调课 " shows one teacher's week as a grid of buttons, a
/// label under each with the lesson's class and the colour the colour test
/// gives it (its tip says why); the first click on a lesson chooses it, a
/// second click on a blue or lime cell exchanges (ManualAdjustment). The
/// tab "手工调课" has 老师课表 and 课表 in editable grids. Every exchange and
/// grid edit can be undone and redone from the tool bar.
///
/// The cell of day d and period p is the button `Button` + (10 × d + p)
/// with the label `Label` + (10 × d + p) (`Button11` … `Button70`); a school
/// with more than ten periods a day gets its further periods as
/// `Button` + (100 × d + p) and `Label` + (100 × d + p), with the period
/// labels `Label71` … `Label80` and then `Label` + (700 + p).
class TTiaozhenForm : public FormBase
{
    Q_OBJECT
public:
    TTiaozhenForm(Session& session, QWidget* parent);
    ~TTiaozhenForm() override;

    ManualAdjustment& model() { return m_model; }
    /// The object-name number of the cell (d, p).
    static int cellNumber(int d, int p);

protected:
    void formActivate() override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Cell {
        QPushButton* button = nullptr;
        QLabel* label = nullptr;
    };

    void act(const std::function<void()>& handler);
    void buildWeek();
    void refresh();
    void fillSubjects();
    void reloadGrids();
    void commitGrids();
    void cellClick(int d, int p);
    void ComboBox1Change(int index);
    void ComboBox2Change(int index);
    void PageControl1Change(int index);

    std::unique_ptr<Ui::TTiaozhenForm> m_ui;
    ManualAdjustment m_model;
    RecordedTableModel m_teacherGrid;
    RecordedTableModel m_classGrid;
    HistoryToolBar* m_history = nullptr;
    int m_builtPeriods = 0;
    std::vector<QLabel*> m_dayLabels;
    std::vector<QLabel*> m_periodLabels;
    std::vector<Cell> m_cells; // day-major, periods of the grid per day
};

} // namespace corvex
