#include "HintEngine.h"

#include "common/HintLinks.h"
#include "common/TextUtil.h"
#include "store/Database.h"
#include "store/Session.h"
#include "store/Table.h"
#include "texts/AppTexts.h"

#include <QSet>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The progress flags have room for this many steps; a longer script is
// neither read nor written beyond it.
constexpr int MaxGroups = 100;
// Rows B and C numbered beyond this belong to the secondary hints.
constexpr int LastScriptRow = 230;
// The secondary-hint scan starts again from the top once past this row.
constexpr int LastSecondaryRow = 254;

const QString kNumber = u"编号"_s;
const QString kText = u"说明"_s;
const QString kLink = u"甲"_s;
const QString kVisited = u"乙"_s;
const QString kPassed = u"丙"_s;
const QString kKind = u"丁"_s;
const QString kMain = u"主"_s;
const QString kSecondary = u"自"_s;

/// Goes to row n (from 1); false when there is no such row. A link that
/// points outside the table ends whatever follows it.
bool goTo(Table& t, qint64 n)
{
    if (n < 1 || n > t.recordCount())
        return false;
    t.goToRow(static_cast<int>(n));
    return !t.eof();
}

/// Sets an integer field only when it differs, so a write-back that changes
/// nothing leaves the file alone.
void setIfChanged(Table& t, const QString& field, qint64 value)
{
    if (t.value(field).isNull() || t.integer(field) != value)
        t.setInteger(field, value);
}

} // namespace

HintEngine::HintEngine(Session& session) : m_session(session)
{
    m_hintRow = HintStartRow;
    m_selfHintRow = HintStartRow;
}

QString HintEngine::windowName(WindowStepCode code)
{
    switch (code) {
    case WindowStepCode::LeftInformation:
        return texts::informationStepName;
    case WindowStepCode::LeftFixedLessons:
        return texts::fixedLessonsStepName;
    case WindowStepCode::LeftSubjects:
        return texts::subjectsStepName;
    case WindowStepCode::LeftGrades:
        return texts::gradesStepName;
    case WindowStepCode::LeftAssignments:
        return texts::assignmentsStepName;
    case WindowStepCode::LeftVenueLimits:
        return texts::venueLimitsStepName;
    case WindowStepCode::LeftTimetable:
        return texts::timetableStepName;
    case WindowStepCode::LeftScheduling:
        return texts::scheduleStepName;
    case WindowStepCode::LeftAdjustment:
        return texts::adjustStepName;
    case WindowStepCode::LeftVenueAdjustment:
        return texts::venueAdjustStepName;
    case WindowStepCode::LeftTeacherTimetables:
        return texts::teacherTimetablesStepName;
    case WindowStepCode::LeftManualAdjustment:
        return texts::manualAdjustmentStepName;
    default:
        return {};
    }
}

void HintEngine::initialise()
{
    HintState& hints = m_session.hints();
    hints.setWindowStep(WindowStepCode::Started);
    hints.visited.fill(0);
    hints.passed.fill(0);
    m_hintTick = 0;
    m_hintRow = HintStartRow;
    m_selfHintRow = HintStartRow;

    Table t(m_session.db(), u"xinxi"_s);
    if (!goTo(t, HintStartRow))
        return;
    for (std::size_t i = 1; i <= MaxGroups && !t.eof(); ++i) {
        hints.visited[i] = static_cast<quint8>(t.integer(kVisited));
        hints.passed[i] = static_cast<quint8>(t.integer(kPassed));
        t.moveBy(3);
    }
}

void HintEngine::tick()
{
    HintState& hints = m_session.hints();
    if (hints.WindowStep % 2 == 0)
        return;
    if (m_hintTick > 8) {
        m_hintTick = 0;
        m_hintRow = HintStartRow;
    }
    // The tick counts even when its action fails, so the cycle goes on.
    const int at = m_hintTick++;
    switch (at) {
    case 0:
        if (hints.windowStep() == WindowStepCode::Started) {
            show(texts::welcomeHint);
        } else {
            show(texts::windowLeftHint.arg(windowName(hints.windowStep())));
            writeBack();
        }
        break;
    case 2:
        mainHintWalk();
        break;
    case 4:
        writeBack();
        break;
    case 5:
        secondaryHintScan();
        break;
    default:
        break;
    }
}

void HintEngine::show(const QString& text)
{
    m_text = text;
}

bool HintEngine::examine(const Table& row)
{
    const qint64 link = row.integer(kLink);
    if (link != 0)
        m_hintRow = static_cast<int>(link);
    if (TrimBlanks(row.text(kText)).isEmpty())
        return false;
    show(row.text(kText));
    return true;
}

void HintEngine::mainHintWalk()
{
    Table t(m_session.db(), u"xinxi"_s);
    if (!goTo(t, m_hintRow))
        return;
    // Links are data: a loop among them ends the walk instead of the program.
    QSet<int> seen;
    while (!t.eof()) {
        const int r = m_hintRow;
        seen.insert(r);
        if (t.text(kKind) == kMain) {
            const qint64 visited = t.integer(kVisited);
            if (visited == 0) {
                show(t.text(kText));
                const qint64 link = t.integer(kLink);
                if (link != 0)
                    m_hintRow = static_cast<int>(link);
                return;
            }
            if (visited == 1) {
                // Row B for a step visited with problems; row C once it is done.
                if (t.integer(kPassed) == 0) {
                    t.next();
                    if (t.eof() || examine(t))
                        return;
                }
                if (t.integer(kPassed) == 1) {
                    t.moveBy(2);
                    if (t.eof() || examine(t))
                        return;
                }
            }
        }
        if (m_hintRow == 0 || m_hintRow == r || seen.contains(m_hintRow))
            return;
        if (!goTo(t, m_hintRow))
            return;
    }
}

void HintEngine::secondaryHintScan()
{
    if (m_selfHintRow > LastSecondaryRow)
        m_selfHintRow = HintStartRow;
    Table t(m_session.db(), u"xinxi"_s);
    // A scan that ran off the end of a shorter table stays there: the row
    // is past the end but not past the wrap-around row.
    bool onRow = goTo(t, m_selfHintRow);
    while (onRow) {
        if (t.text(kKind) == kSecondary) {
            const qint64 step = t.integer(kLink);
            const QString text = t.text(kText);
            if (goTo(t, step) && t.text(kKind) == kMain && t.integer(kVisited) == 1 &&
                t.integer(kPassed) == 0) {
                show(text);
                ++m_selfHintRow;
                return;
            }
        }
        ++m_selfHintRow;
        onRow = goTo(t, m_selfHintRow);
    }
}

void HintEngine::writeBack()
{
    const HintState& hints = m_session.hints();
    Database& db = m_session.db();
    Transaction tx(db);
    Table t(db, u"xinxi"_s);
    if (!goTo(t, HintStartRow))
        return;
    for (int i = 1; i <= MaxGroups; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Row A is written without looking at its number.
        setIfChanged(t, kLink, hintLink(i, 0));
        setIfChanged(t, kVisited, hints.visited[at]);
        setIfChanged(t, kPassed, hints.passed[at]);
        t.post();
        for (int which = 1; which <= 2; ++which) {
            t.next();
            if (t.eof() || t.integer(kNumber) > LastScriptRow) {
                tx.commit();
                return;
            }
            setIfChanged(t, kLink, hintLink(i, which));
            t.post();
        }
        t.next();
        if (t.eof())
            break;
    }
    tx.commit();
}

} // namespace corvex
