#include "HomeFormModel.h"

#include "store/WindowHelp.h"
#include "store/Session.h"
#include "texts/EntryTexts.h"

namespace corvex {

using namespace Qt::StringLiterals;

HomeFormModel::HomeFormModel(Session& session)
    : m_session(session), m_grid(session.db(), u"场地限制"_s)
{
    m_grid.setColumnWidth(0, 5);
    m_grid.setNumberingColumn(0);
}

QStringList HomeFormModel::readHelpLines()
{
    return ReadHelpLines(m_session.db(), texts::venueLimitsHelpWindow, 4);
}

void HomeFormModel::activate()
{
    m_grid.reload();
    m_session.hints().HelpPage = 1;
    ShowHelp(m_session, texts::venueLimitsActivationHelp);
    ShowHelp(m_session, texts::venueLimitsExampleHelp);
}

void HomeFormModel::close()
{
    m_session.hints().setWindowStep(WindowStepCode::LeftVenueLimits);
    ShowHelp(m_session, texts::venueLimitsClosingHelp);
}

} // namespace corvex
