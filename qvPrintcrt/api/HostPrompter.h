#pragma once

#include "api/qvPrintcrt.h"
#include "common/Prompter.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace qvp {

/// How the library's messages reach the person using a host, decided anew
/// for every message:
/// 1. a host that registered a message callback gets every message there
///    (the command-line host prints them);
/// 2. a host that passed its main window gets message boxes owned by that
///    window, so they stay above it and block it while open;
/// 3. without either, boxes without an owner, when the process can show
///    windows at all;
/// 4. on a platform that shows no windows (offscreen, minimal) nobody could
///    answer a box and a modal box would hang the host: the messages go to
///    the fallback stream (standard error) as lines, where a service's log
///    keeps them. Nothing is ever dropped silently.
///
/// The message boxes come from the shared library (they need QtWidgets);
/// this class only chooses.
class HostPrompter : public Prompter
{
public:
    /// Makes the prompter for message boxes owned by a window (null: no owner).
    using BoxPrompters = std::function<std::unique_ptr<Prompter>(void* owner)>;

    HostPrompter(BoxPrompters boxes, std::FILE* fallback);

    /// The host's main window (a QWidget*), or null.
    void SetHostWindow(void* window) { m_window = window; }
    void* HostWindow() const { return m_window; }
    /// A null callback goes back to message boxes.
    void SetCallback(QvpMessageCallback callback, void* context);

    bool Show(const Message& message) override;

private:
    BoxPrompters m_boxes;
    StreamPrompter m_fallback;
    void* m_window = nullptr;
    QvpMessageCallback m_callback = nullptr;
    void* m_context = nullptr;
};

/// Whether the application can show windows to a user: a GUI application on
/// a platform other than "offscreen" and "minimal".
bool CanShowWindows();

} // namespace qvp
