#include "TInformationForm.h"

#include "widgets/Clickable.h"
#include "texts/EntryTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

template <typename T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

TInformationForm::TInformationForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_model(session)
{
    setObjectName(u"InformationForm"_s);
    setWindowTitle(u"信息表"_s);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);

    // 统一天数
    auto* daysBox = named(new QGroupBox(u"统一天数"_s, this), u"GroupBox1"_s);
    auto* daysRow = new QHBoxLayout(daysBox);
    const QString dayCaptions[] = {u"每周五天"_s, u"每周六天"_s, u"每周七天"_s};
    auto* dayGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_days[i] = named(new QRadioButton(dayCaptions[i], daysBox),
                          u"RadioButton%1"_s.arg(i + 1));
        dayGroup->addButton(m_days[i]);
        daysRow->addWidget(m_days[i]);
        const int days = 5 + i;
        connect(m_days[i], &QRadioButton::clicked, this,
                [this, days] { act([this, days] { m_model.clickDays(days); }); });
    }
    grid->addWidget(daysBox, 0, 0);

    // 每天节数
    auto* periodsBox = named(new QGroupBox(u"每天节数"_s, this), u"GroupBox2"_s);
    auto* periodsRow = new QHBoxLayout(periodsBox);
    periodsRow->addWidget(named(new QLabel(u"  每  天"_s, periodsBox), u"Label1"_s));
    m_periods = named(new QComboBox(periodsBox), u"ComboBox1"_s);
    m_periods->setEditable(true);
    m_periods->addItems(InformationFormModel::periodChoices());
    m_periods->setMinimumWidth(64);
    periodsRow->addWidget(m_periods);
    periodsRow->addWidget(named(new QLabel(u"节      "_s, periodsBox), u"Label2"_s));
    periodsRow->addStretch();
    connect(m_periods, &QComboBox::activated, this, &TInformationForm::ComboBox1Change);
    connect(m_periods->lineEdit(), &QLineEdit::editingFinished, this,
            &TInformationForm::ComboBox1Change);
    grid->addWidget(periodsBox, 0, 1);

    // 特殊情况: the make-up boxes store nothing, they only explain.
    auto* specialBox = named(new QGroupBox(u"特殊情况"_s, this), u"GroupBox3"_s);
    auto* specialColumn = new QVBoxLayout(specialBox);
    m_evening = named(new QCheckBox(u"晚自习补课"_s, specialBox), u"CheckBox1"_s);
    m_saturday = named(new QCheckBox(u"周六补课"_s, specialBox), u"CheckBox2"_s);
    m_sunday = named(new QCheckBox(u"周日补课"_s, specialBox), u"CheckBox4"_s);
    specialColumn->addWidget(m_evening);
    specialColumn->addWidget(m_saturday);
    specialColumn->addWidget(m_sunday);
    connect(m_evening, &QCheckBox::clicked, this,
            [this] { act([this] { m_model.clickEveningMakeUp(); }); });
    connect(m_saturday, &QCheckBox::clicked, this,
            [this] { act([this] { m_model.clickWeekendMakeUp(); }); });
    connect(m_sunday, &QCheckBox::clicked, this,
            [this] { act([this] { m_model.clickWeekendMakeUp(); }); });
    grid->addWidget(specialBox, 1, 0);

    // The plans and the help switch.
    auto* planBox = named(new QGroupBox(u"计划与帮助"_s, this), u"GroupBox5"_s);
    auto* planColumn = new QVBoxLayout(planBox);
    m_combined = named(new QCheckBox(u"有大课和合班课计划"_s, planBox), u"CheckBox7"_s);
    m_help = named(new QCheckBox(u"帮助提示"_s, planBox), u"CheckBox8"_s);
    m_generate = named(new QCheckBox(u"生成任课计划"_s, planBox), u"CheckBox3"_s);
    m_deleteNames = named(new QCheckBox(u"删除教师姓名"_s, planBox), u"CheckBox9"_s);
    for (QCheckBox* box : {m_combined, m_help, m_generate, m_deleteNames})
        planColumn->addWidget(box);
    connect(m_combined, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { m_model.clickCombinedPlan(on); }); });
    connect(m_help, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { m_model.clickHelpHints(on); }); });
    connect(m_generate, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { m_model.clickGeneratePlan(on); }); });
    connect(m_deleteNames, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { m_model.clickDeleteNames(on); }); });
    grid->addWidget(planBox, 1, 1);

    // 重新设置: a click on the frame itself unlocks "课表清空".
    m_resetFrame = named(new ClickableGroupBox(u"重新设置"_s, this), u"GroupBox4"_s);
    m_resetFrame->setToolTip(u"单击此框后才能选择“课表清空”"_s);
    auto* resetRow = new QHBoxLayout(m_resetFrame);
    resetRow->setContentsMargins(16, 14, 16, 14);
    m_resetTimetable = named(new QCheckBox(u"课表清空"_s, m_resetFrame), u"CheckBox5"_s);
    m_resetAll = named(new QCheckBox(u"全部清空"_s, m_resetFrame), u"CheckBox6"_s);
    resetRow->addWidget(m_resetTimetable);
    resetRow->addSpacing(24);
    resetRow->addWidget(m_resetAll);
    resetRow->addStretch();
    connect(m_resetFrame, &ClickableGroupBox::clicked, this,
            [this] { act([this] { m_model.clickResetFrame(); }); });
    connect(m_resetTimetable, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { m_model.clickResetTimetable(on); }); });
    connect(m_resetAll, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { m_model.clickResetAll(on); }); });
    grid->addWidget(m_resetFrame, 2, 0);

    auto* confirm = named(new QPushButton(u"确定"_s, this), u"Button1"_s);
    confirm->setMinimumSize(96, 32);
    connect(confirm, &QPushButton::clicked, this, &TInformationForm::Button1Click);
    grid->addWidget(confirm, 2, 1, Qt::AlignRight | Qt::AlignBottom);

    m_version = named(new QLabel(texts::versionLabel, this), u"Label3"_s);
    m_version->setStyleSheet(u"color: #800000;"_s);
    grid->addWidget(m_version, 3, 0, 1, 2);

    auto* helpFrame = named(new QFrame(this), u"Panel1"_s);
    helpFrame->setFrameShape(QFrame::StyledPanel);
    auto* helpColumn = new QVBoxLayout(helpFrame);
    QStringList lines;
    guarded([this, &lines] { lines = m_model.readHelpLines(); });
    for (int i = 0; i < 5; ++i) {
        auto* line = named(new QLabel(lines.value(i), helpFrame), u"Label%1"_s.arg(i + 4));
        line->setWordWrap(true);
        helpColumn->addWidget(line);
    }
    grid->addWidget(helpFrame, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    setMinimumWidth(600);
    refresh();
}

