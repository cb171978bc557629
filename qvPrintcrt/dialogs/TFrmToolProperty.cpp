/*
 * Edits the properties of the first selected item on a print page, or the page's label layout
 * (labels across, down and their order) when nothing is selected. The constructor builds every
 * tab, ShowTabs hides the tabs that do not fit the item's kind, and LoadValues fills the table
 * lists from the host grids and copies the item's values into the controls. Apply runs
 * CheckValues, writes the controls back into the item and refreshes the position boxes. "确定"
 * closes the dialog only when Apply succeeds; "应用" keeps it open. Fonts, the picture and its bytes
 * are held in members between loading and applying, and are chosen through m_fonts and m_files.
 */
#include "dialogs/TFrmToolProperty.h"

#include "common/FileChooser.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "controls/VdGrids.h"
#include "dialogs/FileDialogChooser.h"
#include "dialogs/FontChooser.h"
#include "dialogs/GridColumnEditor.h"
#include "grid/GridRecs.h"
#include "grid/NumberText.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "print/ToolProperty.h"
#include "render/Barcode.h"
#include "render/Colors.h"
#include "render/TextDrawing.h"
#include "store/ValueEncoding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace qvp {

namespace {

// The condition memo keeps at most this many characters. The textChanged handler in BuildData cuts
// off anything longer.
constexpr int kConditionLength = 8000;
// The upper bound of the border width spin box; the lower bound is 1.
constexpr int kMaxBorderWidth = 10;
// The picture preview is a square of this many pixels. ShowPicture scales larger pictures down to
// fit inside it.
constexpr int kPreviewSize = 120;

// The colour lists' colours, in the order of kColorNames.
constexpr std::array<TColor, 20> kColorValues = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
    0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
};

// Builds a 16 by 12 pixmap filled with the colour and framed in black. The rectangle is shrunk by
// one pixel on the right and bottom so that the frame's far edges fall inside the pixmap.
QIcon Swatch(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// Each entry's data is its TColor, so SelectColor finds an entry by colour and ColorOf reads the
// colour back. Its text comes from kColorNames at the same position, so kColorNames must hold at
// least as many names as kColorValues.
QComboBox* ColorBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (std::size_t i = 0; i < kColorValues.size(); ++i)
        box->addItem(Swatch(kColorValues[i]), kColorNames.at(static_cast<int>(i)), kColorValues[i]);
    return box;
}

// Selects a colour; one not in the list (a system colour, any other) is
// added as an entry of its own, so that it is kept as it is.
void SelectColor(QComboBox* box, TColor color)
{
    // findData compares the stored colour value. A colour equal to the fourth value in
    // kColorValues selects entry 3. Any other colour is appended as an extra entry, labelled with
    // its hex text, and that entry is selected.
    int at = box->findData(color);
    if (at < 0) {
        box->addItem(Swatch(color), kOtherColor.arg(ToQColor(color).name(QColor::HexRgb)), color);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

TColor ColorOf(const QComboBox* box)
{
    // With no current entry the data is invalid, and toInt gives 0.
    return static_cast<TColor>(box->currentData().toInt());
}

// Like the helpers below it, creates a control owned by parent and gives it an object name equal
// to the member it is stored in.
QComboBox* ListBox(QWidget* parent, const char* name, const QStringList& entries = {})
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(entries);
    return box;
}

QLineEdit* LineBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QSpinBox* NumberBox(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    return box;
}

// Adds the page in call order. ShowTabs later hides pages by identity, so this order is also the
// order in which the visible tabs appear.
QWidget* Tab(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* tab = new QWidget(tabs);
    tab->setObjectName(QString::fromLatin1(name));
    tabs->addTab(tab, caption);
    return tab;
}

// The row-0 texts of a host grid, without empty ones.
QStringList Headers(const GridRecs& grids, const QString& name)
{
    // Yields an empty list when no grid has that name. For row-0 texts "", "Qty" and "Price" the
    // result is {"Qty", "Price"}. Cells takes the column first.
    QStringList headers;
    if (const StringGrid* grid = grids.FindGrid(name))
        for (int c = 0; c < grid->ColCount(); ++c)
            if (const QString text = grid->Cells(c, 0); !text.isEmpty())
                headers << text;
    return headers;
}

void FillList(QComboBox* box, const QStringList& entries)
{
    // Clearing first makes each table change replace the field list instead of adding to it.
    box->clear();
    box->addItems(entries);
}

QString FontText(const TFont& font)
{
    // Describes the font by its name and size.
    return kFontDescription.arg(font.Name).arg(font.Size);
}

// Selects an entry by its text; none when the text is not in the list.
void SelectText(QComboBox* box, const QString& text)
{
    // findText gives -1 for an unknown text, so the box shows no entry rather than keeping the
    // previous one.
    box->setCurrentIndex(box->findText(text));
}

} // namespace

