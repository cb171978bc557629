#pragma once

#include <QWidget>

namespace corvex {

class Session;

/// The tab "编辑计划姓名" of the teaching-assignments window. This is the
/// place holder the window hosts until the tab itself comes: an empty page.
class NamesPage : public QWidget
{
    Q_OBJECT
public:
    NamesPage(Session& session, QWidget* parent);

    /// Called whenever the page becomes the shown tab.
    void pageShown();
};

} // namespace corvex
