#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace qvp {

/// Why an operation failed: the message the user reads, in Chinese ("读取方案
/// 失败"), and the detail behind it (the database's own error text, the file
/// or name concerned), kept apart so that a test can compare the message and
/// a window can show the detail as it likes.
struct Failure {
    Failure(QString messageText, QString detailText = {})
        : message(std::move(messageText)), detail(std::move(detailText))
    {
    }

    QString message;
    QString detail;

    /// The message and, after "：", the detail, as a message box shows them.
    QString Text() const
    {
        return detail.isEmpty() ? message : message + QStringLiteral("：") + detail;
    }

    bool operator==(const Failure&) const = default;
};

/// What an operation that can fail gives back: its value, or the failure.
/// Every operation of the library that can fail answers this way; `Outcome`
/// is the form without a value. A failure converts to any result, so a
/// function returns `Failure{...}` or passes on another result's `Error()`.
template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return m_state.index() == 0; }
    /// Whether it succeeded; not for a result that holds a yes or no, whose
    /// success would read like its answer.
    explicit operator bool() const requires(!std::is_same_v<T, bool>) { return Ok(); }

    /// The value of a success.
    T& Value() { return std::get<0>(m_state); }
    const T& Value() const { return std::get<0>(m_state); }
    /// The failure of a failed operation.
    const Failure& Error() const { return std::get<1>(m_state); }
    /// What a message box would show: empty for a success.
    QString Text() const { return Ok() ? QString() : Error().Text(); }

private:
    std::variant<T, Failure> m_state;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool Ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return Ok(); }

    const Failure& Error() const { return *m_failure; }
    QString Text() const { return Ok() ? QString() : m_failure->Text(); }

private:
    std::optional<Failure> m_failure;
};

using Outcome = Result<void>;

} // namespace qvp
