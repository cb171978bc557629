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
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace corvex
