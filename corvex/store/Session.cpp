#include "Session.h"

namespace corvex {

Session::Session(const ConnectionParams& params, Prompter& prompter, const QString& programFolder)
    : Session(std::make_unique<Database>(params), prompter, programFolder)
{
}

Session::Session(std::unique_ptr<Database> db, Prompter& prompter, const QString& programFolder)
    : m_db(std::move(db)), m_prompter(prompter)
{
    m_params.ProgramFolder = programFolder;
    reloadParams();
}

void Session::reloadParams()
{
    loadGlobalParams(*m_db, m_params);
}

QString Session::keepBackup(BackupReason reason, bool always)
{
    if (m_actions > 0 && m_actionBackedUp && !always)
        return {};
    const QString name = makeBackup(*m_db, reason, m_clock());
    if (m_actions > 0)
        m_actionBackedUp = true;
    return name;
}

UserAction::UserAction(Session& session) : m_session(session)
{
    ++m_session.m_actions;
}

UserAction::~UserAction()
{
    if (--m_session.m_actions == 0)
        m_session.m_actionBackedUp = false;
}

} // namespace corvex
