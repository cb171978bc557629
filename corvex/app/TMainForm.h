#pragma once

#include <QMainWindow>

namespace corvex {

class Session;

/// The program's main window and hub. For now it shows the school it has
/// opened; the navigation buttons and the status-bar hints come next.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(Session& session, QWidget* parent = nullptr);

private:
    Session& m_session;
};

} // namespace corvex
