#include "PendingForm.h"

#include "store/Session.h"
#include "texts/AppTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvex {

using namespace Qt::StringLiterals;

PendingForm::PendingForm(Session& session, QWidget* parent, const QString& objectName,
                         const QString& caption)
    : FormBase(session, parent)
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

} // namespace corvex
