#pragma once

#include "TeacherpFormModel.h"

#include "widgets/FormBase.h"

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class TTeacherpForm;
}

namespace corvex {

class HistoryToolBar;

/// "老师课表", the teacher-timetable window: the grid over 老师课表, the
/// buttons that lay out, fill and count the teacher timetables, "手动调课"
/// (which closes this window and opens the manual adjustment), the export
/// and print group, and three tips that change every ten seconds while the
/// user is here. Laid out by TTeacherpForm.ui; every click goes to
/// TeacherpFormModel, then the window shows the model's state again.
///
/// A saved export is offered to be opened with the desktop's program: the
/// window asks for that with `openRequested`, which the main window
/// connects to its opener. The two print buttons call the printing of the
/// timetables through `setPrinting` (the real previews unless a test says
/// otherwise).
class TTeacherpForm : public FormBase
{
    Q_OBJECT
public:
    TTeacherpForm(Session& session, QWidget* parent);
    ~TTeacherpForm() override;

    TeacherpFormModel& model() { return m_model; }

    /// What "打印老师课表" and "打印总课表" call.
    struct Printing {
        std::function<void(Session&, int perPage, QWidget* parent)> teachers;
        std::function<void(Session&, QWidget* parent)> master;
    };
    void setPrinting(Printing printing) { m_printing = std::move(printing); }

Q_SIGNALS:
    /// The user wants a file just written opened with the desktop's program.
    void openRequested(const QString& path);

protected:
    void formActivate() override;
    /// A hidden window has nothing in progress: what is being typed in the
    /// grid is stored.
    void hideEvent(QHideEvent* event) override;

private:
    void act(const std::function<void()>& handler);
    void refresh();
    void Button2Click();
    void Button8Click();
    void CheckBox1Click(bool checked);
    void ComboBox1Change(int index);
    void SpeedButton1Click();
    void Timer1Timer();

    std::unique_ptr<Ui::TTeacherpForm> m_ui;
    TeacherpFormModel m_model;
    HistoryToolBar* m_history = nullptr;
    QTimer* m_timer = nullptr;
    Printing m_printing;
};

} // namespace corvex
