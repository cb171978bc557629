#include "Session.h"

namespace corvex {

Session::Session(const ConnectionParams& params, Prompter& prompter,
                 const QString& programFolder)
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
    LoadGlobalParams(*m_db, m_params);
}

} // namespace corvex
