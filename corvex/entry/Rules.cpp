/*
 * Checks typed rule input against the school's frame, and lists, fills, appends and deletes rows
 * of 规则. checkRule turns a RuleInput into RuleValues whose eight entries follow kColumns.
 * appendRule and storeRule bind those entries by position to the same column names. listRules and
 * lastFreeRule read rows through selectRules, which puts 编号 in front of those columns, and addRule
 * combines lastFreeRule, storeRule and appendRule inside one transaction.
 */
#include "Rules.h"

#include "common/TextUtil.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Query.h"
#include "store/RuleTimes.h"
#include "store/Session.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

#include <QStringList>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The columns of 规则 in the order RuleValues holds them.
const QString kColumns[] = {u"姓名"_s, u"科目"_s,       u"年级"_s,       u"班"_s,
                            u"班级"_s, u"时间（天）"_s, u"时间（节）"_s, u"规则"_s};

/// An optional whole number within 1..highest (no upper bound when 0):
/// NULL for an empty text, nothing when it is not one.
std::optional<QVariant> optionalNumber(const QString& typed, qint64 highest)
{
    // Example with highest 12: "" gives NULL, "3" gives 3, and "0" or "13" give nothing; with
    // highest 0, any whole number from 1 up passes.
    const QString text = plainRuleText(typed);
    if (text.isEmpty())
        return QVariant();
    const auto n = plainWholeNumber(text);
    if (!n || *n < 1 || (highest > 0 && *n > highest))
        return std::nullopt;
    return QVariant(*n);
}

QString selectRules()
{
    QStringList columns{Database::quoteName(u"编号"_s)};
    for (const QString& c : kColumns)
        columns << Database::quoteName(c);
    // Column 0 of the result is 编号, so entry c of kColumns is read at result column c + 1.
    return u"select %1 from 规则"_s.arg(columns.join(u", "_s));
}

} // namespace

bool RuleRow::isFree() const
{
    // The binding flag is left out, so a row with only the flag set is still free.
    return teacher.isEmpty() && subject.isEmpty() && grade.isEmpty() && classInGrade.isEmpty() &&
           schoolClass.isEmpty() && days.isEmpty() && periods.isEmpty();
}

bool RuleInput::isEmpty() const
{
    // Each text is trimmed first, so boxes holding only blanks count as nothing typed.
    for (const QString* s :
         {&teacher, &subject, &grade, &classInGrade, &schoolClass, &days, &periods})
        if (!TrimBlanks(*s).isEmpty())
            return false;
    return true;
}

bool RuleFilter::isEmpty() const
{
    // byTeacherName does not count: a filter that only sets the order is still empty.
    return teacher.isEmpty() && subject.isEmpty() && grade.isEmpty() && classInGrade.isEmpty();
}

std::optional<RuleValues> checkRule(const RuleInput& input, const GlobalParams& params,
                                    QString& message)
{
    RuleValues out;
    // The three name columns are stored as trimmed text. The checks then run in column order; the
    // first failure sets message and ends the check, and on success message is left untouched.
    out.columns[0] = TrimBlanks(input.teacher);
    out.columns[1] = TrimBlanks(input.subject);
    out.columns[2] = TrimBlanks(input.grade);

    // 班 gets no upper bound (highest 0).
    const auto classInGrade = optionalNumber(input.classInGrade, 0);
    if (!classInGrade) {
        message = texts::ruleClassInvalid.arg(input.classInGrade);
        return std::nullopt;
    }
    out.columns[3] = *classInGrade;

    const auto schoolClass = optionalNumber(input.schoolClass, params.ClassCount);
    if (!schoolClass) {
        // When no class count is known (0) there is no upper bound, so only the not-a-number
        // message can apply.
        message = params.ClassCount > 0
                      ? texts::ruleSchoolClassInvalid.arg(input.schoolClass).arg(params.ClassCount)
                      : texts::ruleSchoolClassNotNumber.arg(input.schoolClass);
        return std::nullopt;
    }
    out.columns[4] = *schoolClass;

    // A school without its frame yet still has a week.
    const int days = params.DaysPerWeek > 0 ? params.DaysPerWeek : 7;
    const RuleTimes dayTimes = parseRuleTimes(input.days, days);
    if (!dayTimes.ok) {
        message = texts::ruleDaysInvalid.arg(input.days).arg(days);
        return std::nullopt;
    }
    out.columns[5] = dayTimes.stored;

    // Same fallback as for days: without a positive PeriodsPerDay, periods up to 13 are accepted.
    const int periods = params.PeriodsPerDay > 0 ? params.PeriodsPerDay : 13;
    const RuleTimes periodTimes = parseRuleTimes(input.periods, periods);
    if (!periodTimes.ok) {
        message = texts::rulePeriodsInvalid.arg(input.periods).arg(periods);
        return std::nullopt;
    }
    out.columns[6] = periodTimes.stored;
    // The flag is stored as the integer 1 or 0.
    out.columns[7] = qint64(input.binding ? 1 : 0);
    return out;
}

