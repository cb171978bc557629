#include "PendingForms.h"

#include "store/Session.h"
#include "texts/AppTexts.h"
#include "texts/EntryTexts.h"
#include "texts/ViewTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvex {

using namespace Qt::StringLiterals;

PendingForm::PendingForm(Session& session, QWidget* parent, const QString& objectName,
                         const QString& caption, WindowStepCode closingStep)
    : FormBase(session, parent), m_closingStep(closingStep)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* text = new QLabel(texts::pendingWindow.arg(caption), this);
    text->setObjectName(u"PendingLabel"_s);
    text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    resize(420, 160);
}

void PendingForm::formActivate()
{
    session().hints().HelpPage = 1;
}

void PendingForm::formClose()
{
    if (m_closingStep != WindowStepCode::None)
        session().hints().setWindowStep(m_closingStep);
}

TOldForm::TOldForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"OldForm"_s, texts::fixedLessonsCaption, WindowStepCode::LeftFixedLessons)
{
}

TSubjectForm::TSubjectForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"SubjectForm"_s, texts::gradesCaption, WindowStepCode::LeftGrades)
{
}

TTableForm::TTableForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"TableForm"_s, texts::timetableCaption, WindowStepCode::LeftTimetable)
{
}

TTeacherpForm::TTeacherpForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"TeacherpForm"_s, texts::teacherTimetablesCaption, WindowStepCode::LeftTeacherTimetables)
{
}

TTiaozhenForm::TTiaozhenForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"TiaozhenForm"_s, texts::manualAdjustmentCaption, WindowStepCode::None)
{
}

TEditTeacherForm::TEditTeacherForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"EditTeacherForm"_s, texts::assignmentsCaption, WindowStepCode::LeftAssignments)
{
}

} // namespace corvex
