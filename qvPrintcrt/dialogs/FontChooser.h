#pragma once

#include "model/ToolTypes.h"

#include <QPointer>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace qvp {

/// The port through which the library's windows let the user choose a font,
/// so that tests can answer. No answer means the user cancelled.
class FontChooser
{
public:
    virtual ~FontChooser() = default;
    virtual std::optional<TFont> ChooseFont(const TFont& current) = 0;
};

/// Asks with the desktop's font dialog, owned by a window. The face, size
/// and styles come from the dialog; colour and character set stay.
class FontDialogChooser : public FontChooser
{
public:
    explicit FontDialogChooser(QWidget* owner) : m_owner(owner) {}
    std::optional<TFont> ChooseFont(const TFont& current) override;

private:
    QPointer<QWidget> m_owner;
};

/// Answers from a queue (cancelled when it is empty) and records the fonts
/// it was shown; for tests.
class QueuedFontChooser : public FontChooser
{
public:
    std::optional<TFont> ChooseFont(const TFont& current) override
    {
        m_asked.push_back(current);
        if (m_fonts.empty())
            return std::nullopt;
        TFont font = m_fonts.front();
        m_fonts.pop_front();
        return font;
    }
    void QueueFont(const TFont& font) { m_fonts.push_back(font); }
    const std::vector<TFont>& Asked() const { return m_asked; }

private:
    std::deque<TFont> m_fonts;
    std::vector<TFont> m_asked;
};

} // namespace qvp
