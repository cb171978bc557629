/*
 * Registers the commands for the teaching-assignment plan, the detailed rules and the soft-rule
 * weights. Each command is a thin wrapper over entry and store functions run on the runner's
 * session. The plan commands print the counts their functions return. The rule commands list, add
 * or delete rules, and the weight commands list every weight with its meaning or write one,
 * refusing a value the store rejects. Listings are tab-separated with a header line.
 */
#include "CliRunner.h"
#include "texts/CliTexts.h"

#include "entry/AssignmentPlan.h"
#include "entry/Rules.h"
#include "store/Session.h"
#include "store/SoftRuleWeights.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Prints a header, then one line per rule; the nine header columns match the nine fields below, in
// order.
void listRulesCommand(CliRunner& r, const Invocation&)
{
    const QStringList header = {u"编号"_s, u"规则"_s, u"姓名"_s,       u"科目"_s,      u"年级"_s,
                                u"班"_s,   u"班级"_s, u"时间（天）"_s, u"时间（节）"_s};
    r.out() << header.join(u'\t') << Qt::endl;
    for (const RuleRow& rule : listRules(r.session().db())) {
        // The binding flag is shown as one of two column words instead of a boolean.
        const QStringList fields = {QString::number(rule.key),
                                    rule.binding ? texts::ruleBindingColumn : texts::ruleWishColumn,
                                    rule.teacher,
                                    rule.subject,
                                    rule.grade,
                                    rule.classInGrade,
                                    rule.schoolClass,
                                    rule.days,
                                    rule.periods};
        // Each field is escaped, so a tab or line break inside a name cannot shift the columns or
        // split the row.
        QStringList escaped;
        for (const QString& f : fields)
            escaped << escapeField(f);
        r.out() << escaped.join(u'\t') << Qt::endl;
    }
}

void addRuleCommand(CliRunner& r, const Invocation& inv)
{
    RuleInput input;
    // A rule is binding unless --soft is given.
    input.binding = !inv.has(u"--soft"_s);
    // QMap::value gives an empty string for an option not given, so each omitted option leaves its
    // field empty.
    input.teacher = inv.options.value(u"--teacher"_s);
    input.subject = inv.options.value(u"--subject"_s);
    input.grade = inv.options.value(u"--grade"_s);
    input.classInGrade = inv.options.value(u"--class"_s);
    input.schoolClass = inv.options.value(u"--school-class"_s);
    input.days = inv.options.value(u"--days"_s);
    input.periods = inv.options.value(u"--periods"_s);
    // A request with nothing in it is refused before the session is opened.
    if (input.isEmpty())
        throw CommandFailed{texts::ruleNothingGiven};
    Session& session = r.session();
    QString message;
    // checkRule validates the input against the session's parameters; when it returns no value,
    // message holds the reason, and that reason becomes the failure text.
    const auto values = checkRule(input, session.params(), message);
    if (!values)
        throw CommandFailed{message};
    // The command is the whole request: the rule goes into the last free
    // row, or a new one, at once.
    r.out() << texts::ruleAdded.arg(addRule(session, *values)) << Qt::endl;
}

void deleteRuleCommand(CliRunner& r, const Invocation& inv)
{
    bool ok = false;
    // The key is parsed as a 64-bit number; text such as "12a" is refused as not a number.
    const qint64 key = inv.args.value(0).toLongLong(&ok);
    if (!ok)
        throw CommandFailed{texts::ruleKeyNotNumber.arg(inv.args.value(0))};
    // A key that matches no rule fails the command instead of passing silently.
    if (!deleteRule(r.session(), key))
        throw CommandFailed{texts::ruleNotFound.arg(key)};
    r.out() << texts::ruleDeleted.arg(key) << Qt::endl;
}

void listWeightsCommand(CliRunner& r, const Invocation&)
{
    const SoftRuleWeights weights = readSoftRuleWeights(r.session().db());
    r.out() << u"项目\t数值\t含义"_s << Qt::endl;
    for (const SoftRuleWeightItem& item : softRuleWeightItems())
        r.out() << item.name << u'\t' << weights.*item.field << u'\t' << item.meaning << Qt::endl;
}

