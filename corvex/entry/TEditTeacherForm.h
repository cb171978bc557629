#pragma once

#include "EditTeacherFormModel.h"

#include "widgets/FormBase.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QTableWidget;

namespace Ui {
class TEditTeacherForm;
}

namespace corvex {

class ImportPage;
class NamesPage;

/// "任课信息", the teaching-assignments window: a page control of five tabs
/// ("编辑任课计划", "检查和完成", "编辑计划姓名", "采集信息", "细规则") with the
/// four help lines of the shown tab below it. Laid out by
/// TEditTeacherForm.ui; the tabs "编辑计划姓名" and "采集信息" are pages of
/// their own (NamesPage, ImportPage) that the window only hosts and tells
/// when they are shown. Every click goes to EditTeacherFormModel, after
/// the boxes' texts are handed to it, and the window then shows the
/// model's state again.
class TEditTeacherForm : public FormBase
{
    Q_OBJECT
public:
    TEditTeacherForm(Session& session, QWidget* parent);
    ~TEditTeacherForm() override;

    EditTeacherFormModel& model() { return m_model; }

protected:
    void formActivate() override;
    void formClose() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A tab became the shown one (or the window was shown with it).
    void showPage(int index);
    /// Hands the boxes to the model, runs the handler guarded, shows the
    /// state again.
    void act(const std::function<void()>& handler);
    void readBoxes();
    void refresh();
    void refreshPlan();
    void refreshRules();
    /// Runs a tool of "检查和完成" guarded; the grid shows its first row again.
    void runTool(void (EditTeacherFormModel::*tool)());
    void runTool(const std::function<void(EditTeacherFormModel&)>& tool);
    /// Calls `handler` (through `act`) when the user changed the box's text.
    void onChange(QComboBox* box, const std::function<void()>& handler);

    void Button2Click();
    void Button3Click();
    void Button13Click();
    void ListView1Click();
    void ListView2Click();

    std::unique_ptr<Ui::TEditTeacherForm> m_ui;
    EditTeacherFormModel m_model;
    NamesPage* m_names = nullptr;
    ImportPage* m_import = nullptr;
    bool m_showPending = false;
    std::vector<PlanListRow> m_shownPlan;
    std::vector<RuleRow> m_shownRules;
};

} // namespace corvex
