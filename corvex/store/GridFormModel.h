#pragma once

#include "TableModel.h"

#include <QString>
#include <QStringList>

namespace corvex {

class Session;

/// What a grid window needs to know of itself: the table its grid edits,
/// the `窗口` and number of its help lines in `xinxi`, and the help boxes
/// it shows when it becomes active and when it closes.
struct GridFormSpec {
    QString table{};
    QString helpWindow{};
    int helpLineCount = 0;
    QStringList activationHelp{};
    QStringList closingHelp{};
};

/// A grid window without widgets: an editable grid over one table (its
/// column widths and hidden columns set by the derived model), the help
/// lines of the window's labels and its help boxes. Derived models add the
/// window's own operations (a check, a tidy-up) and may extend `activate`
/// and `close`.
///
/// The window owns its model. Methods that touch the database throw
/// DbError; help boxes go through the session's prompter while `HelpHints`
/// is 1. The window step left on closing is not the model's business: the
/// main window's table of windows gives it to the window.
class GridFormModel
{
public:
    GridFormModel(Session& session, GridFormSpec spec);
    virtual ~GridFormModel();

    Session& session() { return m_session; }
    TableModel& grid() { return m_grid; }
    int helpLineCount() const { return m_spec.helpLineCount; }

    /// The help lines of the window's labels (missing ones empty).
    QStringList readHelpLines();
    /// Every time the window becomes active: the grid is read again, the
    /// teacher-timetable tips start over, then the activation help boxes.
    virtual void activate();
    /// The window closes: the closing help boxes.
    virtual void close();

protected:
    /// Shows the help boxes, in order, while help boxes are on.
    void showHelp(const QStringList& boxes);

private:
    Session& m_session;
    GridFormSpec m_spec;
    TableModel m_grid;
};

} // namespace corvex
