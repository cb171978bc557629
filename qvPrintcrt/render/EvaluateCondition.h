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
/// session, dropped after use.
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

    PrintConnection m_connection;
    QString m_scratchName;
    int m_counter = 0;
};

QString NoTableText();
QString ConditionErrorText();

/// The expression's value as text (see `ConditionEvaluator`).
QString EvaluateCondition(const StringGrid* grid, const QString& expression, int row,
                          ConditionEvaluator& evaluator);

} // namespace qvp
