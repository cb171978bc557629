/*
 * Lists the rows the 排课权重 table may hold and maps each one to a SoftRuleWeights field through a
 * member pointer. readSoftRuleWeights lays the stored values over the defaults.
 * writeSoftRuleWeight checks one name and value, then replaces that name's row. Both match names
 * after trimming and take a value only as a whole number no greater than the item's highest.
 */
#include "SoftRuleWeights.h"

#include "texts/StoreTexts.h"

#include "Database.h"
#include "Query.h"
#include "RuleTimes.h"

#include <QStringList>

namespace corvex {

using namespace Qt::StringLiterals;

const std::vector<SoftRuleWeightItem>& softRuleWeightItems()
{
    // The listed order is the order of names in the unknown-name message. Weights are capped at
    // 1000, and the per-day lesson limit at 99.
    static const std::vector<SoftRuleWeightItem> items = {
        {u"老师空节"_s, u"老师一天中两节课之间的每一个空节"_s, &SoftRuleWeights::teacherGap, 1000},
        {u"班级空节"_s, u"班级一天中两节课之间的每一个空节"_s, &SoftRuleWeights::classHole, 1000},
        {u"同一天重复"_s, u"一个班一天里同一科目又上一次（连着上的算一次），每一次"_s,
         &SoftRuleWeights::sameDay, 1000},
        {u"相邻两天"_s, u"同一科目可以隔天却排在相邻两天的每一对"_s, &SoftRuleWeights::spread,
         1000},
        {u"每天课量均衡"_s, u"老师某天的课超过一周平均数的部分（按平方计）"_s,
         &SoftRuleWeights::balance, 1000},
        {u"连上过多"_s, u"老师连上超过上限的每一节"_s, &SoftRuleWeights::runs, 1000},
        {u"细规则（尽量）"_s, u"排在不勾选“规则”的细规则要避开的时间的每一节"_s,
         &SoftRuleWeights::avoidedTime, 1000},
        {u"老师每天最多节数"_s, u"老师一天最多上几节，0 表示不限（这一项是节数，不是权重）"_s,
         &SoftRuleWeights::teacherMostPerDay, 99},
        {u"超过每天最多"_s, u"老师一天超过最多节数的每一节"_s, &SoftRuleWeights::overMost, 1000},
    };
    return items;
}

SoftRuleWeights readSoftRuleWeights(Database& db)
{
    SoftRuleWeights weights;
    // Without the table the defaults are returned and nothing is created.
    if (!db.hasTable(softRuleWeightTable))
        return weights;
    Query rows(db, u"select 项目, 数值 from 排课权重"_s);
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString name = rows.text(0).trimmed();
        // Rows with unknown names are ignored. Each matching row overwrites the field, so of two
        // rows with one name the later one read wins.
        for (const SoftRuleWeightItem& item : softRuleWeightItems()) {
            if (item.name != name)
                continue;
            const std::optional<qint64> value = plainWholeNumber(rows.text(1));
            // A text that is not a whole number, or one above highest, leaves the default in
            // place.
            if (value && *value <= item.highest)
                weights.*item.field = static_cast<int>(*value);
        }
    }
    return weights;
}

std::optional<QString> writeSoftRuleWeight(Database& db, const QString& name, const QString& value)
{
    const QString key = name.trimmed();
    const SoftRuleWeightItem* found = nullptr;
    QStringList names;
    for (const SoftRuleWeightItem& item : softRuleWeightItems()) {
        names << item.name;
        if (item.name == key)
            found = &item;
    }
    if (!found)
        return texts::weightUnknown.arg(key, names.join(u"、"_s));
    // The input goes through plainRuleText before parsing, unlike the read path, which parses the
    // stored text directly.
    const std::optional<qint64> number = plainWholeNumber(plainRuleText(value));
    if (!number || *number > found->highest)
        return texts::weightOutOfRange.arg(found->name).arg(found->highest).arg(value);

    Transaction tx(db);
    if (!db.hasTable(softRuleWeightTable))
        db.exec(u"create table 排课权重 (项目 TEXT PRIMARY KEY, 数值 INTEGER)"_s);
    // Deleting before inserting keeps one row per name under the primary key; the canonical item
    // name is what gets stored.
    Query remove(db, u"delete from 排课权重 where 项目 = :name"_s);
    remove.bind(u":name"_s, found->name);
    remove.exec();
    Query insert(db, u"insert into 排课权重 (项目, 数值) values (:name, :value)"_s);
    insert.bind(u":name"_s, found->name);
    insert.bind(u":value"_s, *number);
    insert.exec();
    tx.commit();
    return std::nullopt;
}

} // namespace corvex
