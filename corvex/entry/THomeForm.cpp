#include "THomeForm.h"

#include "texts/EntryTexts.h"

#include <QPushButton>
#include <QTimer>

namespace corvex {

using namespace Qt::StringLiterals;

THomeForm::THomeForm(Session& session, QWidget* parent)
    : GridForm(session, parent, std::make_unique<HomeFormModel>(session),
               {.objectName = u"HomeForm"_s,
                .caption = texts::venueLimitsCaption,
                .size = QSize(520, 520)})
{
    // "检 查" has nothing to check here: every entry happens in the grid.
    addButton(u"Button1"_s, texts::venueLimitsCheckButton, {});
    addButton(u"Button2"_s, u"Button2"_s, {})->hide();
    // A timer the window has always had, without a handler.
    auto* timer = new QTimer(this);
    timer->setObjectName(u"Timer1"_s);
    timer->setInterval(6000);
}

} // namespace corvex
