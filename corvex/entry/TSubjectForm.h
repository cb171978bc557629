#pragma once

#include "SubjectFormModel.h"

#include "widgets/GridForm.h"

#include <memory>

class QComboBox;

namespace Ui {
class TSubjectForm;
}

namespace corvex {

/// "年级表", the grades window: the grid over `科目` with a column per
/// subject, the editor of one weekly code below it (TSubjectForm.ui), the
/// message line with the school's class count, and "整  理". Every change
/// goes to SubjectFormModel; the window then shows the model's state.
class TSubjectForm : public GridForm
{
    Q_OBJECT
public:
    TSubjectForm(Session& session, QWidget* parent);
    ~TSubjectForm() override;

    SubjectFormModel& model() { return static_cast<SubjectFormModel&>(gridModel()); }

    /// What the grid asks for, within the screen: a school of many subjects
    /// scrolls its columns rather than open a window wider than the screen.
    QSize sizeHint() const override;

protected:
    void refresh() override;
    /// A click into the window counts the classes again.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Runs `choose` with the box's text when the user picks an entry or
    /// finishes typing one that differs from what the model holds.
    void onChoice(QComboBox* box, const std::function<QString()>& held,
                  const std::function<void(const QString&)>& choose);
    void Button2Click();
    /// Moves the window back into the screen after it grew to show its columns.
    void keepOnScreen();

    std::unique_ptr<Ui::TSubjectForm> m_ui;
};

} // namespace corvex
