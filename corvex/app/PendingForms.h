#pragma once

#include "widgets/FormBase.h"

#include "common/HintState.h"

namespace corvex {

/// A window whose contents are still to come: it has its caption, is
/// created at start-up in its place, opens and closes like the finished
/// windows and leaves its closing code for the status-bar hints, so the
/// main window already works as a whole. Each is replaced by its real
/// window, in its own unit, as that is built.
class PendingForm : public FormBase
{
    Q_OBJECT
public:
    /// `closingStep` is the window step left on closing (None: none).
    PendingForm(Session& session, QWidget* parent, const QString& objectName,
                const QString& caption, WindowStepCode closingStep);

protected:
    void formActivate() override;
    void formClose() override;

private:
    WindowStepCode m_closingStep;
};

/// "固定课": the fixed lessons to come.
class TOldForm : public PendingForm
{
    Q_OBJECT
public:
    TOldForm(Session& session, QWidget* parent);
};

/// "年级表": grades and weekly hours to come.
class TSubjectForm : public PendingForm
{
    Q_OBJECT
public:
    TSubjectForm(Session& session, QWidget* parent);
};

/// "课表": the class timetable and its check to come.
class TTableForm : public PendingForm
{
    Q_OBJECT
public:
    TTableForm(Session& session, QWidget* parent);
};

/// "老师课表": the teacher timetables to come.
class TTeacherpForm : public PendingForm
{
    Q_OBJECT
public:
    TTeacherpForm(Session& session, QWidget* parent);
};

/// "手工调课": manual adjustment, opened from the teacher
/// timetables, to come.
class TTiaozhenForm : public PendingForm
{
    Q_OBJECT
public:
    TTiaozhenForm(Session& session, QWidget* parent);
};

/// "任课信息": the teaching assignments to come.
class TEditTeacherForm : public PendingForm
{
    Q_OBJECT
public:
    TEditTeacherForm(Session& session, QWidget* parent);
};

} // namespace corvex
