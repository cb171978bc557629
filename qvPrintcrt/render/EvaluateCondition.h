#pragma once

#include "store/PrintConnection.h"

#include <QString>

namespace qvp {

class StringGrid;

/// Evaluates the designer's SQL expressions over one row of a host grid. The
/// row becomes a one-row table whose columns are named by the grid's headers
/// that occur in the expression, with the row's cells bound as parameters;
/// then "select <expression> as aa" is run on that table.
///
/// For the library's own SQLite file (kind 0) the table lives in a private
/// in-memory database, never in the scheme file; numbers in cells compare as
/// numbers there. For a server connection it is a temporary table of the
/// session, dropped after use; its columns are numeric where the row's cell
/// is a number, so arithmetic works on both stores. A number written so
/// that its text matters (leading zeros as in "007", an exponent, a plus
/// sign) stays text on both, as the host handed it over.
///
/// An expression only reads, and within bounds: on PostgreSQL it runs as one
/// prepared statement (the server refuses a second command in it) inside a
/// read-only transaction with a statement timeout, rolled back after; on
/// SQLite the statement is interrupted at the time limit and may not build
/// a string longer than `kConditionBuildLimit` bytes. The value is cut to
/// `kConditionResultChars` characters before anything draws it.
class ConditionEvaluator
{
public:
    explicit ConditionEvaluator(PrintConnection connection = {});
    ~ConditionEvaluator();
    ConditionEvaluator(const ConditionEvaluator&) = delete;
    ConditionEvaluator& operator=(const ConditionEvaluator&) = delete;

    /// "没有找到数据表" without a grid, "条件错误" when the expression fails.
    QString Evaluate(const StringGrid* grid, const QString& expression, int row);

private:
    QString ScratchConnection();
    QString Select(QSqlDatabase& db, const QString& expression, const QString& table);

    PrintConnection m_connection;
    QString m_scratchName;
    int m_counter = 0;
};

/// The longest value a condition gives, in characters.
inline constexpr int kConditionResultChars = 32767;
/// The longest string or blob an expression may build on SQLite, in bytes.
inline constexpr int kConditionBuildLimit = 1000000;

/// How long one condition may run, in seconds: the environment variable
/// QVP_CONDITION_SECONDS (1 to 3600), else 5.
int ConditionTimeLimitSeconds();

QString NoTableText();
QString ConditionErrorText();

/// The expression's value as text (see `ConditionEvaluator`).
QString EvaluateCondition(const StringGrid* grid, const QString& expression, int row,
                          ConditionEvaluator& evaluator);

} // namespace qvp
