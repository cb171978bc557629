/*
 * Builds a new database's content. writeSettingsTable fills xinxi row by row up to
 * SettingsRowCount, appendRows writes the free rows of the other tables, and writeSeed runs both
 * inside one transaction. createDatabaseFile makes the folder and file, then runs createSchema,
 * writeSeed and the optional populate inside a single transaction, removing the file when anything
 * throws. In writeSettingsTable, the running row counter is each row's 编号, so each section is
 * padded with empty rows until it reaches the fixed row where the next one begins.
 */
#include "Seed.h"

#include "texts/StoreTexts.h"

#include "Database.h"
#include "DbError.h"
#include "Schema.h"
#include "SeedData.h"
#include "Table.h"

#include "common/HintLinks.h"
#include "texts/AppTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// A row of the script without a text stores an empty text, not NULL.
QString scriptText(const QString& text)
{
    return text.isNull() ? QString(u""_s) : text;
}

void writeSettingsTable(Database& db)
{
    Table t(db, u"xinxi"_s);
    // Every row starts with its 编号 and zeros in 甲, 乙 and 丙, so a padding row that sets nothing
    // else still carries its number and zero flags.
    const auto addRow = [&](int number) {
        t.append();
        t.setInteger(u"编号"_s, number);
        t.setInteger(u"甲"_s, 0);
        t.setInteger(u"乙"_s, 0);
        t.setInteger(u"丙"_s, 0);
    };

    // Rows 1 to 4: the settings.
    struct SettingsRow {
        int a, b, c;
        QString d;
    };
    const SettingsRow settings[] = {
        {0, 0, 0, u"7.1"_s}, // stage flags (nothing scheduled, not reset), version
        {5, 7, 0, {}},       // days per week, periods per day
        {0, 0, 0, {}},       // class count, double and combined-class plans
        {1, 0, 0, {}},       // help boxes on
    };
    // One counter runs through all sections. After the four settings rows it stands at 4, so the
    // first help line is row 5.
    int row = 0;
    for (const auto& s : settings) {
        addRow(++row);
        t.setInteger(u"甲"_s, s.a);
        t.setInteger(u"乙"_s, s.b);
        t.setInteger(u"丙"_s, s.c);
        t.setText(u"丁"_s, s.d);
        t.post();
    }

    // The windows' help lines, then empty rows up to the hint script.
    for (const auto& line : helpLines()) {
        addRow(++row);
        t.setText(u"窗口"_s, line.window);
        t.setInteger(u"内部编号"_s, line.number);
        t.setText(u"说明"_s, line.text);
        t.post();
    }
    // Padding up to HintStartRow - 1 makes the first script row get 编号 HintStartRow. The loop adds
    // nothing when the help lines already reach that far.
    while (row < HintStartRow - 1) {
        addRow(++row);
        t.post();
    }

    // The hint script: three rows a group, links as the program writes them.
    int group = 0;
    for (const texts::HintStep& step : texts::hintScript) {
        ++group;
        // The three texts of a step are stored in this order, and their index (0, 1, 2) is what
        // hintLink receives together with the group number.
        const QString* rowTexts[3] = {&step.notVisited, &step.problems, &step.done};
        for (int which = 0; which < 3; ++which) {
            addRow(++row);
            t.setInteger(u"甲"_s, hintLink(group, which));
            // Only the first row of a group carries the startsDone flag, in both 乙 and 丙; the
            // other two rows keep the zeros from addRow.
            if (which == 0) {
                t.setInteger(u"乙"_s, step.startsDone ? 1 : 0);
                t.setInteger(u"丙"_s, step.startsDone ? 1 : 0);
            }
            t.setText(u"说明"_s, scriptText(*rowTexts[which]));
            t.setText(u"丁"_s, u"主"_s);
            t.post();
        }
    }
    // Padding rows up to SecondaryHintFirstRow - 1 are marked 主 like the script, so the secondary
    // hints begin exactly at SecondaryHintFirstRow.
    while (row < SecondaryHintFirstRow - 1) {
        addRow(++row);
        t.setText(u"丁"_s, u"主"_s);
        t.post();
    }
    for (const texts::SecondaryHint& hint : texts::secondaryHints) {
        addRow(++row);
        // A secondary hint keeps its step's row in 甲 and is marked 自 in 丁, which sets it apart
        // from the 主 rows above.
        t.setInteger(u"甲"_s, hint.stepRow);
        t.setText(u"说明"_s, scriptText(hint.text));
        t.setText(u"丁"_s, u"自"_s);
        t.post();
    }
    // The remaining rows up to SettingsRowCount are empty but numbered, so the table always ends
    // at that row.
    while (row < SettingsRowCount) {
        addRow(++row);
        t.post();
    }
}

/// Appends `count` rows, letting `fill` set the fields of row i (from 1).
template <typename Fill> void appendRows(Database& db, const QString& table, int count, Fill fill)
{
    // A single Table serves all rows, and fill runs between append and post. For example, count 7
    // gives fill the values i = 1..7.
    Table t(db, table);
    for (int i = 1; i <= count; ++i) {
        t.append();
        fill(t, i);
        t.post();
    }
}

} // namespace

void writeSeed(Database& db)
{
    Transaction tx(db);
    writeSettingsTable(db);
    appendRows(db, u"科目节限"_s, SeedCapacity::Subjects, [](Table& t, int i) {
        t.setInteger(u"编号"_s, i);
        t.setText(u"科目"_s, {});
        for (const auto& f : {u"课节上限"_s, u"课节下限"_s, u"序号"_s, u"列号"_s})
            t.setInteger(f, 0);
    });
    appendRows(db, u"科目"_s, SeedCapacity::Grades, [](Table& t, int) {
        t.setText(u"年级"_s, {});
        // Every field from position 2 to the table's last gets 0, whatever the number of columns.
        for (int pos = 2; pos < t.fieldCount(); ++pos)
            t.setInteger(pos, 0);
    });
    appendRows(db, u"老师表"_s, SeedCapacity::Assignments,
               [](Table& t, int) { t.setText(u"姓名"_s, {}); });
    appendRows(db, u"教师姓名"_s, SeedCapacity::TeacherNames,
               [](Table& t, int) { t.setText(u"姓名"_s, {}); });
    appendRows(db, u"场地限制"_s, SeedCapacity::VenueLimits, [](Table& t, int i) {
        t.setInteger(u"编号"_s, i);
        t.setText(u"科目"_s, {});
    });
    appendRows(db, u"规则"_s, SeedCapacity::Rules, [](Table& t, int) {
        t.setText(u"姓名"_s, {});
        t.setInteger(u"规则"_s, 0);
    });
    appendRows(db, u"需补课"_s, SeedCapacity::MissingLessons,
               [](Table& t, int) { t.setText(u"姓名"_s, {}); });
    appendRows(db, u"固定课"_s, SeedCapacity::FixedPeriods,
               [](Table& t, int i) { t.setInteger(u"课节"_s, i); });
    tx.commit();
}

void createDatabaseFile(const QString& path, const std::function<void(Database&)>& populate)
{
    // An existing path is refused before anything is created, so the removal in the catch never
    // deletes a file that was there before.
    if (QFileInfo::exists(path))
        throw DbError(texts::databaseExists.arg(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw DbError(texts::folderNotMade.arg(folder));
    try {
        ConnectionParams params;
        params.databaseName = path;
        Database db(params, Database::OpenMode::CreateNew);
        Transaction tx(db);
        createSchema(db);
        writeSeed(db);
        if (populate)
            populate(db);
        tx.commit();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace corvex
