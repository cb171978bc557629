#pragma once

#include "store/PrintConnection.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QListWidget;
class QPushButton;

namespace qvp {

class FileChooser;
class Prompter;
class SchemeFileConnection;

/// "导入方案": copies schemes of the module from a scheme file (.qvp) into
/// the library's scheme store. A scheme whose name is taken is stored under
/// the name with "~1" appended until it is free.
class TFrmInputWay : public QDialog
{
    Q_OBJECT

public:
    TFrmInputWay(PrintConnection connection, const QString& module, Prompter& prompter,
                 FileChooser& files, QWidget* parent = nullptr);
    ~TFrmInputWay() override;

    /// Asks for the file, lists its schemes (all ticked) and shows the dialog
    /// modally; true when schemes were imported.
    bool Execute();

    /// Reads the file's schemes of the module into the list. A file that is
    /// no scheme file, or holds no scheme of the module, is refused with a
    /// message (false).
    bool OpenFile(const QString& path);
    /// "导入(&T)": imports the ticked schemes and closes; with none ticked it
    /// says so and stays.
    void BtnImportClick();
    /// The names the imported schemes were stored under.
    const QStringList& ImportedNames() const { return m_imported; }

private:
    PrintConnection m_connection;
    QString m_module;
    Prompter& m_prompter;
    FileChooser& m_files;
    std::unique_ptr<SchemeFileConnection> m_file;
    QStringList m_imported;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* BtnImport = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace qvp
