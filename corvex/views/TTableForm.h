#pragma once

#include "TableFormModel.h"

#include "widgets/FormBase.h"

#include <functional>
#include <memory>
#include <vector>

class QPushButton;

namespace Ui {
class TTableForm;
}

namespace corvex {

class HistoryToolBar;

/// "课表", the class-timetable window, laid out by TTableForm.ui. The tab
/// "课表" shows the school's timetable and the missing lessons with the
/// check, supplementary scheduling, the spreadsheet exports and printing;
/// the tab "手动排课" (in front when the window is first shown) one class's
/// week as a grid of buttons, built in code to the school's days and
/// periods. Every event goes to TableFormModel (and its ManualPlacement),
/// then the window shows the model's state again. Edits of the grid over
/// 课表 and of the manual placement can be undone and redone from the tool
/// bar above the tabs (Ctrl+Z, Ctrl+Y).
class TTableForm : public FormBase
{
    Q_OBJECT
public:
    TTableForm(Session& session, QWidget* parent);
    ~TTableForm() override;

    TableFormModel& model() { return m_model; }

    /// Opens a file with the desktop's default application (an exported
    /// workbook the user wants to see); without one nothing is opened.
    void setFileOpener(std::function<void(const QString& file)> opener)
    {
        m_openFile = std::move(opener);
    }

protected:
    void formActivate() override;
    void formClose() override;
    void hideEvent(QHideEvent* event) override;

private:
    void act(const std::function<void()>& handler);
    void refresh();
    void refreshManual();
    void buildCells();

    void PageControl1Change(int index);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void SpeedButton4Click();
    void CheckBox3Click(bool checked);
    void ComboBox1Change();
    void CellClick(int day, int period);

    std::unique_ptr<Ui::TTableForm> m_ui;
    TableFormModel m_model;
    std::function<void(const QString&)> m_openFile;
    bool m_shownBefore = false;
    /// The grid's buttons by day and period, as built for the grid's shape.
    std::vector<QPushButton*> m_cells;
    int m_cellDays = 0;
    int m_cellPeriods = 0;
    HistoryToolBar* m_history = nullptr;
};

} // namespace corvex
