/*
 * Runs the teacher-timetable window's operations without widgets. Each button method calls one
 * TeacherTimetables operation on the session and then reloads the grid over 老师课表. m_stale is read
 * from the TeacherTimetableState setting on activation, reload, build and export, and it blocks
 * the export. The tips come from the xinxi rows of this window, three numbers at a time, advanced
 * by rotateTips.
 */
#include "TeacherpFormModel.h"

#include "TeacherTimetableExport.h"

#include "texts/ViewTexts.h"

#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"

#include <QHash>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The number of teachers per export page whenever the window activates or the export tick changes;
// perPageChoices offers 1 up to kMostPerPage.
constexpr int kDefaultPerPage = 3;
constexpr int kMostPerPage = 6;
// The tips come three at a time; from the eighth on the turn starts over.
constexpr int kTipsShown = 3;
// The tip numbers start at 1, 4 and 7; the next would be 10, which is at least 8, so the turn
// restarts at 1.
constexpr int kTipsRestartAt = 8;

} // namespace

TeacherpFormModel::TeacherpFormModel(Session& session)
    : m_session(session), m_grid(session, u"老师课表"_s)
{
    // The seventh day is never part of the teacher timetables.
    m_grid.setColumnWidth(0, 4);
    m_grid.setColumnWidth(1, 8);
    m_grid.setColumnWidth(2, 4);
    // Day d takes a wide lesson column and a narrow class-number column: d 0 uses 3 and 4, and d 6
    // uses 15 and 16, the pair hidden below.
    for (int d = 0; d < 7; ++d) {
        m_grid.setColumnWidth(3 + 2 * d, 10);
        m_grid.setColumnWidth(4 + 2 * d, 4);
    }
    m_grid.setColumnHidden(15, true);
    m_grid.setColumnHidden(16, true);
}

void TeacherpFormModel::readState()
{
    // Only the value 2 counts as stale; any other stored value leaves the export and adjustment
    // open.
    m_stale = variantInteger(readSetting(m_session.db(), Setting::TeacherTimetableState)) == 2;
}

void TeacherpFormModel::reloadGrid()
{
    m_grid.reload();
}

void TeacherpFormModel::activate()
{
    m_exportChecked = false;
    m_perPage = kDefaultPerPage;
    readState();
    reloadGrid();
}

void TeacherpFormModel::reload()
{
    readState();
    reloadGrid();
}

void TeacherpFormModel::layOut()
{
    layOutTeacherBlocks(m_session);
    reloadGrid();
}

void TeacherpFormModel::generateNames()
{
    generateTeacherNames(m_session);
    reloadGrid();
}

void TeacherpFormModel::build(const BuildProgress& progress)
{
    // The build marks the teacher timetables as current, so the state is read again before the
    // grid.
    buildTeacherTimetables(m_session, progress);
    readState();
    reloadGrid();
}

void TeacherpFormModel::countPlaced()
{
    countPlacedLessons(m_session);
    reloadGrid();
}

void TeacherpFormModel::countPlanned()
{
    countPlannedLessons(m_session);
    reloadGrid();
}

void TeacherpFormModel::setExportChecked(bool checked)
{
    m_exportChecked = checked;
    m_perPage = kDefaultPerPage;
}

QStringList TeacherpFormModel::perPageChoices()
{
    QStringList choices;
    for (int n = 1; n <= kMostPerPage; ++n)
        choices << QString::number(n);
    return choices;
}

void TeacherpFormModel::setTeachersPerPage(int count)
{
    // Counts below 1 keep the previous value.
    if (count >= 1)
        m_perPage = count;
}

QString TeacherpFormModel::exportWorkbook()
{
    if (!m_exportChecked)
        return {};
    // Read again here so that a change of state since activation still blocks the export; each
    // early return yields the empty name, meaning nothing to open.
    readState();
    if (m_stale)
        return {};
    const QString file =
        m_session.files().saveFile(texts::teacherExportDialogCaption,
                                   texts::teacherExportSuggestedName, texts::workbookFilter);
    if (file.isEmpty())
        return {};
    if (!exportTeacherTimetables(m_session, file, m_perPage))
        return {};
    if (!m_session.prompter().question(texts::teacherTimetablesTitle,
                                       texts::exportedOpenQuestion.arg(file)))
        return {};
    return file;
}

void TeacherpFormModel::showFirstTips()
{
    showTips(1);
}

void TeacherpFormModel::rotateTips()
{
    HintState& hints = m_session.hints();
    if (hints.windowStep() != WindowStepCode::InTeacherTimetables)
        return;
    // Also resets a counter left at 0 or past the range by other use.
    if (hints.HelpPage >= kTipsRestartAt || hints.HelpPage < 1)
        hints.HelpPage = 1;
    showTips(hints.HelpPage);
    hints.HelpPage = static_cast<quint8>(hints.HelpPage + kTipsShown);
}

void TeacherpFormModel::showTips(int first)
{
    QHash<int, QString> tips;
    SqliteStatement q(m_session.db(),
                      u"select 内部编号, 说明 from xinxi where 窗口=? order by _rowid_"_s);
    q.bind(1, texts::teacherTimetablesHelpWindow);
    // Rows come in rowid order, so for a number stored twice the first row wins.
    while (q.step()) {
        const int number = static_cast<int>(q.integer(0));
        if (!tips.contains(number))
            tips.insert(number, q.text(1));
    }
    // A number with no row leaves that tip slot showing what it showed before.
    for (int i = 0; i < kTipsShown; ++i)
        if (tips.contains(first + i))
            m_tips[static_cast<std::size_t>(i)] = tips.value(first + i);
}

} // namespace corvex
