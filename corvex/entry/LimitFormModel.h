#pragma once

#include "store/TableModel.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvex {

class Session;

/// The outcome of the subjects check.
struct SubjectCheckOutcome {
    /// The error boxes shown, in order.
    std::vector<QString> errors;
    /// No band failed a test that counts as a problem.
    bool passed = true;
};

/// "检  查" of the subjects window: trims the names in `科目节限` and checks
/// each subject's band of periods (1 ≤ 课节上限 ≤ 课节下限 ≤ PeriodsPerDay)
/// up to the first row without a name, one error box per failed test. The
/// names of every row are trimmed, also after that row; bands are never
/// changed. Sets `ProblemFound` and marks step 2 (subjects) as visited, and
/// as passed when no problem was found. Throws DbError; trimming is one
/// transaction, so a failure changes nothing.
SubjectCheckOutcome CheckSubjectBands(Session& session);

/// The subjects window without widgets: its grid over `科目节限` (the
/// number column five characters wide, 序号 and 列号 hidden), its help
/// boxes, the check, and the window step it leaves on closing (7).
class LimitFormModel
{
public:
    explicit LimitFormModel(Session& session);

    TableModel& grid() { return m_grid; }

    /// The four help lines of the window's labels.
    QStringList readHelpLines();
    /// Every time the window becomes active: the grid is read again.
    void activate();
    /// "检  查"; the grid shows the trimmed names afterwards.
    SubjectCheckOutcome check();
    void close();

private:
    Session& m_session;
    TableModel m_grid;
};

} // namespace corvex
