#include "ImportPage.h"

namespace corvex {

using namespace Qt::StringLiterals;

ImportPage::ImportPage(Session& session, QWidget* parent) : QWidget(parent)
{
    (void)session;
    setObjectName(u"ImportPage"_s);
}

void ImportPage::pageShown() {}

} // namespace corvex
