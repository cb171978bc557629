#pragma once

#include <QString>

#include <stdexcept>

namespace corvex {

/// A failure of the database layer: a file that cannot be opened, a missing
/// table or field, a statement the engine refuses. The text is the Chinese
/// message the user sees; the operation in progress stops where it was, and
/// whatever ran inside a transaction is rolled back.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message, bool damaged = false)
        : std::runtime_error(message.toStdString()), m_message(message), m_damaged(damaged)
    {
    }
    const QString& message() const { return m_message; }
    /// SQLite found the database file damaged.
    bool damaged() const { return m_damaged; }

private:
    QString m_message;
    bool m_damaged = false;
};

} // namespace corvex
