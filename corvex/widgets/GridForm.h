#pragma once

#include "FormBase.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPushButton;

namespace Ui {
class GridForm;
}

namespace corvex {

class GridFormModel;
class TableGrid;

/// The window of a grid window (subjects, venue limits, and those built
/// the same way): its help lines in labels at the top, the data-bound grid
/// `DBGrid1` over the model's table, and its buttons at the lower right,
/// laid out by GridForm.ui. The window owns its model (a GridFormModel or
/// a class derived from it) and forwards to it: becoming active runs the
/// model's `activate`, closing its `close`, each after storing what is
/// being typed in the grid.
///
/// A derived window adds its buttons with `addButton` (each action runs
/// guarded, after the grid's pending edit is stored), may put controls of
/// its own below the grid with `addTools`, and shows the model's state in
/// them in `refresh`, which runs after the activation and after every
/// action.
class GridForm : public FormBase
{
    Q_OBJECT
public:
    /// How the window looks: its object name and caption, the number of
    /// its first help label (`Label1` unless said otherwise) and the size
    /// it starts with (grown to what its contents need).
    struct Look {
        QString objectName{};
        QString caption{};
        int firstHelpLabel = 1;
        QSize size{};
    };

    GridForm(Session& session, QWidget* parent, std::unique_ptr<GridFormModel> model,
             const Look& look);
    ~GridForm() override;

    GridFormModel& gridModel() { return *m_model; }
    TableGrid* grid() const;

protected:
    /// A button after those already added; `action` (may be empty) runs
    /// through `runAction`.
    QPushButton* addButton(const QString& name, const QString& caption,
                           const std::function<void()>& action);
    /// Controls of the window's own, between the grid and the buttons.
    void addTools(QWidget* tools);
    /// Stores the grid's pending edit, runs the action guarded, then
    /// refreshes; returns whether the action ran to its end.
    bool runAction(const std::function<void()>& action);
    /// Shows the model's state in the window's own controls.
    virtual void refresh() {}

    void formActivate() override;
    void formClose() override;
    /// A hidden window has nothing in progress: what is being typed in the
    /// grid is stored.
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<Ui::GridForm> m_ui;
    std::unique_ptr<GridFormModel> m_model;
};

} // namespace corvex
