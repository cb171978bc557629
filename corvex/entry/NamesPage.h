#pragma once

#include "NamesPageModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;

namespace Ui {
class NamesPage;
}

namespace corvex {

class Session;

/// The tab "编辑计划姓名" of the teaching-assignments window: the plan in
/// `DBGrid2`, the edit modes, the subject and name boxes, "确  定" and the
/// name buttons `SpeedButton4` to `SpeedButton38` in seven columns of five.
/// A subject with more than 35 names gets further buttons in further
/// columns (`NameButton39` onwards, numbered on), and the button panel
/// scrolls sideways. Laid out by NamesPage.ui; every click goes to
/// NamesPageModel, guarded, and then the page shows the model's state.
///
/// The window that hosts the page calls `pageShown` whenever the tab is
/// shown; the help lines under the tabs are the window's.
class NamesPage : public QWidget
{
    Q_OBJECT
public:
    NamesPage(Session& session, QWidget* parent);
    ~NamesPage() override;

    NamesPageModel& model() { return m_model; }
    /// The tab is shown: the page starts over on the plan's first row.
    void pageShown();

private:
    void act(const std::function<void()>& handler);
    void refresh();
    void refreshNameButtons();
    QPushButton* nameButton(int number);
    void planRowChosen(int row);

    void RadioButton4Click();
    void RadioButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ComboBox5Change();
    void ComboBox6Change(const QString& text);
    void SpeedButton3Click();
    void NameButtonClick(int number);
    void Button9Click();
    void Button10Click();

    Session& m_session;
    std::unique_ptr<Ui::NamesPage> m_ui;
    NamesPageModel m_model;
    std::vector<QPushButton*> m_nameButtons; // button FirstNameButton + i
    bool m_refreshing = false;
};

} // namespace corvex
