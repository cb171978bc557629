#pragma once

#include "common/Prompter.h"

class QWidget;

namespace corvex {

/// Shows the core's messages as real message boxes owned by the active
/// window, and asks for files with the desktop's file dialogs.
class MessageBoxPrompter : public Prompter, public FileChooser
{
public:
    bool show(const Message& message) override;
    QString openFile(const QString& caption, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& suggestedName,
                     const QString& filter) override;
};

} // namespace corvex