std::vector<RuleRow> listRules(Database& db, const RuleFilter& filter)
{
    Query q(db, selectRules());
    QStringList conditions;
    const std::pair<const QString*, QString> tests[] = {
        {&filter.teacher, u"姓名"_s},
        {&filter.subject, u"科目"_s},
        {&filter.grade, u"年级"_s},
        {&filter.classInGrade, u"班"_s},
    };
    int index = 0;
    for (const auto& [value, column] : tests) {
        // index rises before the skip, so each column keeps its own placeholder: grade is always
        // :v3, even when teacher and subject are empty.
        ++index;
        if (value->isEmpty())
            continue;
        const QString name = u":v%1"_s.arg(index);
        conditions << Database::quoteName(column) + u" = "_s + name;
        const auto number = plainWholeNumber(*value);
        // A 班 that reads as a whole number is bound as an integer, to match the numbers checkRule
        // stores. Every other column, and a non-numeric 班, is compared as text. Example: "2" binds
        // the integer 2.
        q.bind(name, column == u"班"_s && number ? QVariant(*number) : QVariant(*value));
    }
    if (!conditions.isEmpty())
        q.addSql(u"where "_s + conditions.join(u" and "_s));
    // Filter values are not trimmed here; callers pass them as they want them compared.
    q.addSql(filter.byTeacherName ? u"order by 姓名, 编号"_s : u"order by 编号"_s);
    q.open();

    std::vector<RuleRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        RuleRow r;
        r.key = q.integer(0);
        r.teacher = q.text(1);
        r.subject = q.text(2);
        r.grade = q.text(3);
        r.classInGrade = q.text(4);
        r.schoolClass = q.text(5);
        r.days = q.text(6);
        r.periods = q.text(7);
        const QVariant flag = q.value(8);
        // Column 8 is the flag: NULL or any non-zero integer counts as binding, 0 does not.
        r.binding = flag.isNull() || variantInteger(flag) != 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

std::optional<qint64> lastFreeRule(Database& db)
{
    std::optional<qint64> key;
    // Walks every row in rowid order and keeps the last free one; only columns 1..7 are tested, so
    // the flag in column 8 plays no part.
    Query q(db, selectRules() + u" order by _rowid_"_s);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        bool free = true;
        for (int c = 1; c <= 7 && free; ++c)
            free = q.text(c).isEmpty();
        if (free)
            key = q.integer(0);
    }
    return key;
}

qint64 appendRule(Session& session, const RuleValues& values)
{
    Database& db = session.db();
    QStringList names;
    QStringList marks;
    for (int c = 0; c < 8; ++c) {
        names << Database::quoteName(kColumns[c]);
        marks << u":c%1"_s.arg(c);
    }
    // The insert and the read of last_insert_rowid share one transaction, and the key returned is
    // that rowid.
    Transaction tx(db);
    Query insert(
        db, u"insert into 规则 (%1) values (%2)"_s.arg(names.join(u", "_s), marks.join(u", "_s)));
    for (int c = 0; c < 8; ++c)
        insert.bind(marks[c], values.columns[static_cast<std::size_t>(c)]);
    insert.exec();
    Query id(db, u"select last_insert_rowid()"_s);
    id.open();
    const qint64 key = id.integer(0);
    tx.commit();
    return key;
}

bool storeRule(Session& session, qint64 key, const RuleValues& values)
{
    QStringList sets;
    for (int c = 0; c < 8; ++c)
        sets << Database::quoteName(kColumns[c]) + u" = :c%1"_s.arg(c);
    Query update(session.db(), u"update 规则 set %1 where 编号 = :key"_s.arg(sets.join(u", "_s)));
    for (int c = 0; c < 8; ++c)
        update.bind(u":c%1"_s.arg(c), values.columns[static_cast<std::size_t>(c)]);
    update.bind(u":key"_s, key);
    // exec's result is taken as the number of changed rows, so zero means no row had that 编号.
    return update.exec() > 0;
}

qint64 addRule(Session& session, const RuleValues& values)
{
    Transaction tx(session.db());
    qint64 key = 0;
    // If the free row is gone by the time it is written, storeRule returns false and the rule is
    // appended instead; both paths commit together.
    if (const auto free = lastFreeRule(session.db()); free && storeRule(session, *free, values))
        key = *free;
    else
        key = appendRule(session, values);
    tx.commit();
    return key;
}

bool deleteRule(Session& session, qint64 key)
{
    Query remove(session.db(), u"delete from 规则 where 编号 = :key"_s);
    remove.bind(u":key"_s, key);
    // As in storeRule, false means no row had the key.
    return remove.exec() > 0;
}

} // namespace corvex
