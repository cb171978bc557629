/*
 * Builds the list of main-window buttons in the order they are laid out. Each entry gives the
 * button name, where it is placed, its caption, hint and icon. It then gives either a factory for
 * the window it opens, together with a start-up number and the hint-step codes for opening and
 * closing, or a TMainForm member function to run. The list is built once, on the first call, and
 * lives for the rest of the program.
 */
#include "MainFormTable.h"

#include "TMainForm.h"
#include "UrlOpener.h"

#include "entry/TEditTeacherForm.h"
#include "entry/THomeForm.h"
#include "entry/TInformationForm.h"
#include "entry/TLimitForm.h"
#include "entry/TOldForm.h"
#include "entry/TSubjectForm.h"
#include "texts/AppTexts.h"
#include "texts/EntryTexts.h"
#include "texts/ViewTexts.h"
#include "views/TTableForm.h"
#include "views/TTeacherpForm.h"
#include "views/TTiaozhenForm.h"

#include <QUrl>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// The teacher timetables, whose saved exports the main window's opener
/// opens with the desktop's program.
FormFactory teacherTimetablesForm()
{
    // The form is created with the main window as its parent. The link to the URL opener is made
    // only when that parent really is a TMainForm; otherwise the form works without it.
    return [](Session& session, QWidget* mainWindow) -> FormBase* {
        auto* form = new TTeacherpForm(session, mainWindow);
        if (auto* main = qobject_cast<TMainForm*>(mainWindow))
            QObject::connect(form, &TTeacherpForm::openRequested, main,
                             [main](const QString& path) { main->urls().open(path); });
        return form;
    };
}

} // namespace

// Designated initialisers must follow MainFormEntry's member order; omitted members keep their
// defaults. Operation entries carry no form or step codes. startUp values 1 to 9 each appear once,
// in their own order rather than table order. The last entry has no button or place, only a form
// and a start-up number.
const std::vector<MainFormEntry>& mainFormTable()
{
    using enum ButtonPlace;
    using enum WindowStepCode;
    using Art = ButtonArt;
    // One entry of the table per window or operation, laid out by hand.
    // clang-format off
    static const std::vector<MainFormEntry> table = {
        // The tab "信息录入".
        {.button = u"BitBtn1"_s, .place = EntryTab, .caption = texts::informationButton,
         .hint = texts::informationButtonHint, .art = Art::Information,
         .form = makeForm<TInformationForm>(),
         .startUp = 1, .opening = InInformation, .closing = LeftInformation},
        {.button = u"BitBtn3"_s, .place = EntryTab, .caption = texts::fixedLessonsButton,
         .hint = texts::fixedLessonsButtonHint, .art = Art::FixedLessons,
         .form = makeForm<TOldForm>(),
         .startUp = 2, .opening = InFixedLessons, .closing = LeftFixedLessons},
        {.button = u"BitBtn4"_s, .place = EntryTab, .caption = texts::subjectsButton,
         .hint = texts::subjectsButtonHint, .art = Art::Subjects,
         .form = makeForm<TLimitForm>(),
         .startUp = 4, .opening = InSubjects, .closing = LeftSubjects},
        {.button = u"BitBtn9"_s, .place = EntryTab, .caption = texts::gradesButton,
         .hint = texts::gradesButtonHint, .art = Art::Grades,
         .form = makeForm<TSubjectForm>(),
         .startUp = 3, .opening = InGrades, .closing = LeftGrades},
        {.button = u"BitBtn2"_s, .place = EntryTab, .caption = texts::assignmentsButton,
         .hint = texts::assignmentsButtonHint, .art = Art::Assignments,
         .form = makeForm<TEditTeacherForm>(),
         .startUp = 9, .opening = InAssignments, .closing = LeftAssignments},
        {.button = u"BitBtn10"_s, .place = EntryTab, .caption = texts::venueLimitsButton,
         .hint = texts::venueLimitsButtonHint, .art = Art::VenueLimits,
         .form = makeForm<THomeForm>(),
         .startUp = 7, .opening = InVenueLimits, .closing = LeftVenueLimits},

        // The tab "排课操作".
        {.button = u"BitBtn5"_s, .place = OperationsTab, .caption = texts::scheduleButton,
         .hint = texts::scheduleButtonHint, .art = Art::Schedule,
         .operation = &TMainForm::BitBtn5Click},
        {.button = u"BitBtn6"_s, .place = OperationsTab, .caption = texts::adjustButton,
         .hint = texts::adjustButtonHint, .art = Art::Adjust,
         .operation = &TMainForm::BitBtn6Click},
        {.button = u"BitBtn7"_s, .place = OperationsTab, .caption = texts::venueAdjustButton,
         .hint = texts::venueAdjustButtonHint, .art = Art::VenueAdjust,
         .operation = &TMainForm::BitBtn7Click},
        {.button = u"BitBtn8"_s, .place = OperationsTab, .caption = texts::teacherTimetablesButton,
         .hint = texts::teacherTimetablesButtonHint, .art = Art::TeacherTimetable,
         .form = teacherTimetablesForm(),
         .startUp = 6, .opening = InTeacherTimetables, .closing = LeftTeacherTimetables},
        {.button = u"BitBtn12"_s, .place = OperationsTab, .caption = texts::optimizeButton,
         .hint = texts::optimizeButtonHint, .art = Art::Optimize,
         .operation = &TMainForm::BitBtn12Click},
        {.button = u"BitBtn13"_s, .place = OperationsTab, .caption = texts::restoreButton,
         .hint = texts::restoreButtonHint, .art = Art::Restore,
         .operation = &TMainForm::BitBtn13Click},

        // Below the tabs.
        {.button = u"BitBtn11"_s, .place = BelowTabs, .caption = texts::timetableButton,
         .hint = texts::timetableButtonHint, .art = Art::Timetable,
         .form = [](Session& session, QWidget* mainWindow) -> FormBase* {
             // Like the teacher timetables, the opener is attached only when the parent is the
             // main window, but here it goes through setFileOpener instead of a signal.
             auto* form = new TTableForm(session, mainWindow);
             // Exported workbooks open with the desktop's application.
             if (auto* main = qobject_cast<TMainForm*>(mainWindow))
                 form->setFileOpener([&urls = main->m_urls](const QString& file) {
                     // Unlike the teacher timetables, which pass their path on unchanged, this
                     // path is first turned into a file URL.
                     urls.open(QUrl::fromLocalFile(file).toString());
                 });
             return form;
         },
         .startUp = 5, .opening = InTimetable, .closing = LeftTimetable},

        // Opened from the teacher timetables, not from here.
        {.form = makeForm<TTiaozhenForm>(), .startUp = 8},
    };
    // clang-format on
    return table;
}

} // namespace corvex
