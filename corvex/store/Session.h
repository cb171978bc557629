#pragma once

#include "Database.h"
#include "GlobalParams.h"

#include "common/HintState.h"
#include "common/Prompter.h"
#include "common/RandomGenerator.h"

#include <memory>

namespace corvex {

/// One run of the program: the open database, the global parameters loaded
/// from it, the run's single random generator, the main window's hint
/// state, and the port for message boxes. The windows and the command line each make one and hand it to
/// every operation; tests make one per case.
class Session
{
public:
    /// Opens the database and loads the global parameters as start-up does.
    Session(const ConnectionParams& params, Prompter& prompter, const QString& programFolder);
    Session(std::unique_ptr<Database> db, Prompter& prompter, const QString& programFolder);

    Database& db() { return *m_db; }
    GlobalParams& params() { return m_params; }
    RandomGenerator& random() { return m_random; }
    Prompter& prompter() { return m_prompter; }
    HintState& hints() { return m_hints; }

    /// Loads the global parameters from `xinxi` again (start-up loading).
    void reloadParams();

private:
    std::unique_ptr<Database> m_db;
    Prompter& m_prompter;
    GlobalParams m_params;
    RandomGenerator m_random;
    HintState m_hints;
};

} // namespace corvex
