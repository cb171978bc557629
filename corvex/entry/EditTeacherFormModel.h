#pragma once

#include "PlanEditor.h"
#include "RulesEditor.h"

#include "store/TableModel.h"

#include <QStringList>

namespace corvex {

class Session;

/// "任课信息", the teaching-assignments window, without widgets: the help
/// lines of each tab, the closing help box, the tools of "检查和完成" over
/// the plan grid, and the editors of "编辑任课计划" and "细规则". The tabs
/// "编辑计划姓名" and "采集信息" are pages of their own.
///
/// Methods that touch the database throw DbError; help boxes go through the
/// session's prompter while `HelpHints` is 1. The window step left on
/// closing comes from the main window's table of windows.
class EditTeacherFormModel
{
public:
    /// The tabs in their order.
    enum Tab { EditPlan, PlanTools, TeacherNames, Import, DetailedRules, TabCount };

    explicit EditTeacherFormModel(Session& session);

    /// The four help lines a tab shows under the tabs: lines 4t + 1 to
    /// 4t + 4 of the window's lines in `xinxi` (missing ones empty).
    QStringList readHelpLines(int tab);
    /// Every time the window becomes active.
    void activate();
    /// The window closes: the closing help box.
    void close();

    PlanEditor& plan() { return m_plan; }
    RulesEditor& rules() { return m_rules; }

    /// `DBGrid1` of "检查和完成": `老师表`, read again when the tab is shown
    /// and after every tool.
    TableModel& planGrid() { return m_grid; }
    void showTools();
    /// "计划生成": only when "信息表" asked for it (`PlanMode` 1), which one
    /// generation uses up; otherwise its help box, shown whether help is on
    /// or not. Returns whether the plan was generated.
    bool generate();
    /// "检  查", "整  理", "班级生成", "信息生成".
    void check();
    void compact();
    void numberClasses();
    void fillCodes();

private:
    Session& m_session;
    PlanEditor m_plan;
    RulesEditor m_rules;
    TableModel m_grid;
};

} // namespace corvex
