#pragma once

#include "Backups.h"
#include "Database.h"
#include "GlobalParams.h"
#include "Integrity.h"

#include "common/HintState.h"
#include "common/Prompter.h"
#include "common/RandomGenerator.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace corvex {

/// One run of the program: the open database, the global parameters loaded
/// from it, the run's single random generator, the main window's hint
/// state, and the port for message boxes. The windows and the command line
/// each make one and hand it to every operation; tests make one per case.
///
/// Operations that rewrite many rows call `keepBackup` first. While a
/// `UserAction` lives (one button of a window, one invocation of the command
/// line), only the first of them makes a copy of the database; outside of
/// one, every call does.
class Session
{
public:
    /// Opens the database and loads the global parameters as start-up does.
    Session(const ConnectionParams& params, Prompter& prompter, const QString& programFolder);
    Session(std::unique_ptr<Database> db, Prompter& prompter, const QString& programFolder);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Database& db() { return *m_db; }
    GlobalParams& params() { return m_params; }
    RandomGenerator& random() { return m_random; }
    Prompter& prompter() { return m_prompter; }
    HintState& hints() { return m_hints; }
    /// The port through which operations ask for a file (an import's
    /// workbook, an export's target). Until one is set every question is
    /// answered "cancelled".
    FileChooser& files() { return *m_files; }
    void setFileChooser(FileChooser& files) { m_files = &files; }

    /// What makes the database unusable, found when it was opened: the
    /// problems SQLite's integrity check found after a run that ended
    /// without closing the file, a damaged page met while loading, or a
    /// table that lacks one of its columns; empty for a sound file. Operations refuse a damaged
    /// database; checking it and restoring a copy still work.
    const QStringList& damage() const { return m_damage; }
    /// The message that says so; empty for a sound file.
    const QString& damageMessage() const { return m_damageMessage; }
    /// A sound copy replaced the file.
    void clearDamage();

    /// Loads the global parameters from `xinxi` again (start-up loading).
    void reloadParams();

    /// Keeps a copy of the database before an operation that rewrites many
    /// rows, unless the user action in progress already kept one (`always`:
    /// a copy in any case). Returns the copy's name, empty when none was
    /// made. Throws DbError when the copy cannot be made, before anything
    /// is written.
    QString keepBackup(BackupReason reason, bool always = false);
    /// The clock that names the copies (tests set their own).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    /// The one object of type T that the session keeps for a part above the
    /// store (the history of the timetable edits the windows share), made
    /// from the session on first use and destroyed with it, before the
    /// database closes.
    template <typename T> T& attachment()
    {
        auto it = m_attachments.find(std::type_index(typeid(T)));
        if (it == m_attachments.end())
            it =
                m_attachments.emplace(std::type_index(typeid(T)), std::make_shared<T>(*this)).first;
        return *static_cast<T*>(it->second.get());
    }

private:
    friend class UserAction;

    // First, so the database is closed before the file is unmarked.
    std::unique_ptr<OpenMarker> m_marker;
    std::unique_ptr<Database> m_db;
    QStringList m_damage;
    QString m_damageMessage;
    Prompter& m_prompter;
    GlobalParams m_params;
    RandomGenerator m_random;
    HintState m_hints;
    NoFileChooser m_noFiles;
    FileChooser* m_files = &m_noFiles;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    int m_actions = 0; // user actions in progress (nested ones count)
    bool m_actionBackedUp = false;
    // Last, so the attachments go first.
    std::map<std::type_index, std::shared_ptr<void>> m_attachments;
};

/// One action of the user: a button of a window, or one invocation of the
/// command line with all its commands. The operations inside it keep one
/// copy of the database between them, before the first that rewrites rows.
class UserAction
{
public:
    explicit UserAction(Session& session);
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    Session& m_session;
};

} // namespace corvex
