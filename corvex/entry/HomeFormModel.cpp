#include "HomeFormModel.h"

#include "store/WindowHelp.h"
#include "store/Session.h"

namespace corvex {

using namespace Qt::StringLiterals;

HomeFormModel::HomeFormModel(Session& session)
    : m_session(session), m_grid(session.db(), u"场地限制"_s)
{
    m_grid.setColumnWidth(0, 5);
    m_grid.setNumberingColumn(0);
}

QString HomeFormModel::activationHelp()
{
    return u"\"场地限制\"表：中的科目必须是\"科目\"表中出现过的。记录有些科目对场地的特殊要求，\"最大数\"列表示能容纳的最大班级数，一定要填。\"集中程度\"表示有些课（例如：体育）完全依赖场地，有些（例如：物理、化学等）不完全，可以填，也可以不填。"_s;
}

QString HomeFormModel::exampleHelp()
{
    return u"例如：体育   最大数：3， 表示体育课同时最多能容纳3个班级上课。"_s;
}

QString HomeFormModel::closingHelp()
{
    return u"填好之后就基本好了，就可以排课了！"_s;
}

QStringList HomeFormModel::readHelpLines()
{
    return ReadHelpLines(m_session.db(), u"场地限制"_s, 4);
}

void HomeFormModel::activate()
{
    m_grid.reload();
    m_session.hints().HelpPage = 1;
    ShowHelp(m_session, activationHelp());
    ShowHelp(m_session, exampleHelp());
}

void HomeFormModel::close()
{
    m_session.hints().WindowStep = 13;
    ShowHelp(m_session, closingHelp());
}

} // namespace corvex
