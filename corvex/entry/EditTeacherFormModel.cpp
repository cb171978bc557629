#include "EditTeacherFormModel.h"

#include "AssignmentPlan.h"

#include "store/Session.h"
#include "store/Table.h"
#include "store/WindowHelp.h"
#include "texts/EntryTexts.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLinesPerTab = 4;

} // namespace

EditTeacherFormModel::EditTeacherFormModel(Session& session)
    : m_session(session), m_plan(session), m_rules(session), m_grid(session.db(), u"老师表"_s)
{
    // Widths in characters, by column position.
    const std::pair<int, int> widths[] = {{0, 2}, {2, 5}, {5, 1}, {6, 4}, {8, 5}, {10, 3}};
    for (const auto& [column, characters] : widths)
        m_grid.setColumnWidth(column, characters);
}

QStringList EditTeacherFormModel::readHelpLines(int tab)
{
    const int first = tab * kLinesPerTab + 1;
    const int last = first + kLinesPerTab - 1;
    QStringList lines;
    for (int i = 0; i < kLinesPerTab; ++i)
        lines << QString();
    // The walk stops at the tab's last line.
    Table t(m_session.db(), u"xinxi"_s);
    for (t.first(); !t.eof(); t.next()) {
        if (t.text(u"窗口"_s) != texts::assignmentsHelpWindow)
            continue;
        const qint64 number = t.integer(u"内部编号"_s);
        if (number >= first && number <= last)
            lines[static_cast<int>(number) - first] = t.text(u"说明"_s);
        if (number == last)
            break;
    }
    return lines;
}

void EditTeacherFormModel::activate()
{
    m_session.hints().HelpPage = 1;
}

void EditTeacherFormModel::close()
{
    showHelpBox(m_session, texts::assignmentsClosingHelp);
}

void EditTeacherFormModel::showTools()
{
    m_grid.reload();
}

bool EditTeacherFormModel::generate()
{
    HintState& hints = m_session.hints();
    if (hints.PlanMode != 1) {
        m_session.prompter().help(texts::planGenerateHelp);
        return false;
    }
    hints.PlanMode = 0;
    showHelpBox(m_session, texts::planGenerateHelp);
    generatePlan(m_session);
    m_grid.reload();
    return true;
}

void EditTeacherFormModel::check()
{
    checkPlan(m_session);
    m_grid.reload();
}

void EditTeacherFormModel::compact()
{
    compactPlan(m_session);
    m_grid.reload();
}

void EditTeacherFormModel::numberClasses()
{
    numberPlanClasses(m_session);
    m_grid.reload();
}

void EditTeacherFormModel::fillCodes()
{
    fillWeeklyCodes(m_session);
    m_grid.reload();
}

} // namespace corvex
