#pragma once

#include "common/Prompter.h"

#include <QPointer>

class QWidget;

namespace qvp {

/// Shows messages as modal message boxes owned by a window (the host's main
/// window): they stay above it and keep it blocked while open. Without a
/// window, or once it is gone, the boxes have no owner.
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget* owner);
    bool Show(const Message& message) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace qvp
