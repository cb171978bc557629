#pragma once

#include "store/GridFormModel.h"

#include <QString>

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
SubjectCheckOutcome checkSubjectBands(Session& session);

/// The subjects window without widgets: its grid over `科目节限` (the
/// number column five characters wide, 序号 and 列号 hidden), its four help
/// lines and help boxes, and the check.
class LimitFormModel : public GridFormModel
{
public:
    explicit LimitFormModel(Session& session);

    /// "检  查"; the grid shows the trimmed names afterwards.
    SubjectCheckOutcome check();
};

} // namespace corvex
