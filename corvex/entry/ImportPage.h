#pragma once

#include <QWidget>

namespace corvex {

class Session;

/// The tab "采集信息" of the teaching-assignments window. This is the
/// place holder the window hosts until the tab itself comes: an empty page.
class ImportPage : public QWidget
{
    Q_OBJECT
public:
    ImportPage(Session& session, QWidget* parent);

    /// Called whenever the page becomes the shown tab.
    void pageShown();
};

} // namespace corvex
