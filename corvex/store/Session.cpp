/*
 * Opens a database for a run and records whether it is usable. The delegating constructor loads
 * the global parameters and keeps a damaged-file DbError as the damage. The main constructor then,
 * for SQLite only, checks for an unclean previous run, a cut-short file and a missing column,
 * running each check only while no damage has been found. keepBackup and UserAction share the
 * action count and its backed-up flag.
 */
#include "Session.h"

#include "texts/StoreTexts.h"

#include "Schema.h"

namespace corvex {

Session::Session(const ConnectionParams& params, Prompter& prompter, const QString& programFolder)
    : Session(std::make_unique<Database>(params), prompter, programFolder)
{
    // Other drivers get no open marker and none of the checks below.
    if (params.driver != QStringLiteral("QSQLITE"))
        return;
    m_marker = std::make_unique<OpenMarker>(params.databaseName);
    // The full integrity check runs only when the marker reports a run that did not close the
    // file, and only if loading the parameters found nothing.
    if (m_marker->uncleanBefore() && m_damage.isEmpty()) {
        m_damage = integrityProblems(*m_db);
        if (!m_damage.isEmpty())
            m_damageMessage =
                texts::databaseDamagedAtOpen.arg(m_damage.size()).arg(m_damage.first());
    }
    if (m_damage.isEmpty()) {
        // Cheap enough for every start: the file's length against its pages.
        if (const QString cut = cutShortProblem(*m_db); !cut.isEmpty()) {
            m_damage << cut;
            m_damageMessage = texts::databaseDamaged.arg(cut);
        }
    }
    // The marker's stale state is cleared only while the file still looks sound; clearDamage does
    // the same once a copy has replaced it.
    if (m_damage.isEmpty())
        m_marker->clearStale();
    if (m_damage.isEmpty()) {
        if (const QString missing = missingColumn(*m_db); !missing.isEmpty()) {
            m_damage << missing;
            m_damageMessage = missing;
        }
    }
}

Session::Session(std::unique_ptr<Database> db, Prompter& prompter, const QString& programFolder)
    : m_db(std::move(db)), m_prompter(prompter)
{
    m_params.ProgramFolder = programFolder;
    try {
        reloadParams();
    } catch (const DbError& e) {
        // A damaged file still opens, so that it can be checked and a copy
        // restored over it; every operation reading it refuses.
        if (!e.damaged())
            throw;
        m_damage << e.message();
        m_damageMessage = e.message();
    }
}

void Session::clearDamage()
{
    m_damage.clear();
    m_damageMessage.clear();
    if (m_marker)
        m_marker->clearStale();
}

void Session::reloadParams()
{
    loadGlobalParams(*m_db, m_params);
}

QString Session::keepBackup(BackupReason reason, bool always)
{
    // Inside an action that already made a copy, no copy is made and the empty name is returned;
    // `always` overrides this.
    if (m_actions > 0 && m_actionBackedUp && !always)
        return {};
    const QString name = makeBackup(*m_db, reason, m_clock());
    // Outside any action the flag stays false, so every call makes a copy.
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
    // Only the outermost action's end resets the flag. For example: outer starts (1), inner starts
    // (2), keepBackup copies; inner ends (1), a later keepBackup returns empty; outer ends (0) and
    // the flag is reset.
    if (--m_session.m_actions == 0)
        m_session.m_actionBackedUp = false;
}

} // namespace corvex
