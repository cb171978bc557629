/*
 * Runs the class-timetable window without widgets. It holds the grid over 课表, the grid over 需补课
 * and the manual placement, and reads them again after each action that writes the database. The
 * export box, the count per page and the subject-only flag are kept here between calls. Each
 * export asks for a workbook, writes it, asks whether to open it, and returns the file to open or
 * an empty string.
 */
#include "TableFormModel.h"

#include "texts/ViewTexts.h"

#include "ClassTimetableExport.h"

#include "common/Prompter.h"
#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Session.h"
#include "store/WindowHelp.h"

#include <QDir>
#include <QFileInfo>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// "每页 … 个班" offers 1 to 6 and proposes 3; a typed count may go further.
constexpr int kChoices = 6;
// This is also m_perPage's initial value in the header, and every click of the export box sets the
// count back to it.
constexpr int kProposedPerPage = 3;
// The highest count choosePerPage accepts, and also the number put into its error message.
constexpr int kMostPerPage = 255;

} // namespace

TableFormModel::TableFormModel(Session& session)
    : m_session(session), m_timetable(session, u"课表"_s), m_missing(session.db(), u"需补课"_s),
      m_manual(session)
{
    // One width per column of 需补课 from column 0 on; the loop takes its length from the array.
    const int missingWidths[] = {3, 6, 5, 5, 6, 3, 3};
    for (int c = 0; c < static_cast<int>(std::size(missingWidths)); ++c)
        m_missing.setColumnWidth(c, missingWidths[c]);
}

void TableFormModel::readGrids(int periodWidth)
{
    m_timetable.setColumnWidth(0, 5);
    m_timetable.setColumnWidth(1, 5);
    // The period column takes the width passed in: 4 on activation, 5 when the tab is shown.
    m_timetable.setColumnWidth(2, periodWidth);
    // Day d sits in column 2 + d, so day 7 lands in column 9, the column the next line hides.
    for (int d = 1; d <= 7; ++d)
        m_timetable.setColumnWidth(2 + d, 12);
    // 星期日 belongs to a seven-day week only.
    m_timetable.setColumnHidden(9, m_session.params().DaysPerWeek != 7);
    m_timetable.reload();
    m_missing.reload();
}

void TableFormModel::activate()
{
    readGrids(4);
    m_manual.reload();
    // Only activation sets the help page before the boxes; showTimetableTab shows the same boxes
    // without it.
    m_session.hints().HelpPage = 1;
    for (const QString& text : texts::timetableActivationHelp)
        showHelpBox(m_session, text);
}

void TableFormModel::showTimetableTab()
{
    readGrids(5);
    // Freeing the first row leaves "补排课" nothing to do until the next
    // check has filled the list again.
    Database& db = m_session.db();
    // The update is committed before the grid of 需补课 is read again, so the grid shows the freed
    // row.
    Transaction tx(db);
    db.exec(u"update 需补课 set 姓名='' where _rowid_=(select min(_rowid_) from 需补课)"_s);
    tx.commit();
    m_missing.reload();
    // No count is shown and exports stay off until the box is clicked again; m_perPage keeps its
    // last value.
    m_perPageText.clear();
    m_exportEnabled = false;
    m_subjectOnly = false;
    for (const QString& text : texts::timetableActivationHelp)
        showHelpBox(m_session, text);
}

void TableFormModel::close()
{
    showHelpBox(m_session, texts::timetableClosingHelp);
}

CheckOutcome TableFormModel::check()
{
    // Both grids are read again after the check so they show what is stored now; the outcome is
    // passed back as it came.
    const CheckOutcome outcome = checkTimetable(m_session);
    m_timetable.reload();
    m_missing.reload();
    return outcome;
}

SupplementOutcome TableFormModel::supplement()
{
    const SupplementOutcome outcome = supplementLessons(m_session);
    m_timetable.reload();
    m_missing.reload();
    return outcome;
}

void TableFormModel::reload()
{
    m_timetable.reload();
    m_missing.reload();
    // Unlike check and supplement, this also reads the manual placement again.
    m_manual.reload();
}

QStringList TableFormModel::perPageChoices()
{
    QStringList choices;
    for (int n = 1; n <= kChoices; ++n)
        choices << QString::number(n);
    return choices;
}

void TableFormModel::clickExportBox(bool checked)
{
    m_exportEnabled = checked;
    // Ticked or not, every click overwrites a count typed before with 3.
    m_perPage = kProposedPerPage;
    m_perPageText = QString::number(kProposedPerPage);
}

bool TableFormModel::choosePerPage(const QString& text)
{
    const QString typed = text.trimmed();
    // An empty text returns true and leaves both m_perPage and m_perPageText as they were.
    if (typed.isEmpty())
        return true;
    bool ok = false;
    // " 4 " trims to "4" and is taken, while "2.5", "abc", 0 and 256 all take the error path.
    const int n = typed.toInt(&ok);
    if (!ok || n < 1 || n > kMostPerPage) {
        m_session.prompter().error(texts::classesPerPageInvalid.arg(kMostPerPage).arg(typed));
        return false;
    }
    m_perPage = n;
    // The text is rebuilt from the number, so "04" is shown back as "4".
    m_perPageText = QString::number(n);
    return true;
}

QString TableFormModel::askForWorkbook(const QString& caption, const QString& name)
{
    QString file =
        m_session.files().saveFile(caption, QDir::home().filePath(name), texts::workbookFilter);
    // Only a name with no suffix gets .xlsx: "课表" becomes "课表.xlsx", while "课表.xls" is kept as
    // typed.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += u".xlsx"_s;
    return file;
}

QString TableFormModel::offerToOpen(bool written, const QString& file)
{
    // A failed write returns empty without asking anything.
    if (!written)
        return {};
    const bool open = m_session.prompter().question(
        texts::timetablePromptTitle, texts::exportOpenQuestion.arg(QDir::toNativeSeparators(file)));
    return open ? file : QString();
}

QString TableFormModel::exportClassTimetable()
{
    if (!m_exportEnabled)
        return {};
    const QString file = askForWorkbook(texts::exportClassDialog, texts::exportClassFileName);
    if (file.isEmpty())
        return {};
    // The class export takes the per-page count and the subject-only flag, and its result decides
    // whether the question is asked.
    return offerToOpen(corvex::exportClassTimetable(m_session, file, m_perPage, m_subjectOnly),
                       file);
}

QString TableFormModel::exportMasterTimetable()
{
    if (!m_exportEnabled)
        return {};
    const QString file = askForWorkbook(texts::exportMasterDialog, texts::exportMasterFileName);
    if (file.isEmpty())
        return {};
    // The master export takes neither export option.
    return offerToOpen(corvex::exportMasterTimetable(m_session, file), file);
}

} // namespace corvex
