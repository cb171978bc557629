#pragma once

#include "ImportPageModel.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class ImportPage;
}

namespace corvex {

class Session;

/// The tab "采集信息" of the teaching-assignments window: the list of known
/// teachers in `DBGrid3`, its import "确  定" (`SpeedButton41`), and the
/// imports of subjects, grades, weekly hours and teaching assignments
/// (`SpeedButton42` to `SpeedButton45`). Laid out by ImportPage.ui; each
/// button runs its import through ImportPageModel, guarded, with a
/// progress dialog while a long file is read and written.
///
/// There is no spreadsheet application to watch during an import: with
/// "打开外部数据" ticked, a workbook that was imported is opened afterwards
/// with the desktop's application for it, so it can be compared with what
/// the tables now hold.
///
/// The window that hosts the page calls `pageShown` whenever the tab is
/// shown; the help lines under the tabs are the window's.
class ImportPage : public QWidget
{
    Q_OBJECT
public:
    ImportPage(Session& session, QWidget* parent);
    ~ImportPage() override;

    ImportPageModel& model() { return m_model; }
    /// The tab is shown: the list of known teachers is read again.
    void pageShown();
    /// What opens an imported workbook when "打开外部数据" is ticked (the
    /// desktop's application unless a test says otherwise).
    void setWorkbookOpener(std::function<void(const QString&)> opener)
    {
        m_openWorkbook = std::move(opener);
    }

private:
    void runImport(ImportKind kind);

    Session& m_session;
    std::unique_ptr<Ui::ImportPage> m_ui;
    ImportPageModel m_model;
    std::function<void(const QString&)> m_openWorkbook;
};

} // namespace corvex
