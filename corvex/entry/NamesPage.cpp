#include "NamesPage.h"

namespace corvex {

using namespace Qt::StringLiterals;

NamesPage::NamesPage(Session& session, QWidget* parent) : QWidget(parent)
{
    (void)session;
    setObjectName(u"NamesPage"_s);
}

void NamesPage::pageShown() {}

} // namespace corvex
