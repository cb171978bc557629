#include "LimitFormModel.h"

#include "common/TextUtil.h"
#include "store/Database.h"
#include "store/Session.h"
#include "store/Table.h"
#include "store/WindowHelp.h"
#include "texts/EntryTexts.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

const QString kSubject = u"科目"_s;

struct BandTest {
    bool (*fails)(qint64 first, qint64 last, qint64 periods);
    const QString& message; // %1 the subject
    bool problem;
};

// In this order; each failure gets its own box. A band above the periods of
// the day fails the third or the fifth test as well, so the fourth needs not
// count as a problem.
const BandTest kBandTests[] = {
    {[](qint64, qint64 last, qint64) { return last < 1; }, texts::bandBelowMinimum, true},
    {[](qint64 first, qint64, qint64) { return first < 1; }, texts::bandBelowMinimum, true},
    {[](qint64, qint64 last, qint64 periods) { return last > periods; },
     texts::bandLastAbovePeriods, true},
    {[](qint64 first, qint64, qint64 periods) { return first > periods; },
     texts::bandFirstAbovePeriods, false},
    {[](qint64 first, qint64 last, qint64) { return last < first; }, texts::bandFirstAboveLast,
     true},
};

} // namespace

SubjectCheckOutcome checkSubjectBands(Session& session)
{
    HintState& hints = session.hints();
    hints.ProblemFound = 0;
    showHelpBox(session, texts::subjectsCheckHelp);

    SubjectCheckOutcome outcome;
    const qint64 periods = session.params().PeriodsPerDay;
    Database& db = session.db();
    Transaction tx(db);
    Table t(db, u"科目节限"_s);
    bool listEnded = false;
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.text(kSubject);
        const QString trimmed = TrimBlanks(name);
        if (trimmed != name) {
            t.setText(kSubject, trimmed);
            t.post();
        }
        // A name of blanks only is no subject: the list ends there, as it
        // does for every reader of the table once the name is trimmed.
        if (listEnded || trimmed.isEmpty()) {
            listEnded = true;
            continue;
        }
        const qint64 first = t.integer(u"课节上限"_s);
        const qint64 last = t.integer(u"课节下限"_s);
        for (const BandTest& test : kBandTests) {
            if (!test.fails(first, last, periods))
                continue;
            outcome.errors.push_back(test.message.arg(trimmed));
            if (test.problem)
                hints.ProblemFound = 1;
        }
    }
    tx.commit();

    for (const QString& error : outcome.errors)
        session.prompter().error(error);
    outcome.passed = hints.ProblemFound == 0;
    hints.mark(ProgressEntry::Subjects, outcome.passed);
    return outcome;
}

LimitFormModel::LimitFormModel(Session& session)
    : GridFormModel(session, {.table = u"科目节限"_s,
                              .helpWindow = texts::subjectsHelpWindow,
                              .helpLineCount = 4,
                              .activationHelp = {texts::subjectsActivationHelp},
                              .closingHelp = {texts::subjectsClosingHelp}})
{
    grid().setColumnWidth(0, 5);
    grid().setColumnHidden(4, true);
    grid().setColumnHidden(5, true);
    grid().setNumberingColumn(0);
}

SubjectCheckOutcome LimitFormModel::check()
{
    SubjectCheckOutcome outcome = checkSubjectBands(session());
    grid().reload();
    return outcome;
}

} // namespace corvex
