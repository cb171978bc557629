/*
 * Asks for file names with Qt's file dialogs. Opening uses the static open dialog. Saving builds a
 * dialog instance, so that a default suffix taken from the filter can be set. An empty string
 * means the user cancelled.
 */
#include "dialogs/FileDialogChooser.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace qvp {

namespace {

// "打印方案文件 (*.qvp)" → "qvp".
QString FilterSuffix(const QString& filter)
{
    // The first "*.ext" in the filter gives the suffix. A filter without one yields an empty
    // string, so no suffix is added.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

FileDialogChooser::FileDialogChooser(QWidget* owner) : m_owner(owner) {}

QString FileDialogChooser::OpenFile(const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_owner, caption, {}, filter);
}

QString FileDialogChooser::SaveFile(const QString& caption, const QString& proposedName,
                                    const QString& filter)
{
    // An instance is used rather than the static save call, because the default suffix is set on
    // the dialog object.
    QFileDialog dialog(m_owner, caption, proposedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(FilterSuffix(filter));
    // A cancel, or an accept with nothing selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace qvp
