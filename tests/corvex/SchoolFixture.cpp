#include "SchoolFixture.h"

#include "common/TimetableLayout.h"
#include "scheduler/SchedulingOperations.h"
#include "store/GlobalParams.h"
#include "store/Table.h"

namespace corvex::test {

using namespace Qt::StringLiterals;

SchoolFixture::SchoolFixture(int days, int periods, int classes, bool combinedPlan, bool helpHints)
{
    {
        auto db = m_file.open();
        writeSetting(*db, Setting::DaysPerWeek, days);
        writeSetting(*db, Setting::PeriodsPerDay, periods);
        writeSetting(*db, Setting::ClassCount, classes);
        writeSetting(*db, Setting::CombinedPlan, combinedPlan ? 1 : 0);
        writeSetting(*db, Setting::HelpHints, helpHints ? 1 : 0);
    }
    m_session = std::make_unique<Session>(m_file.open(), m_prompter, m_file.folder() + u"/"_s);
}

void SchoolFixture::subjects(const std::vector<std::tuple<QString, int, int>>& list)
{
    Table t(db(), u"科目节限"_s);
    int row = 0;
    for (const auto& [name, first, last] : list) {
        ++row;
        while (t.recordCount() < row) {
            t.append();
            t.setInteger(u"编号"_s, t.recordCount());
            t.post();
        }
        t.goToRow(row);
        t.setText(u"科目"_s, name);
        t.setInteger(u"课节上限"_s, first);
        t.setInteger(u"课节下限"_s, last);
        t.post();
    }
}

void SchoolFixture::grade(int row, const QString& name, int classes,
                          const std::vector<qint64>& codes)
{
    Table t(db(), u"科目"_s);
    t.goToRow(row);
    t.setText(u"年级"_s, name);
    t.setInteger(u"班数"_s, classes);
    for (std::size_t i = 0; i < codes.size(); ++i)
        t.setInteger(static_cast<int>(i) + 3, codes[i]);
    t.post();
}

void SchoolFixture::assignments(const std::vector<Assign>& list)
{
    Table t(db(), u"老师表"_s);
    int row = 0;
    for (const Assign& a : list) {
        ++row;
        while (t.recordCount() < row) {
            t.append();
            t.post();
        }
        t.goToRow(row);
        t.setText(u"姓名"_s, a.teacher);
        t.setText(u"科目"_s, a.subject);
        t.setText(u"年级"_s, a.grade);
        t.setInteger(u"班级"_s, a.classNumber);
        t.setInteger(u"班"_s, a.classInGrade);
        t.setInteger(u"每周信息"_s, a.code);
        t.setText(u"合作老师"_s, a.partnerTeacher);
        t.setInteger(u"合作班级"_s, a.partnerClass);
        t.post();
    }
}

void SchoolFixture::venueLimits(const std::vector<std::pair<QString, int>>& list)
{
    Table t(db(), u"场地限制"_s);
    int row = 0;
    for (const auto& [subject, most] : list) {
        t.goToRow(++row);
        t.setInteger(u"编号"_s, row);
        t.setText(u"科目"_s, subject);
        t.setInteger(u"最大数"_s, most);
        t.post();
    }
}

void SchoolFixture::reset()
{
    resetTimetable(session(), ResetMode::Timetable);
}

void SchoolFixture::setSetting(int row, const QString& field, qint64 value)
{
    Table t(db(), u"xinxi"_s);
    t.goToRow(row);
    t.setInteger(field, value);
    t.post();
    m_session->reloadParams();
}

QString SchoolFixture::cell(const QString& table, int c, int p, int d)
{
    Table t(db(), table);
    t.goToRow(RowOf(c, p, m_session->params().PeriodsPerDay));
    return t.text(DayFieldName(d));
}

void SchoolFixture::setCell(const QString& table, int c, int p, int d, const QString& text)
{
    Table t(db(), table);
    t.goToRow(RowOf(c, p, m_session->params().PeriodsPerDay));
    t.setText(DayFieldName(d), text);
    t.post();
}

QStringList SchoolFixture::dump(const QString& table)
{
    Table t(db(), table);
    QStringList rows;
    for (t.first(); !t.eof(); t.next()) {
        QStringList cells;
        for (int i = 0; i < t.fieldCount(); ++i)
            cells << t.text(i);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace corvex::test
