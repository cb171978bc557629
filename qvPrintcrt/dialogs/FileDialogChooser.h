#pragma once

#include "common/FileChooser.h"

#include <QPointer>

class QWidget;

namespace qvp {

/// Asks for files with the desktop's file dialogs, owned by a window.
class FileDialogChooser : public FileChooser
{
public:
    explicit FileDialogChooser(QWidget* owner);
    QString OpenFile(const QString& caption, const QString& filter) override;
    /// The file dialog adds the filter's extension to a name typed without
    /// it, so that it asks before replacing the file that is really meant.
    QString SaveFile(const QString& caption, const QString& proposedName,
                     const QString& filter) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace qvp
