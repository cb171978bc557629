#pragma once

#include "widgets/FormBase.h"

namespace corvex {

/// A window whose contents are still to come: it has its object name and
/// caption, is created at start-up in its place, opens and closes like the
/// finished windows (its closing step comes from the main window's table),
/// so the main window already works as a whole. The table's line of the
/// window names it with `pendingForm`; the finished window replaces that
/// with `makeForm<TheClass>()`.
class PendingForm : public FormBase
{
    Q_OBJECT
public:
    PendingForm(Session& session, QWidget* parent, const QString& objectName,
                const QString& caption);

protected:
    void formActivate() override;
};

} // namespace corvex
