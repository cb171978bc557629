#pragma once

#include "common/Outcome.h"
#include "designer/DesignEditor.h"
#include "render/RenderContext.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace qvp {

class FileChooser;
class Prompter;
class TprintScene;

namespace design {
class ItemControl;
class PagePanel;
class Ruler;
} // namespace design

/// The property dialog as the designer calls it: the page (its one selected
/// item is edited), the pixels per millimetre, the owner window; true after OK.
using PropertyEditor = std::function<bool(TprintScene&, double, double, QWidget*)>;
/// Printing from the designer: the page, the owner window.
using DesignPrint = std::function<void(TprintScene&, QWidget*)>;

/// The designer: a white page of the scheme's paper size with millimetre
/// rulers, the items drawn as the designer shows them, a tool column to add
/// text, grid, barcode and picture items and to align them, a toolbar and
/// menus for the scheme's commands (new, open, save, preview, print,
/// properties, stacking, undo and redo, snapping to whole millimetres), and a
/// status bar with the cursor, the state and the counts.
///
/// The editing rules live in `DesignEditor`; the window forwards the mouse
/// and the keyboard to it and shows what it did.
class TFrmDesignMain : public QDialog
{
    Q_OBJECT

public:
    /// Opens the module's default scheme (`printcfg.ini` under the program
    /// folder) when it names one.
    TFrmDesignMain(RenderContext context, const QString& module, const QString& programFolder,
                   Prompter& prompter, FileChooser& files, QWidget* parent = nullptr);
    ~TFrmDesignMain() override;

    TprintScene& Scene() { return *m_scene; }
    DesignEditor& Editor() { return *m_editor; }
    PixelsPerMm Ppm() const { return m_ppm; }
    /// The scheme being designed is the module's default: saving records it so.
    bool DefaultWay() const { return m_defaultWay; }

    /// Replaces the page by a stored scheme of the module; a scheme that fails
    /// to load is told and changes nothing.
    Outcome LoadIntoDesigner(const QString& name);
    /// Sizes the page panel and the rulers to the page.
    void Layout();
    /// Shows the window maximised and modal and returns when it closes.
    int ExecMaximized();

    /// The property dialog (`BtnSx`, a double click, a click with an add
    /// tool); without it the command is disabled.
    void SetPropertyEditor(PropertyEditor editor);
    /// Printing (`BtnPrint`); without it the command is disabled.
    void SetStartPrint(DesignPrint startPrint);

    /// The page panel and the control showing an item, for tests.
    QWidget* PageWidget() const;
    QWidget* ControlOf(const TCustomTool& item) const;

    // The commands, named as the window's controls.
    void BtnNewClick();
    void BtnOpenClick();
    void BtnSaveClick();
    void BtnPrintClick();
    void BtnPreviewClick();
    void BtnSxClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BtnUndoClick();
    void BtnRedoClick();
    void PageSetupClick();
    void ImportClick();
    void ExportClick();
    void ChooseTool(AddTool tool);

    // The mouse, forwarded by the page panel and the item controls.
    void PageMouseDown(QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers);
    void PageMouseMove(QPoint pos, Qt::MouseButtons buttons);
    void PageMouseUp(QPoint pos, Qt::MouseButton button);
    void ItemMouseDown(design::ItemControl& control, QPoint pos, Qt::MouseButton button,
                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void ItemMouseMove(design::ItemControl& control, QPoint pos, Qt::MouseButtons buttons);
    void ItemMouseUp(design::ItemControl& control);
    void ItemDoubleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void ShowItems();
    void ShowCounts(bool itemsChanged);
    void UpdateCommands();
    void Align(AlignTool tool);
    void OpenProperties();
    void PageReplaced(const QString& nameBefore);
    QString ToolWord() const;

    RenderContext m_context;
    QString m_module;
    QString m_folder;
    Prompter& m_prompter;
    FileChooser& m_files;
    PixelsPerMm m_ppm;
    std::unique_ptr<TprintScene> m_scene;
    std::unique_ptr<DesignEditor> m_editor;
    bool m_defaultWay = false;
    PropertyEditor m_propertyEditor;
    DesignPrint m_startPrint;

    std::vector<design::ItemControl*> m_controls;
    QScrollArea* m_scrollBox = nullptr;
    QWidget* m_canvas = nullptr;
    design::Ruler* m_hRuler = nullptr;
    design::Ruler* m_vRuler = nullptr;
    design::PagePanel* PanPrint = nullptr;
    QMenu* m_pageMenu = nullptr;
    QAction* BtnNew = nullptr;
    QAction* BtnOpen = nullptr;
    QAction* BtnSave = nullptr;
    QAction* BtnPrint = nullptr;
    QAction* BtnPreview = nullptr;
    QAction* BtnSx = nullptr;
    QAction* SpeedButton1 = nullptr;
    QAction* SpeedButton2 = nullptr;
    QAction* BtnUndo = nullptr;
    QAction* BtnRedo = nullptr;
    QAction* BtnSnap = nullptr;
    QLabel* RzCursor = nullptr;
    QLabel* rzzt = nullptr;
    QLabel* RzText = nullptr;
};

} // namespace qvp