TFrmToolProperty::TFrmToolProperty(TprintScene& page, double pixelsPerMmX, double pixelsPerMmY,
                                   GridRecs& grids, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_page(page), m_ppmX(pixelsPerMmX), m_ppmY(pixelsPerMmY), m_grids(grids),
      m_prompter(prompter), m_ownFonts(std::make_unique<FontDialogChooser>(this)),
      m_ownFiles(std::make_unique<FileDialogChooser>(this))
{
    // All font and file choosing goes through these two pointers. They start at the choosers this
    // dialog owns.
    m_fonts = m_ownFonts.get();
    m_files = m_ownFiles.get();
    // With several items selected, only the first one is edited.
    if (page.Selection().Count() > 0) {
        m_item = page.Selection().Items(0);
        m_kind = m_item->ItemKind();
    } else {
        // Without a selected item the dialog edits the page: its labels.
        m_kind = ItemKinds::Scene;
    }
    setObjectName(QStringLiteral("FrmToolProperty"));
    // kToolKindNames is indexed by kind, with the first name used when the kind's index falls
    // outside the list.
    setWindowTitle(kToolPropertyCaption.arg(
        kToolKindNames.value(static_cast<int>(m_kind), kToolKindNames.first())));

    PgcProperty = new QTabWidget(this);
    PgcProperty->setObjectName(QStringLiteral("PgcProperty"));
    // The build order fixes the tab order. Each Build step creates and lays out its own controls
    // only.
    BuildGeneral();
    BuildGui();
    BuildPosition();
    BuildData();
    BuildGrid();
    // BuildColumn creates m_columns after BuildGrid has already connected handlers that use it.
    // Those handlers check it for null.
    BuildColumn();
    BuildBarcode();
    BuildShape();
    BuildPicture();
    BuildScene();

    BtnOk = new QPushButton(kButtonOk, this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnApply = new QPushButton(kButtonApply, this);
    BtnApply->setObjectName(QStringLiteral("BtnApply"));
    BtnCancel = new QPushButton(kButtonCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Enter in a box should not close the dialog by accident.
    for (QPushButton* button : {BtnOk, BtnApply, BtnCancel})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnApply);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PgcProperty);
    layout->addLayout(buttons);

    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnApply, &QPushButton::clicked, this, [this] { BtnApplyClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The tabs are chosen before loading. LoadValues needs every control built, because setting
    // list indexes fires the handlers connected above.
    ShowTabs();
    LoadValues();
    // One size for every kind, enough for the fullest tab without its memos
    // asking for more than they need.
    resize(QSize(620, 460).expandedTo(minimumSizeHint()));
}

TFrmToolProperty::~TFrmToolProperty() = default;

// The name, remark and visibility of the item. Visibility is loaded and applied; it defaults to
// checked for the page.
void TFrmToolProperty::BuildGeneral()
{
    TabGeneral = Tab(PgcProperty, "TabGeneral", kTabGeneral);
    EdtName = LineBox(TabGeneral, "EdtName");
    MmoRemark = new QPlainTextEdit(TabGeneral);
    MmoRemark->setObjectName(QStringLiteral("MmoRemark"));
    ChkVisible = CheckBox(TabGeneral, "ChkVisible", kItemVisible);
    auto* form = new QFormLayout(TabGeneral);
    form->addRow(kItemNameLabel, EdtName);
    form->addRow(kItemRemarkLabel, MmoRemark);
    form->addRow(QString(), ChkVisible);
}

void TFrmToolProperty::BuildGui()
{
    TabGui = Tab(PgcProperty, "TabGui", kTabGui);
    // A label used as a font preview: ShowFont draws its text in the chosen font and colour.
    PnlFont = new QLabel(TabGui);
    PnlFont->setObjectName(QStringLiteral("PnlFont"));
    PnlFont->setFrameShape(QFrame::StyledPanel);
    PnlFont->setFrameShadow(QFrame::Sunken);
    PnlFont->setMinimumHeight(32);
    BtnFont = new QPushButton(kChooseEllipsis, TabGui);
    BtnFont->setObjectName(QStringLiteral("BtnFont"));
    BtnFont->setAutoDefault(false);
    BtnFont->setFixedWidth(32);
    // The alignment index is stored as is by Apply and shown by LoadValues, so the entries must
    // stay in the item's alignment order.
    CmbAlignment = ListBox(TabGui, "CmbAlignment", kAlignmentEntries);
    ChkShowBorder = CheckBox(TabGui, "ChkShowBorder", kShowBorder);
    CmbBorderStyle = ListBox(TabGui, "CmbBorderStyle", kBorderStyleEntries);
    EdtBorderWidth = NumberBox(TabGui, "EdtBorderWidth", 1, kMaxBorderWidth);
    ClbBorderColor = ColorBox(TabGui, "ClbBorderColor");
    ClbBackColor = ColorBox(TabGui, "ClbBackColor");
    ChkTransparent = CheckBox(TabGui, "ChkTransparent", kTransparent);
    ChkWordWrap = CheckBox(TabGui, "ChkWordWrap", kWordWrap);
    chkAutoSpace = CheckBox(TabGui, "chkAutoSpace", kAutoSpace);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(PnlFont, 1);
    fontRow->addWidget(BtnFont);
    auto* form = new QFormLayout;
    form->addRow(kFontLabel, fontRow);
    form->addRow(kAlignmentLabel, CmbAlignment);
    form->addRow(kBorderStyleLabel, CmbBorderStyle);
    form->addRow(kBorderWidthLabel, EdtBorderWidth);
    form->addRow(kBorderColorLabel, ClbBorderColor);
    form->addRow(kBackColorLabel, ClbBackColor);
    auto* checks = new QGridLayout;
    checks->addWidget(ChkShowBorder, 0, 0);
    checks->addWidget(ChkTransparent, 0, 1);
    checks->addWidget(ChkWordWrap, 1, 0);
    checks->addWidget(chkAutoSpace, 1, 1);
    auto* layout = new QVBoxLayout(TabGui);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addStretch();

    connect(BtnFont, &QPushButton::clicked, this, [this] { BtnFontClick(); });
}

void TFrmToolProperty::BuildPosition()
{
    TabPosition = Tab(PgcProperty, "TabPosition", kTabPosition);
    EdtLeft = LineBox(TabPosition, "EdtLeft");
    EdtTop = LineBox(TabPosition, "EdtTop");
    EdtWidth = LineBox(TabPosition, "EdtWidth");
    EdtHeight = LineBox(TabPosition, "EdtHeight");
    // The angle entries are indexed in TAngleDegree order, since Apply casts the index straight to
    // that type.
    CmbAngle = ListBox(TabPosition, "CmbAngle", kAngleEntries);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each of the four lengths gets a label, a right-aligned box and a millimetre label on its own
    // row. The angle takes the fifth row after the loop.
    for (const auto& [label, box] :
         {std::pair{kLeftMarginLabel, EdtLeft}, std::pair{kTopMarginLabel, EdtTop},
          std::pair{kItemWidthLabel, EdtWidth}, std::pair{kItemHeightLabel, EdtHeight}}) {
        box->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(label, TabPosition), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(kMillimetres, TabPosition), row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(kAngleLabel, TabPosition), row, 0);
    grid->addWidget(CmbAngle, row, 1);
    auto* layout = new QVBoxLayout(TabPosition);
    layout->addLayout(grid);
    layout->addStretch();
}

// The stacked pages are added in the order of the data source entries: text, table, sum,
// condition, date. A source index is used both as the page index and, in Apply, as a TTextSource
// value, so the three orders must stay the same.
void TFrmToolProperty::BuildData()
{
    TabData = Tab(PgcProperty, "TabData", kTabData);
    CmbTextDataSource = ListBox(TabData, "CmbTextDataSource", kDataSourceEntries);
    PnlDataSource = new QStackedWidget(TabData);
    PnlDataSource->setObjectName(QStringLiteral("PnlDataSource"));
    // Each call adds a page behind the previous one, so call order decides page index.
    auto page = [this](const char* name) {
        auto* panel = new QWidget(PnlDataSource);
        panel->setObjectName(QString::fromLatin1(name));
        PnlDataSource->addWidget(panel);
        return panel;
    };

    QWidget* text = page("PnlText");
    EdtTextCaption = LineBox(text, "EdtTextCaption");
    auto* textForm = new QFormLayout(text);
    textForm->addRow(kTextCaptionLabel, EdtTextCaption);

    QWidget* table = page("PnlTable");
    CmbTextTable = ListBox(table, "CmbTextTable");
    CmbTextField = ListBox(table, "CmbTextField");
    CmbTextDisplayMode = ListBox(table, "CmbTextDisplayMode", kDisplayModeEntries);
    auto* tableForm = new QFormLayout(table);
    tableForm->addRow(kDataTableLabel, CmbTextTable);
    tableForm->addRow(kFieldNameLabel, CmbTextField);
    tableForm->addRow(kDisplayModeLabel, CmbTextDisplayMode);

    QWidget* sum = page("PnlSum");
    CmbSumTable = ListBox(sum, "CmbSumTable");
    CmbSumField = ListBox(sum, "CmbSumField");
    CmbTextSumType = ListBox(sum, "CmbTextSumType", SumTypeLabels());
    EdtPageRows = LineBox(sum, "EdtPageRows");
    auto* sumForm = new QFormLayout(sum);
    sumForm->addRow(kDataTableLabel, CmbSumTable);
    sumForm->addRow(kFieldNameLabel, CmbSumField);
    sumForm->addRow(kSumTypeLabel, CmbTextSumType);
    sumForm->addRow(kPageRowsLabel, EdtPageRows);

    QWidget* condition = page("PnlCondition");
    CmbConditionTable = ListBox(condition, "CmbConditionTable");
    MmoTextCondition = new QPlainTextEdit(condition);
    MmoTextCondition->setObjectName(QStringLiteral("MmoTextCondition"));
    // A read-only list of the condition table's row-0 texts, one per line, for the user to copy
    // names from.
    meField = new QPlainTextEdit(condition);
    meField->setObjectName(QStringLiteral("meField"));
    meField->setReadOnly(true);
    auto* conditionForm = new QFormLayout(condition);
    conditionForm->addRow(kDataTableLabel, CmbConditionTable);
    conditionForm->addRow(kConditionLabel, MmoTextCondition);
    conditionForm->addRow(kFieldsOfferedLabel, meField);

    QWidget* date = page("PnlDateTime");
    CmbTextFormat = ListBox(date, "CmbTextFormat", kDateFormatEntries);
    // An editable list, so a typed date format is kept as currentText and stored by Apply.
    CmbTextFormat->setEditable(true);
    auto* dateForm = new QFormLayout(date);
    dateForm->addRow(kDateFormatLabel, CmbTextFormat);

    auto* sourceForm = new QFormLayout;
    sourceForm->addRow(kDataSourceLabel, CmbTextDataSource);
    auto* layout = new QVBoxLayout(TabData);
    layout->addLayout(sourceForm);
    layout->addWidget(PnlDataSource, 1);

    // Each table list refills its own field list with the chosen grid's headers whenever the table
    // changes.
    for (const auto& lists :
         {std::pair{CmbTextTable, CmbTextField}, std::pair{CmbSumTable, CmbSumField}}) {
        QComboBox* tableBox = lists.first;
        QComboBox* fieldBox = lists.second;
        // The two box pointers are captured by value, because the pair they came from exists only
        // during the loop.
        connect(tableBox, &QComboBox::currentIndexChanged, this, [this, tableBox, fieldBox] {
            FillList(fieldBox, Headers(m_grids, tableBox->currentText()));
        });
    }
    // Choosing a condition table shows that grid's headers in meField.
    connect(CmbConditionTable, &QComboBox::currentIndexChanged, this, [this] {
        meField->setPlainText(Headers(m_grids, CmbConditionTable->currentText()).join(u'\n'));
    });
    connect(CmbTextDataSource, &QComboBox::currentIndexChanged, this,
            [this](int index) { CmbTextDataSourceChange(index); });
    // The condition is kept to 8000 characters, as it is stored.
    connect(MmoTextCondition, &QPlainTextEdit::textChanged, this, [this] {
        // Pasting 8005 characters keeps the first 8000. setPlainText fires this handler once more,
        // and it stops because the text is now within the limit.
        const QString typed = MmoTextCondition->toPlainText();
        if (typed.size() > kConditionLength)
            MmoTextCondition->setPlainText(typed.left(kConditionLength));
    });
}

void TFrmToolProperty::BuildGrid()
{
    TabGrid = Tab(PgcProperty, "TabGrid", kTabGrid);
    CmbGridTable = ListBox(TabGrid, "CmbGridTable");
    // Row and column counts are bounded by kMaxGridRows and kMaxGridCols.
    EdtGridRowCount = NumberBox(TabGrid, "EdtGridRowCount", 1, kMaxGridRows);
    EdtGridColCount = NumberBox(TabGrid, "EdtGridColCount", 1, kMaxGridCols);
    ChkGridShowHead = CheckBox(TabGrid, "ChkGridShowHead", kGridShowHead);
    EdtGridHeadFont = LineBox(TabGrid, "EdtGridHeadFont");
    EdtGridHeadFont->setReadOnly(true);
    BtnGridHeadFont = new QPushButton(kChooseEllipsis, TabGrid);
    BtnGridHeadFont->setObjectName(QStringLiteral("BtnGridHeadFont"));
    BtnGridHeadFont->setAutoDefault(false);
    BtnGridHeadFont->setFixedWidth(32);
    ChkGridFullNull = CheckBox(TabGrid, "ChkGridFullNull", kGridFullNull);
    ChkGridShowSum = CheckBox(TabGrid, "ChkGridShowSum", kGridShowSum);
    EdtGridSumText = LineBox(TabGrid, "EdtGridSumText");
    ChkGridShowTotal = CheckBox(TabGrid, "ChkGridShowTotal", kGridShowTotal);
    EdtGridTotalText = LineBox(TabGrid, "EdtGridTotalText");
    // The sum column may be 0, unlike the counts, which start at 1.
    EdtGridSumCol = NumberBox(TabGrid, "EdtGridSumCol", 0, kMaxGridCols);
    ChkGridCarry = CheckBox(TabGrid, "ChkGridCarry", kGridCarryForward);

    auto* headFont = new QHBoxLayout;
    headFont->addWidget(EdtGridHeadFont, 1);
    headFont->addWidget(BtnGridHeadFont);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(kDataTableLabel, TabGrid), 0, 0);
    grid->addWidget(CmbGridTable, 0, 1, 1, 2);
    grid->addWidget(new QLabel(kGridRowCountLabel, TabGrid), 1, 0);
    grid->addWidget(EdtGridRowCount, 1, 1);
    grid->addWidget(new QLabel(kGridColCountLabel, TabGrid), 2, 0);
    grid->addWidget(EdtGridColCount, 2, 1);
    grid->addWidget(ChkGridShowHead, 3, 0);
    grid->addWidget(new QLabel(kGridHeadFontLabel, TabGrid), 4, 0);
    grid->addLayout(headFont, 4, 1, 1, 2);
    grid->addWidget(ChkGridFullNull, 5, 0, 1, 3);
    grid->addWidget(ChkGridShowSum, 6, 0);
    grid->addWidget(EdtGridSumText, 6, 1, 1, 2);
    grid->addWidget(ChkGridShowTotal, 7, 0);
    grid->addWidget(EdtGridTotalText, 7, 1, 1, 2);
    grid->addWidget(new QLabel(kGridSumColLabel, TabGrid), 8, 0);
    grid->addWidget(EdtGridSumCol, 8, 1);
    grid->addWidget(ChkGridCarry, 9, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(TabGrid);
    layout->addLayout(grid);
    layout->addStretch();

    connect(BtnGridHeadFont, &QPushButton::clicked, this, [this] { BtnGridHeadFontClick(); });
    // Each sum or total text box is enabled only while its check box is ticked. LoadValues sets
    // the enabled state itself as well.
    connect(ChkGridShowSum, &QCheckBox::toggled, EdtGridSumText, &QWidget::setEnabled);
    connect(ChkGridShowTotal, &QCheckBox::toggled, EdtGridTotalText, &QWidget::setEnabled);
    // A new grid table offers its headers as the fields the column editor can choose.
    connect(CmbGridTable, &QComboBox::currentIndexChanged, this, [this] {
        if (m_columns)
            m_columns->SetFields(Headers(m_grids, CmbGridTable->currentText()));
    });
    // Changing the column count resizes the editor's column list. LoadValues blocks this signal
    // while it sets the count, so Load can fill the columns from the item.
    connect(EdtGridColCount, &QSpinBox::valueChanged, this, [this](int count) {
        if (m_columns)
            m_columns->SetColumnCount(count);
    });
}

void TFrmToolProperty::BuildColumn()
{
    TabColumn = Tab(PgcProperty, "TabColumn", kTabColumn);
    // The columns are edited in this grid through m_columns. CheckValues and Apply reach the grid
    // only through the editor.
    GridCol = new TVdStringGrid(TabColumn);
    GridCol->setObjectName(QStringLiteral("GridCol"));
    m_columns = new GridColumnEditor(*GridCol, this);
    auto* layout = new QVBoxLayout(TabColumn);
    layout->addWidget(GridCol);
}

void TFrmToolProperty::BuildBarcode()
{
    TabBarcode = Tab(PgcProperty, "TabBarcode", kTabBarcode);
    QStringList names;
    // The entries are named by bar type index, so the chosen index is the bar type Apply stores.
    for (int t = 0; t < kBarTypeCount; ++t)
        names << BarTypeName(t);
    CmbBarType = ListBox(TabBarcode, "CmbBarType", names);
    ChkBarShowText = CheckBox(TabBarcode, "ChkBarShowText", kBarShowText);
    ChkBarCheck = CheckBox(TabBarcode, "ChkBarCheck", kBarCheck);
    auto* form = new QFormLayout;
    form->addRow(kBarTypeLabel, CmbBarType);
    form->addRow(QString(), ChkBarShowText);
    form->addRow(QString(), ChkBarCheck);
    auto* layout = new QVBoxLayout(TabBarcode);
    layout->addLayout(form);
    layout->addStretch();
}

void TFrmToolProperty::BuildShape()
{
    TabShape = Tab(PgcProperty, "TabShape", kTabShape);
    CmbShapeType = ListBox(TabShape, "CmbShapeType", kShapeTypeEntries);
    auto* form = new QFormLayout;
    form->addRow(kShapeTypeLabel, CmbShapeType);
    auto* layout = new QVBoxLayout(TabShape);
    layout->addLayout(form);
    layout->addStretch();
}

// Two panels share the tab: PnlPicFile for a picture loaded from a file and PnlPicData for one
// taken from a table. CmbPicSourceChange shows one of them.
void TFrmToolProperty::BuildPicture()
{
    TabPicture = Tab(PgcProperty, "TabPicture", kTabPicture);
    CmbPicSource = ListBox(TabPicture, "CmbPicSource", kPicSourceEntries);
    CmbPicShowType = ListBox(TabPicture, "CmbPicShowType", kPicShowTypeEntries);

    PnlPicFile = new QWidget(TabPicture);
    PnlPicFile->setObjectName(QStringLiteral("PnlPicFile"));
    BtnChoosePicture = new QPushButton(kChoosePicture, PnlPicFile);
    BtnChoosePicture->setObjectName(QStringLiteral("BtnChoosePicture"));
    BtnChoosePicture->setAutoDefault(false);
    ImgPicture = new QLabel(PnlPicFile);
    ImgPicture->setObjectName(QStringLiteral("ImgPicture"));
    ImgPicture->setFixedSize(kPreviewSize, kPreviewSize);
    ImgPicture->setFrameShape(QFrame::StyledPanel);
    ImgPicture->setAlignment(Qt::AlignCenter);
    auto* fileLayout = new QHBoxLayout(PnlPicFile);
    fileLayout->addWidget(BtnChoosePicture, 0, Qt::AlignTop);
    fileLayout->addWidget(ImgPicture);
    fileLayout->addStretch();

    PnlPicData = new QWidget(TabPicture);
    PnlPicData->setObjectName(QStringLiteral("PnlPicData"));
    CmbPicDataTable = ListBox(PnlPicData, "CmbPicDataTable");
    CmbPicField = ListBox(PnlPicData, "CmbPicField");
    EdtPicTable = LineBox(PnlPicData, "EdtPicTable");
    EdtPicKeyField = LineBox(PnlPicData, "EdtPicKeyField");
    EdtPicPicField = LineBox(PnlPicData, "EdtPicPicField");
    auto* dataForm = new QFormLayout(PnlPicData);
    dataForm->addRow(kDataTableLabel, CmbPicDataTable);
    dataForm->addRow(kFieldNameLabel, CmbPicField);
    dataForm->addRow(kPicTableLabel, EdtPicTable);
    dataForm->addRow(kKeyFieldLabel, EdtPicKeyField);
    dataForm->addRow(kPicFieldLabel, EdtPicPicField);

    auto* form = new QFormLayout;
    form->addRow(kPicSourceLabel, CmbPicSource);
    form->addRow(kPicShowTypeLabel, CmbPicShowType);
    auto* layout = new QVBoxLayout(TabPicture);
    layout->addLayout(form);
    layout->addWidget(PnlPicFile);
    layout->addWidget(PnlPicData);
    layout->addStretch();

    // Choosing a picture table refills the picture field list with that grid's headers.
    connect(CmbPicDataTable, &QComboBox::currentIndexChanged, this,
            [this] { FillList(CmbPicField, Headers(m_grids, CmbPicDataTable->currentText())); });
    connect(CmbPicSource, &QComboBox::currentIndexChanged, this,
            [this](int index) { CmbPicSourceChange(index); });
    connect(BtnChoosePicture, &QPushButton::clicked, this, [this] { BtnChoosePictureClick(); });
}

void TFrmToolProperty::BuildScene()
{
    TabScene = Tab(PgcProperty, "TabScene", kTabScene);
    // Both label counts are bounded by kMaxLabelsAcross.
    UdSceneHNum = NumberBox(TabScene, "UdSceneHNum", 1, kMaxLabelsAcross);
    UdSceneVNum = NumberBox(TabScene, "UdSceneVNum", 1, kMaxLabelsAcross);
    CmbSceneArrange = ListBox(TabScene, "CmbSceneArrange", kSceneArrangeEntries);
    auto* form = new QFormLayout;
    form->addRow(kSceneHNumLabel, UdSceneHNum);
    form->addRow(kSceneVNumLabel, UdSceneVNum);
    form->addRow(kSceneArrangeLabel, CmbSceneArrange);
    auto* layout = new QVBoxLayout(TabScene);
    layout->addLayout(form);
    layout->addStretch();
}

void TFrmToolProperty::ShowTabs()
{
    std::vector<QWidget*> shown;
    QWidget* first = TabGeneral;
    // For example, a text item shows General, Gui, Position and Data, and opens on Data. The page,
    // with no item, shows only the Scene tab.
    switch (m_kind) {
    case ItemKinds::None:
        shown = {TabGeneral};
        break;
    case ItemKinds::Text:
        shown = {TabGeneral, TabGui, TabPosition, TabData};
        first = TabData;
        break;
    case ItemKinds::Grid:
        shown = {TabGeneral, TabGui, TabPosition, TabGrid, TabColumn};
        first = TabGrid;
        break;
    case ItemKinds::Shape:
        shown = {TabGeneral, TabGui, TabPosition, TabShape};
        first = TabShape;
        break;
    case ItemKinds::BarCode:
        shown = {TabGeneral, TabGui, TabPosition, TabData, TabBarcode};
        first = TabBarcode;
        break;
    case ItemKinds::Image:
        shown = {TabGeneral, TabGui, TabPosition, TabPicture};
        first = TabPicture;
        break;
    case ItemKinds::Scene:
        shown = {TabScene};
        first = TabScene;
        break;
    }
    for (int i = 0; i < PgcProperty->count(); ++i) {
        QWidget* tab = PgcProperty->widget(i);
        // Tabs are matched by widget, not index. Hidden tabs keep their controls, and LoadValues
        // still fills them.
        PgcProperty->setTabVisible(i, std::find(shown.begin(), shown.end(), tab) != shown.end());
    }
    PgcProperty->setCurrentWidget(first);
}

void TFrmToolProperty::LoadValues()
{
    // Every table list offers the host's grids, the first one chosen.
    const QStringList names = m_grids.Names();
    for (QComboBox* box :
         {CmbTextTable, CmbSumTable, CmbConditionTable, CmbGridTable, CmbPicDataTable}) {
        FillList(box, names);
        // With no host grids, every table list is left with no entry (-1).
        box->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    CmbTextDataSource->setCurrentIndex(0);
    // When the index is already 0, setCurrentIndex emits nothing, so the page is switched by a
    // direct call.
    CmbTextDataSourceChange(0);
    CmbTextFormat->setCurrentIndex(0);
    CmbPicSource->setCurrentIndex(0);
    CmbPicSourceChange(0);
    // Called directly so the editor gets the fields even when the grid table index did not change.
    m_columns->SetFields(Headers(m_grids, CmbGridTable->currentText()));
    // The label layout is loaded for every kind, but Apply writes it back only for the page.
    UdSceneHNum->setValue(m_page.SceneHNum());
    UdSceneVNum->setValue(m_page.SceneVNum());
    CmbSceneArrange->setCurrentIndex(m_page.SceneArrange());
    // The page has no item values, so only the visibility box is set, and it is left checked.
    if (!m_item) {
        ChkVisible->setChecked(true);
        return;
    }
    const TCustomTool& item = *m_item;

    ChkVisible->setChecked(item.ItemVisible());
    // The dialog edits copies of the item's values. Nothing reaches the item before Apply.
    m_font = item.Font();
    ShowFont();
    CmbAlignment->setCurrentIndex(item.Alignment());
    ChkShowBorder->setChecked(item.ShowBorder());
    // PenStyleToCode turns the pen style into the border style list index. Apply reverses it with
    // PenStyleFromCode.
    CmbBorderStyle->setCurrentIndex(PenStyleToCode(item.Pen().Style));
    EdtBorderWidth->setValue(item.Pen().Width);
    SelectColor(ClbBorderColor, item.Pen().Color);
    SelectColor(ClbBackColor, item.Brush().Color);
    ChkTransparent->setChecked(item.Transparent());
    ChkWordWrap->setChecked(item.WordWrap());
    chkAutoSpace->setChecked(item.AutoSpace());

    ShowPosition();
    CmbAngle->setCurrentIndex(static_cast<int>(item.Angle()));

    if (const auto* text = dynamic_cast<const TptCustomText*>(&item)) {
        // The source's value is both the list index and the stacked page index, and the page is
        // switched directly for the same reason as above.
        const int source = static_cast<int>(text->TextSource());
        CmbTextDataSource->setCurrentIndex(source);
        CmbTextDataSourceChange(source);
        EdtTextCaption->setText(text->Caption());
        // The same table is put into all three table lists, so switching the source keeps it.
        // Selecting a table refills its field list, which is why the field is selected only
        // afterwards.
        if (!text->Grid().isEmpty())
            for (QComboBox* table : {CmbTextTable, CmbSumTable, CmbConditionTable})
                SelectText(table, text->Grid());
        SelectText(CmbTextField, text->Field());
        // Both field lists get the stored field. Only the one matching the source is written back.
        SelectText(CmbSumField, text->Field());
        CmbTextDisplayMode->setCurrentIndex(text->DisplayMode());
        CmbTextSumType->setCurrentIndex(text->SumType());
        EdtPageRows->setText(QString::number(text->PageRows()));
        MmoTextCondition->setPlainText(text->Condition());
        // An empty stored format leaves the first entry chosen.
        if (!text->DateFormat().isEmpty())
            CmbTextFormat->setCurrentText(text->DateFormat());
    }
    if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
        if (!grid->Grid().isEmpty())
            SelectText(CmbGridTable, grid->Grid());
        EdtGridRowCount->setValue(grid->RowCount());
        {
            // The blocker keeps the count change from resizing the column editor. Load then takes
            // the columns from the grid item itself.
            const QSignalBlocker blocker(EdtGridColCount);
            EdtGridColCount->setValue(grid->ColCount());
        }
        m_columns->Load(*grid);
        ChkGridShowHead->setChecked(grid->ShowHead());
        m_headFont = grid->HeadFont();
        ChkGridFullNull->setChecked(grid->Fullnull());
        ChkGridShowSum->setChecked(grid->ShowSum());
        EdtGridSumText->setText(grid->SumText());
        EdtGridSumText->setEnabled(grid->ShowSum());
        ChkGridShowTotal->setChecked(grid->ShowTotal());
        EdtGridTotalText->setText(grid->TotalText());
        EdtGridTotalText->setEnabled(grid->ShowTotal());
        EdtGridSumCol->setValue(grid->SumCol());
        ChkGridCarry->setChecked(grid->CarryForward());
        // Shown again because m_headFont has changed since the first ShowFont call.
        ShowFont();
    }
    if (const auto* barcode = dynamic_cast<const TptBarCode*>(&item)) {
        CmbBarType->setCurrentIndex(barcode->BarType());
        ChkBarShowText->setChecked(barcode->ShowText());
        ChkBarCheck->setChecked(barcode->BarCheck());
    }
    if (const auto* image = dynamic_cast<const TptImage*>(&item)) {
        // Switched directly as well. Source 2 leaves the panels as LoadValues first set them: the
        // file panel shown.
        CmbPicSource->setCurrentIndex(image->PicDataSource());
        CmbPicSourceChange(image->PicDataSource());
        CmbPicShowType->setCurrentIndex(image->PicShowType());
        if (!image->Grid().isEmpty())
            SelectText(CmbPicDataTable, image->Grid());
        SelectText(CmbPicField, image->Field());
        EdtPicTable->setText(image->PicTable());
        EdtPicKeyField->setText(image->KeyField());
        EdtPicPicField->setText(image->PicField());
        // Only the picture is kept for the preview. m_pictureData stays empty, so Apply keeps the
        // item's stored bytes unless a new file is chosen.
        m_picture = image->Picture();
        ShowPicture();
    }
}

void TFrmToolProperty::ShowPosition()
{
    // The item's pixel box is turned into millimetres using the page scale and the screen's pixels
    // per millimetre. This needs m_item, and both callers only call it with an item.
    const BoxMm box = BoundsToMm(m_item->BoundsRect(), m_page.Scale(), PixelsPerMm{m_ppmX, m_ppmY});
    EdtLeft->setText(MmText(box.left));
    EdtTop->setText(MmText(box.top));
    EdtWidth->setText(MmText(box.width));
    EdtHeight->setText(MmText(box.height));
}

void TFrmToolProperty::CmbTextDataSourceChange(int index)
{
    // An index outside the pages, such as -1 from an emptied list, leaves the shown page
    // unchanged.
    if (index >= 0 && index < PnlDataSource->count())
        PnlDataSource->setCurrentIndex(index);
}

void TFrmToolProperty::CmbPicSourceChange(int index)
{
    // Source 2 (a path in a grid cell) leaves the panels as they are.
    if (index == 0) {
        PnlPicFile->setVisible(true);
        PnlPicData->setVisible(false);
    } else if (index == 1) {
        PnlPicFile->setVisible(false);
        PnlPicData->setVisible(true);
    }
}

void TFrmToolProperty::ShowFont()
{
    // The preview uses the font at its pixel height and in its own colour. Both font displays are
    // refreshed whichever font changed.
    QFont shown = ToQFont(m_font, FontHeightPixels(m_font));
    PnlFont->setFont(shown);
    PnlFont->setText(FontText(m_font));
    QPalette palette = PnlFont->palette();
    palette.setColor(QPalette::WindowText, ToQColor(m_font.Color));
    PnlFont->setPalette(palette);
    EdtGridHeadFont->setText(FontText(m_headFont));
}

void TFrmToolProperty::ShowPicture()
{
    if (m_picture.isNull()) {
        ImgPicture->clear();
        return;
    }
    // Only larger pictures are shrunk, keeping their shape. With a 100 by 100 contents area, a 300
    // by 150 picture becomes 100 by 50, while a 60 by 40 picture is shown at its own size.
    const QSize room = ImgPicture->contentsRect().size();
    QImage shown = m_picture;
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ImgPicture->setPixmap(QPixmap::fromImage(shown));
}

void TFrmToolProperty::BtnFontClick()
{
    // The chooser gives nothing when cancelled, which keeps the current font.
    if (const std::optional<TFont> font = m_fonts->ChooseFont(m_font)) {
        m_font = *font;
        ShowFont();
    }
}

void TFrmToolProperty::BtnGridHeadFontClick()
{
    if (const std::optional<TFont> font = m_fonts->ChooseFont(m_headFont)) {
        m_headFont = *font;
        ShowFont();
    }
}

void TFrmToolProperty::BtnChoosePictureClick()
{
    // An empty path means the choice was cancelled.
    const QString path = m_files->OpenFile(kChoosePicture, kPictureFileFilter);
    if (path.isEmpty())
        return;
    QFile file(path);
    QByteArray bytes;
    // A file that cannot be opened leaves the bytes empty and gets the same error as one that does
    // not decode as an image.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        m_prompter.Error(Failure(kPictureNotRead, path));
        return;
    }
    m_picture = image;
    // The bytes are kept as read, so Apply stores the file's own data, not a re-encoded image.
    m_pictureData = bytes;
    ShowPicture();
}

// Shows the message, switches to the tab holding the wrong value, and focuses the control when one
// is given.
void TFrmToolProperty::Refuse(QWidget* tab, QWidget* control, const QString& text)
{
    m_prompter.Info(kPromptTitle, text);
    PgcProperty->setCurrentWidget(tab);
    if (control)
        control->setFocus();
}

// Stops at the first wrong value. The order is the text item's data, then the four lengths, then
// the column widths of a grid.
bool TFrmToolProperty::CheckValues()
{
    if (dynamic_cast<TptCustomText*>(m_item)) {
        // The list index is read as a TTextSource, relying on the entries being in that order.
        const auto source = static_cast<TTextSource>(CmbTextDataSource->currentIndex());
        const auto chosen = [](const QComboBox* box) { return !box->currentText().isEmpty(); };
        if (source == tsData || source == tsSum) {
            QComboBox* table = source == tsData ? CmbTextTable : CmbSumTable;
            QComboBox* field = source == tsData ? CmbTextField : CmbSumField;
            if (!chosen(table)) {
                Refuse(TabData, table, kChooseDataTable);
                return false;
            }
            if (!chosen(field)) {
                Refuse(TabData, field, kChooseFieldName);
                return false;
            }
            // A sum is taken over so many rows a page: without them it
            // would print nothing.
            bool whole = false;
            // Page rows are parsed for both sources, but only a sum needs them. For a sum, "",
            // "abc" and "0" are refused and "12" passes.
            const int rows = EdtPageRows->text().trimmed().toInt(&whole);
            if (source == tsSum && (!whole || rows < 1)) {
                Refuse(TabData, EdtPageRows, kPageRowsInvalid);
                return false;
            }
        } else if (source == tsCondition) {
            if (!chosen(CmbConditionTable)) {
                Refuse(TabData, CmbConditionTable, kChooseDataTable);
                return false;
            }
            if (MmoTextCondition->toPlainText().trimmed().isEmpty()) {
                Refuse(TabData, MmoTextCondition, kFillCondition);
                return false;
            }
        }
    }
    // A length that is not a number would put the item anywhere.
    for (QLineEdit* box : {EdtLeft, EdtTop, EdtWidth, EdtHeight})
        if (!TryStrToFloat(box->text())) {
            Refuse(TabPosition, box, kPositionNotANumber);
            return false;
        }
    if (dynamic_cast<TptGrid*>(m_item)) {
        // InvalidWidthRow gives -1 when every width is a number. Otherwise the grid's cursor is
        // moved to the width cell of that row.
        if (const int row = m_columns->InvalidWidthRow(); row >= 0) {
            Refuse(TabColumn, GridCol, kColumnWidthNotANumber);
            GridCol->SetRow(row);
            GridCol->SetCol(GridColumnEditor::ColWidth);
            return false;
        }
    }
    return true;
}

bool TFrmToolProperty::Apply()
{
    // Cleared first, so a refused check leaves m_applied false.
    m_applied = false;
    // The label layout is written before the no-item return. std::max turns an arrangement index
    // of -1 into 0.
    if (m_kind == ItemKinds::Scene)
        m_page.SetLabels(UdSceneHNum->value(), UdSceneVNum->value(),
                         std::max(CmbSceneArrange->currentIndex(), 0));
    if (!m_item) {
        m_applied = true;
        return true;
    }
    // Nothing is written to the item unless every check passes.
    if (!CheckValues())
        return false;
    TCustomTool& item = *m_item;

    item.SetItemVisible(ChkVisible->isChecked());

    item.SetAutoSpace(chkAutoSpace->isChecked());
    item.SetFont(m_font);
    item.SetAlignment(CmbAlignment->currentIndex());
    item.SetShowBorder(ChkShowBorder->isChecked());
    TPen pen = item.Pen();
    // A border style code with no pen style falls back to solid.
    pen.Style = PenStyleFromCode(CmbBorderStyle->currentIndex()).value_or(PenStyle::Solid);
    pen.Width = EdtBorderWidth->value();
    pen.Color = ColorOf(ClbBorderColor);
    item.SetPen(pen);
    item.SetBrush(TBrush{ColorOf(ClbBackColor)});
    item.SetTransparent(ChkTransparent->isChecked());
    item.SetWordWrap(ChkWordWrap->isChecked());

    // CheckValues has already accepted all four texts as numbers. BoundsFromMm reverses the
    // conversion in ShowPosition.
    const BoxMm box{SafeStrToFloat(EdtLeft->text()), SafeStrToFloat(EdtTop->text()),
                    SafeStrToFloat(EdtWidth->text()), SafeStrToFloat(EdtHeight->text())};
    const QRect bounds = BoundsFromMm(box, m_page.Scale(), PixelsPerMm{m_ppmX, m_ppmY});
    item.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    // With no angle chosen (-1), the item keeps its angle.
    if (CmbAngle->currentIndex() >= 0)
        item.SetAngle(static_cast<TAngleDegree>(CmbAngle->currentIndex()));

    if (auto* text = dynamic_cast<TptCustomText*>(&item)) {
        const auto source = static_cast<TTextSource>(CmbTextDataSource->currentIndex());
        text->SetTextSource(source);
        // The table and field come from the lists of the chosen source. A condition sets only the
        // table, and the text and date sources leave the stored table and field as they were.
        if (source == tsData) {
            text->SetGrid(CmbTextTable->currentText());
            text->SetField(CmbTextField->currentText());
        } else if (source == tsSum) {
            text->SetGrid(CmbSumTable->currentText());
            text->SetField(CmbSumField->currentText());
        } else if (source == tsCondition) {
            text->SetGrid(CmbConditionTable->currentText());
        }
        // The caption is derived from the source, the typed caption, the field just stored, the
        // sum type and the date format.
        text->SetCaption(DataSourceCaption(source, EdtTextCaption->text(), text->Field(),
                                           CmbTextSumType->currentIndex(),
                                           CmbTextFormat->currentText()));
        text->SetSumType(std::max(CmbTextSumType->currentIndex(), 0));
        // Page rows are stored for every source, from whatever the box holds.
        text->SetPageRows(SafeStrToInt(EdtPageRows->text()));
        text->SetCondition(MmoTextCondition->toPlainText());
        text->SetDateFormat(CmbTextFormat->currentText());
        text->SetDisplayMode(std::max(CmbTextDisplayMode->currentIndex(), 0));
    }

    if (auto* grid = dynamic_cast<TptGrid*>(&item)) {
        grid->SetGrid(CmbGridTable->currentText());
        grid->SetRowCount(EdtGridRowCount->value());
        grid->SetColCount(EdtGridColCount->value());
        grid->SetShowHead(ChkGridShowHead->isChecked());
        grid->SetHeadFont(m_headFont);
        grid->SetFullnull(ChkGridFullNull->isChecked());
        grid->SetShowSum(ChkGridShowSum->isChecked());
        grid->SetSumText(EdtGridSumText->text());
        grid->SetShowTotal(ChkGridShowTotal->isChecked());
        grid->SetTotalText(EdtGridTotalText->text());
        grid->SetSumCol(EdtGridSumCol->value());
        grid->SetCarryForward(ChkGridCarry->isChecked());
        // The columns are applied before the height, so the height is worked out from the row
        // count just set.
        m_columns->ApplyTo(*grid);
        grid->SetHeight(WholeRowsHeight(grid->Height(), grid->RowCount()));
    }

    if (auto* barcode = dynamic_cast<TptBarCode*>(&item)) {
        barcode->SetBarType(CmbBarType->currentIndex());
        barcode->SetShowText(ChkBarShowText->isChecked());
        barcode->SetBarCheck(ChkBarCheck->isChecked());
    }

    if (auto* image = dynamic_cast<TptImage*>(&item)) {
        image->SetPicDataSource(CmbPicSource->currentIndex());
        image->SetPicShowType(CmbPicShowType->currentIndex());
        image->SetGrid(CmbPicDataTable->currentText());
        image->SetField(CmbPicField->currentText());
        image->SetPicTable(EdtPicTable->text());
        image->SetKeyField(EdtPicKeyField->text());
        image->SetPicField(EdtPicPicField->text());
        // A picture not chosen again keeps its stored bytes.
        if (!m_pictureData.isEmpty()) {
            image->SetPictureFromData(m_pictureData);
            // Cleared after storing, so a later Apply keeps the bytes now held by the item.
            m_pictureData.clear();
        }
        // The size is worked out from the item's box, the picture's size and the show type. Left
        // and top stay as they were.
        const QSize size = PictureItemSize(image->BoundsRect().size(), image->Picture().size(),
                                           image->PicShowType());
        image->SetBounds(image->Left(), image->Top(), size.width(), size.height());
    }

    // Turning, whole rows and the picture may have moved the box: the boxes
    // show where it is now, so that applying again leaves it there.
    ShowPosition();
    m_applied = true;
    return true;
}

void TFrmToolProperty::BtnApplyClick()
{
    // The dialog stays open either way. A refusal has already shown its message and focused the
    // wrong control.
    Apply();
}

void TFrmToolProperty::BtnOkClick()
{
    // The dialog closes only when every value passed and was written.
    if (Apply())
        accept();
}

} // namespace qvp