void setWeightCommand(CliRunner& r, const Invocation& inv)
{
    const QString name = inv.args.value(0);
    const QString value = inv.args.value(1);
    // A returned message means the name or value was refused; an empty optional means the weight
    // was written.
    if (const auto refused = writeSoftRuleWeight(r.session().db(), name, value))
        throw CommandFailed{*refused};
    // The confirmation shows the name and value with surrounding spaces trimmed.
    r.out() << texts::weightSet.arg(name.trimmed(), value.trimmed()) << Qt::endl;
}

} // namespace

// The plan tools of the teaching assignments and the rules.
void addPlanCommands(std::vector<CommandSpec>& list)
{
    list.push_back(
        {.name = u"plan-generate"_s,
         .run =
             [](CliRunner& r, const Invocation&) {
                 // On the command line the command itself is the request
                 // that "生成任课计划" of the basic information makes.
                 const GenerateOutcome o = generatePlan(r.session());
                 // Reports two counts from the generation: the rows written and the rows appended.
                 r.out() << texts::planGenerated.arg(o.written).arg(o.appended) << Qt::endl;
             },
         .usage = u"plan-generate  计划生成：按“年级”表生成任课计划（没有姓名），从第一行写起"_s});
    list.push_back({.name = u"plan-check"_s,
                    .run =
                        [](CliRunner& r, const Invocation&) {
                            const int problems = checkPlan(r.session());
                            // A nonzero count is reported but does not fail the command, so the
                            // run still exits with 0.
                            r.out() << (problems == 0 ? texts::planCheckPassed
                                                      : texts::planCheckFailed.arg(problems))
                                    << Qt::endl;
                        },
                    .usage = u"plan-check     检查任课计划：各年级各科目的老师少安排或多安排"_s});
    list.push_back(
        {.name = u"plan-compact"_s,
         .run =
             [](CliRunner& r, const Invocation&) {
                 // Prints the count that compactPlan returns.
                 r.out() << texts::planCompacted.arg(compactPlan(r.session())) << Qt::endl;
             },
         .usage = u"plan-compact   整理：有姓名的任课计划移到前面，没有姓名的整理为空记录"_s});
    list.push_back({.name = u"plan-number"_s,
                    .run =
                        [](CliRunner& r, const Invocation&) {
                            r.out() << texts::planNumbered.arg(numberPlanClasses(r.session()))
                                    << Qt::endl;
                        },
                    .usage = u"plan-number    班级生成：整理后给任课计划填上全校的班级编号"_s});
    list.push_back({.name = u"plan-codes"_s,
                    .run =
                        [](CliRunner& r, const Invocation&) {
                            r.out() << texts::planCodesFilled.arg(fillWeeklyCodes(r.session()))
                                    << Qt::endl;
                        },
                    .usage = u"plan-codes     信息生成：按“年级”表填写每条任课计划的每周信息"_s});
    list.push_back(
        {.name = u"rules"_s, .run = listRulesCommand, .usage = u"rules          列出全部细规则"_s});
    list.push_back(
        {.name = u"rule-add"_s,
         .flags = {u"--soft"_s},
         .valueOptions = {u"--teacher"_s, u"--subject"_s, u"--grade"_s, u"--class"_s,
                          u"--school-class"_s, u"--days"_s, u"--periods"_s},
         .run = addRuleCommand,
         .usage = u"rule-add [--teacher 姓名] [--subject 科目] [--grade 年级] [--class 班]\n"
                  u"         [--school-class 班级] [--days D] [--periods P] [--soft]\n"
                  u"                 添加细规则；D、P 是一个数（3）、范围（1-5）或列表（1,3,5），\n"
                  u"                 不给表示每天、每节；--soft：不勾选“规则”"_s});
    list.push_back({.name = u"rule-delete"_s,
                    .positional = 1,
                    .run = deleteRuleCommand,
                    .usage = u"rule-delete 编号\n"
                             u"                 删除一条细规则"_s});
    list.push_back({.name = u"weights"_s,
                    .run = listWeightsCommand,
                    .usage = u"weights        列出智能排课各项要求的权重（排课权重）"_s});
    list.push_back(
        {.name = u"weight-set"_s,
         .positional = 2,
         .run = setWeightCommand,
         .usage =
             u"weight-set 项目 数值\n"
             u"                 设置一项权重，例如 weight-set 老师空节 20；0 表示不管这一项"_s});
}

} // namespace corvex
