/*
 * Registers the "exchange" command, which moves one teacher's lesson from one day and period to
 * another through ManualAdjustment on the runner's session. The four cell arguments are parsed as
 * whole numbers. Each refusal in the outcome becomes a CommandFailed whose message names the cells
 * involved, and a successful exchange prints nothing. For a NotOffered refusal, the source cell's
 * rule is checked first; otherwise the target cell's colour, rule code and reason explain the
 * refusal.
 */
#include "CliRunner.h"
#include "texts/CliTexts.h"
#include "texts/ViewTexts.h"

#include "common/TimetableLayout.h"
#include "views/ManualAdjustment.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Maps a cell's colour mark to its display word; any mark not listed here falls to the "none"
// text.
QString colourName(CellMark mark)
{
    switch (mark) {
    case CellMark::Red:
        return texts::colourRed;
    case CellMark::Yellow:
        return texts::colourYellow;
    case CellMark::Maroon:
        return texts::colourMaroon;
    default:
        return texts::colourNone;
    }
}

// Parses one positional argument; text that toInt rejects, such as "two", stops the command with a
// message quoting it.
int number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw CommandFailed{texts::exchangeNotANumber.arg(text)};
    return n;
}

// Formats a cell as its day name and period, for the refusal messages.
QString cellName(int d, int p)
{
    return texts::dayPeriod.arg(DayFieldName(d)).arg(p);
}

void runExchange(CliRunner& r, const Invocation& inv)
{
    // inv.args always holds five values here, because the parser refuses the command unless all
    // five positional arguments follow its name.
    const QString teacher = inv.args.value(0);
    const int d1 = number(inv.args.value(1));
    const int p1 = number(inv.args.value(2));
    const int d2 = number(inv.args.value(3));
    const int p2 = number(inv.args.value(4));
    ManualAdjustment adjustment(r.session());
    const ManualAdjustment::Outcome o = adjustment.exchange(teacher, d1, p1, d2, p2);
    using enum ManualAdjustment::Refusal;
    // Every refusal but NotOffered ends the command in this switch; None returns with nothing
    // printed.
    switch (o.refusal) {
    case None:
        return;
    case Stale:
        throw CommandFailed{texts::exchangeStale};
    case NoTeacher:
        throw CommandFailed{texts::exchangeNoTeacher.arg(teacher)};
    case OutsideWeek:
        // The message reports the school's day and period counts, so the user sees the allowed
        // ranges.
        throw CommandFailed{texts::exchangeOutsideWeek.arg(adjustment.schoolDays())
                                .arg(adjustment.schoolPeriods())};
    case FreePeriod:
        throw CommandFailed{texts::exchangeFreePeriod.arg(teacher, cellName(d1, p1))};
    case SameCell:
        throw CommandFailed{texts::exchangeSameCell.arg(cellName(d1, p1))};
    case NotOffered:
        break;
    }
    // The lesson itself may be locked; else the second cell's rule says why.
    if (o.source.rule == MarkRule::SourceLocked || o.source.rule == MarkRule::SourceNoClass)
        throw CommandFailed{
            texts::exchangeSourceRefused.arg(teacher, cellName(d1, p1), o.source.reason)};
    // An empty rule code means the target cell has no rule to cite, so the shorter message without
    // a code is used; an empty reason falls back to the generic not-offered text.
    const QString code = ruleCode(o.target.rule);
    const QString why = o.target.reason.isEmpty() ? texts::notOffered : o.target.reason;
    if (code.isEmpty())
        throw CommandFailed{
            texts::exchangeRefusedUnmarked.arg(cellName(d2, p2), colourName(o.target.mark), why)};
    throw CommandFailed{
        texts::exchangeRefused.arg(cellName(d2, p2), colourName(o.target.mark), code, why)};
}

} // namespace

void addAdjustmentCommands(std::vector<CommandSpec>& list)
{
    list.push_back(
        {.name = u"exchange"_s,
         .positional = 5,
         .run = runExchange,
         .usage =
             u"exchange 老师 D1 P1 D2 P2\n"
             u"                 手工调课：把老师星期D1第P1节的课调到星期D2第P2节\n"
             u"                 （D 为1到6，1是星期一；按颜色检查，只能调到蓝色或绿色的一节）"_s});
}

} // namespace corvex
