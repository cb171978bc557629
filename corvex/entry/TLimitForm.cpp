/*
 * Sets up the subjects window as a GridForm over LimitFormModel, with a check button that calls
 * the model's check and a second button that stays hidden.
 */
#include "TLimitForm.h"

#include "texts/EntryTexts.h"

#include <QPushButton>

namespace corvex {

using namespace Qt::StringLiterals;

TLimitForm::TLimitForm(Session& session, QWidget* parent)
    : GridForm(session, parent, std::make_unique<LimitFormModel>(session),
               {.objectName = u"LimitForm"_s,
                .caption = texts::subjectsCaption,
                .size = QSize(470, 560)})
{
    addButton(u"Button1"_s, texts::subjectsCheckButton, [this] { model().check(); });
    addButton(u"Button2"_s, u"Button2"_s, {})->hide();
}

} // namespace corvex