void TInformationForm::act(const std::function<void()>& handler)
{
    guarded(handler);
    refresh();
}

void TInformationForm::refresh()
{
    const int days = m_model.selectedDays();
    for (int i = 0; i < 3; ++i) {
        QSignalBlocker block(m_days[i]);
        m_days[i]->setChecked(days == 5 + i);
    }
    // A radio group cannot show "none" once one was checked; let it go.
    if (days < 5 || days > 7) {
        for (QRadioButton* r : m_days) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    }
    {
        QSignalBlocker block(m_periods);
        m_periods->setCurrentText(m_model.periodsText());
    }
    m_saturday->setEnabled(m_model.saturdayMakeUpEnabled());
    m_sunday->setEnabled(m_model.sundayMakeUpEnabled());
    const std::pair<QCheckBox*, bool> ticks[] = {
        {m_combined, m_model.combinedPlanChecked()},
        {m_help, m_model.helpHintsChecked()},
        {m_generate, m_model.generatePlanChecked()},
        {m_deleteNames, m_model.deleteNamesChecked()},
        {m_resetTimetable, m_model.resetTimetableChecked()},
        {m_resetAll, m_model.resetAllChecked()},
    };
    for (const auto& [box, on] : ticks) {
        QSignalBlocker block(box);
        box->setChecked(on);
    }
    m_resetTimetable->setEnabled(m_model.resetTimetableEnabled());
    m_resetAll->setEnabled(m_model.resetAllEnabled());
    const QString version = m_model.versionLine();
    m_version->setText(version.isEmpty() ? texts::versionLabel : version);
}

void TInformationForm::formActivate()
{
    act([this] { m_model.activate(); });
}

void TInformationForm::ComboBox1Change()
{
    const QString text = m_periods->currentText();
    if (text == m_model.periodsText())
        return;
    act([this, text] { m_model.choosePeriods(text); });
}

void TInformationForm::Button1Click()
{
    bool done = false;
    if (guarded([this, &done] { done = m_model.confirm(); }) && done)
        close();
    refresh();
}

} // namespace corvex
