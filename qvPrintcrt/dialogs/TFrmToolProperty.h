#pragma once

#include "model/ToolTypes.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace qvp {

class FileChooser;
class FontChooser;
class GridColumnEditor;
class GridRecs;
class Prompter;
class TCustomTool;
class TprintScene;
class TVdStringGrid;

/// "项目属性": every property of the designer's selected item (the first of
/// the page's selection) on the tabs its kind has: general, appearance,
/// position in millimetres, data source, grid and its columns, barcode,
/// shape, picture and scene. "应用(&A)" checks the data tab and writes every
/// tab to the item; a refused apply says why and leaves the item as it was.
/// "确定(&O)" applies and closes when the apply succeeded; "取消(&C)" closes.
///
/// The lists of tables and fields are the names and headers of the host's
/// grids. Fonts and the picture file are chosen through ports, which a test
/// replaces; by default the desktop's dialogs ask.
class TFrmToolProperty : public QDialog
{
    Q_OBJECT

public:
    /// `pixelsPerMmX`, `pixelsPerMmY`: the designer's screen, for the
    /// position tab.
    TFrmToolProperty(TprintScene& page, double pixelsPerMmX, double pixelsPerMmY, GridRecs& grids,
                     Prompter& prompter, QWidget* parent = nullptr);
    ~TFrmToolProperty() override;

    void SetFontChooser(FontChooser& fonts) { m_fonts = &fonts; }
    void SetFileChooser(FileChooser& files) { m_files = &files; }

    /// Checks and writes the tabs to the item; false (after a message) when
    /// refused. `Applied` tells whether the last apply succeeded.
    bool Apply();
    bool Applied() const { return m_applied; }

    void BtnOkClick();
    void BtnApplyClick();

private:
    void BuildGeneral();
    void BuildGui();
    void BuildPosition();
    void BuildData();
    void BuildGrid();
    void BuildColumn();
    void BuildBarcode();
    void BuildShape();
    void BuildPicture();
    void BuildScene();
    void ShowTabs();
    void LoadValues();
    /// Refuses with a message on the tab concerned; true when all is well.
    bool CheckValues();
    void Refuse(QWidget* tab, QWidget* control, const QString& text);

    void CmbTextDataSourceChange(int index);
    void CmbPicSourceChange(int index);
    void BtnFontClick();
    void BtnGridHeadFontClick();
    void BtnChoosePictureClick();
    void ShowFont();
    void ShowPicture();
    /// The item's box in millimetres in the position boxes.
    void ShowPosition();

    TprintScene& m_page;
    TCustomTool* m_item = nullptr;
    ItemKinds m_kind = ItemKinds::None;
    double m_ppmX;
    double m_ppmY;
    GridRecs& m_grids;
    Prompter& m_prompter;
    std::unique_ptr<FontChooser> m_ownFonts;
    std::unique_ptr<FileChooser> m_ownFiles;
    FontChooser* m_fonts = nullptr;
    FileChooser* m_files = nullptr;
    bool m_applied = false;
    TFont m_font;
    TFont m_headFont;
    QImage m_picture;
    QByteArray m_pictureData; // the file chosen since opening, if any

    QTabWidget* PgcProperty = nullptr;
    QWidget* TabGeneral = nullptr;
    QWidget* TabGui = nullptr;
    QWidget* TabPosition = nullptr;
    QWidget* TabData = nullptr;
    QWidget* TabGrid = nullptr;
    QWidget* TabColumn = nullptr;
    QWidget* TabBarcode = nullptr;
    QWidget* TabShape = nullptr;
    QWidget* TabPicture = nullptr;
    QWidget* TabScene = nullptr;

    QLineEdit* EdtName = nullptr;
    QPlainTextEdit* MmoRemark = nullptr;
    QCheckBox* ChkVisible = nullptr;

    QLabel* PnlFont = nullptr;
    QPushButton* BtnFont = nullptr;
    QComboBox* CmbAlignment = nullptr;
    QCheckBox* ChkShowBorder = nullptr;
    QComboBox* CmbBorderStyle = nullptr;
    QSpinBox* EdtBorderWidth = nullptr;
    QComboBox* ClbBorderColor = nullptr;
    QComboBox* ClbBackColor = nullptr;
    QCheckBox* ChkTransparent = nullptr;
    QCheckBox* ChkWordWrap = nullptr;
    QCheckBox* chkAutoSpace = nullptr;

    QLineEdit* EdtLeft = nullptr;
    QLineEdit* EdtTop = nullptr;
    QLineEdit* EdtWidth = nullptr;
    QLineEdit* EdtHeight = nullptr;
    QComboBox* CmbAngle = nullptr;

    QComboBox* CmbTextDataSource = nullptr;
    QStackedWidget* PnlDataSource = nullptr;
    QLineEdit* EdtTextCaption = nullptr;
    QComboBox* CmbTextTable = nullptr;
    QComboBox* CmbTextField = nullptr;
    QComboBox* CmbTextDisplayMode = nullptr;
    QComboBox* CmbSumTable = nullptr;
    QComboBox* CmbSumField = nullptr;
    QComboBox* CmbTextSumType = nullptr;
    QLineEdit* EdtPageRows = nullptr;
    QComboBox* CmbConditionTable = nullptr;
    QPlainTextEdit* MmoTextCondition = nullptr;
    QPlainTextEdit* meField = nullptr;
    QComboBox* CmbTextFormat = nullptr;

    QComboBox* CmbGridTable = nullptr;
    QSpinBox* EdtGridRowCount = nullptr;
    QSpinBox* EdtGridColCount = nullptr;
    QCheckBox* ChkGridShowHead = nullptr;
    QLineEdit* EdtGridHeadFont = nullptr;
    QPushButton* BtnGridHeadFont = nullptr;
    QCheckBox* ChkGridFullNull = nullptr;
    QCheckBox* ChkGridShowSum = nullptr;
    QLineEdit* EdtGridSumText = nullptr;
    QCheckBox* ChkGridShowTotal = nullptr;
    QCheckBox* ChkGridCarry = nullptr;
    QLineEdit* EdtGridTotalText = nullptr;
    QSpinBox* EdtGridSumCol = nullptr;

    TVdStringGrid* GridCol = nullptr;
    GridColumnEditor* m_columns = nullptr;

    QComboBox* CmbBarType = nullptr;
    QCheckBox* ChkBarShowText = nullptr;
    QCheckBox* ChkBarCheck = nullptr;

    QComboBox* CmbShapeType = nullptr;

    QComboBox* CmbPicSource = nullptr;
    QComboBox* CmbPicShowType = nullptr;
    QWidget* PnlPicFile = nullptr;
    QPushButton* BtnChoosePicture = nullptr;
    QLabel* ImgPicture = nullptr;
    QWidget* PnlPicData = nullptr;
    QComboBox* CmbPicDataTable = nullptr;
    QComboBox* CmbPicField = nullptr;
    QLineEdit* EdtPicTable = nullptr;
    QLineEdit* EdtPicKeyField = nullptr;
    QLineEdit* EdtPicPicField = nullptr;

    QSpinBox* UdSceneHNum = nullptr;
    QSpinBox* UdSceneVNum = nullptr;
    QComboBox* CmbSceneArrange = nullptr;

    QPushButton* BtnOk = nullptr;
    QPushButton* BtnApply = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace qvp
