#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>
#include <QStringList>

// Every text the print library shows the user, in one place: the messages
// of its failures and refusals (a message box, a line of the host's
// callback, or a line on standard error) and the default texts a new scheme
// or item starts with. A failure's detail (a name, a file, the database's
// own error text) is added where the failure arises.

namespace qvp {

// ---- the library and its host

inline const QString kPromptTitle = QStringLiteral("提示");
inline const QString kHostCannotDraw = QStringLiteral("宿主程序的应用对象不能显示窗口和绘图！");
inline const QString kNotInitialised = QStringLiteral("打印库尚未初始化，请先调用SetInit！");
inline const QString kGridNameEmpty = QStringLiteral("Grid名称不能为空！");
inline const QString kIndexOutOfRange = QStringLiteral("下标越界!");
inline const QString kNoScreenForWindows = QStringLiteral("没有可显示窗口的屏幕，无法打开窗口！");
inline const QString kPdfFileNameMissing = QStringLiteral("请指定PDF文件名！");
inline const QString kXlsxFileNameMissing = QStringLiteral("请指定Excel文件名！");

// ---- schemes and their store

inline const QString kSchemeDatabaseNotOpened = QStringLiteral("无法打开方案数据库");
inline const QString kSchemeNotFound = QStringLiteral("方案不存在");
inline const QString kSchemeNameEmpty = QStringLiteral("方案名称不能为空！");
inline const QString kSchemeNameTooLong = QStringLiteral("方案名称不能超过60个字符！");
inline const QString kModuleNameTooLong = QStringLiteral("模块名称不能超过60个字符！");
inline const QString kCommitFailed = QStringLiteral("提交失败");
inline const QString kDeleteSchemeFailed = QStringLiteral("删除方案失败");
inline const QString kCreateSchemeTablesFailed = QStringLiteral("创建方案表失败");
inline const QString kUpgradeSchemeTablesFailed = QStringLiteral("升级方案表失败");
inline const QString kSaveSchemeFailed = QStringLiteral("保存方案失败");
inline const QString kReadSchemeFailed = QStringLiteral("读取方案失败");
inline const QString kNotASchemeTable = QStringLiteral("不是方案表");
inline const QString kCopySchemeFailed = QStringLiteral("复制方案失败");

// ---- connections and files

inline const QString kConnectionTextMalformed = QStringLiteral("连接字符串格式错误");
inline const QString kConnectionPortInvalid = QStringLiteral("连接字符串中的端口无效");
inline const QString kConnectionKeyUnknown = QStringLiteral("连接字符串中的未知项");
inline const QString kDriverUnavailable = QStringLiteral("数据库驱动不可用");
inline const QString kDatabaseNotConnected = QStringLiteral("无法连接数据库");
inline const QString kFolderNotMade = QStringLiteral("无法创建文件夹");
inline const QString kFileNotWritten = QStringLiteral("无法写入文件");

// ---- drawing and printing

// A report longer than a worksheet, which holds 1048576 rows.
inline const QString kXlsxTooManyRows = QStringLiteral("报表超过Excel工作表的最大行数（1048576行）！");
inline const QString kPaperSizeInvalid = QStringLiteral("纸张大小无效！");
inline const QString kPrintNotStarted = QStringLiteral("无法开始打印");
inline const QString kBarcodeNotMade = QStringLiteral("无法生成条码");
// Printed across a barcode item whose data the symbology cannot encode.
inline const QString kBarcodeDataNotEncodable = QStringLiteral("条码数据无法编码");
inline const QString kConditionTableMissing = QStringLiteral("没有找到数据表");
inline const QString kConditionError = QStringLiteral("条件错误");

// ---- qvprint-host: the CSV files of its grids (hardening of the host)

// %1: the file, %2: what is wrong with it (one of the texts below)
inline const QString kCsvFileRefused = QStringLiteral("CSV文件%1：%2");
inline const QString kCsvNotAFile = QStringLiteral("不是文件，是一个文件夹或设备！");
inline const QString kCsvNotReadable = QStringLiteral("无法读取！");
// %1: the bound in megabytes
inline const QString kCsvFileTooLarge = QStringLiteral("文件超过%1MB！");
inline const QString kCsvEncodingUnknown =
    QStringLiteral("不是UTF-8或GB18030编码的文本，请另存为UTF-8编码的CSV文件！");
// %1: the row, %2: the column (both from 1, the headers' row is row 1), %3: the bound
inline const QString kCsvCellTooLong = QStringLiteral("第%1行第%2列的内容超过%3个字符！");
// %1: the bound
inline const QString kCsvTooManyCells = QStringLiteral("表格超过%1个单元格！");

// ---- the print preview

// %1: the scheme's name
inline const QString kPreviewCaption = QStringLiteral("打印预览-[%1]");
// %1: the page count, %2: the page shown
inline const QString kPreviewPageStatus = QStringLiteral("共%1页，当前第%2页");
// %1: the zoom in percent, two decimals
inline const QString kPreviewZoomStatus = QStringLiteral("当前显示比例:%1%");
inline const QString kPreviewOpenHint = QStringLiteral("打开方案");
inline const QString kPreviewPrint = QStringLiteral("打印");
inline const QString kPreviewFirst = QStringLiteral("首页");
inline const QString kPreviewPrevious = QStringLiteral("上页");
inline const QString kPreviewNext = QStringLiteral("下页");
inline const QString kPreviewLast = QStringLiteral("末页");
inline const QString kPreviewGridHint = QStringLiteral("表格");
inline const QString kPreviewExit = QStringLiteral("关闭");
inline const QString kPreviewDataTable = QStringLiteral("数 据 表：");
// The zoom list, largest first, as the factors of kPreviewZoomFactors.
inline const QStringList kPreviewZoomChoices = {
    QStringLiteral("300%"), QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
    QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%")};
// The scheme chooser's caption and its list's label.
inline const QString kOpenSchemeCaption = QStringLiteral("打印方案");
inline const QString kOpenSchemeLabel = QStringLiteral("方案：");
inline const QString kOpenSchemeOpen = QStringLiteral("打开");
inline const QString kOpenSchemeCancel = QStringLiteral("取消");

// ---- page setup

inline const QString kPageSetupCaption = QStringLiteral("页面设置");
inline const QString kPageSchemeNameLabel = QStringLiteral("方案名称");
inline const QString kPagePaperLabel = QStringLiteral("选择纸张");
inline const QString kPageWidthLabel = QStringLiteral("纸张宽度");
inline const QString kPageHeightLabel = QStringLiteral("纸张高度");
inline const QString kLeftMarginLabel = QStringLiteral("左 边 距");
inline const QString kRightMarginLabel = QStringLiteral("右 边 距");
inline const QString kTopMarginLabel = QStringLiteral("上 边 距");
inline const QString kBottomMarginLabel = QStringLiteral("下 边 距");
inline const QString kMillimetres = QStringLiteral("毫米");
inline const QString kDefaultWayLabel = QStringLiteral("默认方案");
inline const QString kZeroPrintLabel = QStringLiteral("零打印");
inline const QString kPaperCustom = QStringLiteral("用户自定义纸张");
inline const QString kPaperA5 = QStringLiteral("A5 148×210 mm");
inline const QString kPaperA4 = QStringLiteral("A4 210×297 mm");
inline const QString kPaperA3 = QStringLiteral("A3 297×420 mm");
inline const QString kPaperB5 = QStringLiteral("B5 182×257 mm");
inline const QString kPaperB4 = QStringLiteral("B4 257×364 mm");
inline const QString kPaper32 = QStringLiteral("32开 130×184 mm");
inline const QString kPaper16 = QStringLiteral("16开 184×260 mm");
inline const QString kPaper8 = QStringLiteral("8开 260×368 mm");
inline const QString kMarginsInvalid = QStringLiteral("页边距无效！");

// ---- the scheme dialogs: open (with the texts of the scheme chooser
// above), save, export and import

inline const QString kSaveWayCaption = QStringLiteral("保存方案");
inline const QString kOutputWayCaption = QStringLiteral("导出方案");
inline const QString kInputWayCaption = QStringLiteral("导入方案");
inline const QString kSchemeListLabel = QStringLiteral("方案列表");
inline const QString kButtonOk = QStringLiteral("确定(&O)");
inline const QString kButtonCancel = QStringLiteral("取消(&C)");
inline const QString kButtonSave = QStringLiteral("保存");
inline const QString kButtonDelete = QStringLiteral("删除");
inline const QString kButtonSelectAll = QStringLiteral("全选(&A)");
inline const QString kButtonImport = QStringLiteral("导入(&T)");
inline const QString kSchemeExistsOverwrite = QStringLiteral("方案已经存在，是否覆盖？");
/// "是否删除［发货单］方案？"
inline QString DeleteSchemeQuestion(const QString& name)
{
    return QStringLiteral("是否删除［") + name + QStringLiteral("］方案？");
}
inline const QString kOverwriteFileFailed = QStringLiteral("覆盖文件失败！");
inline const QString kExportSucceeded = QStringLiteral("方案导出成功！");
inline const QString kNotASchemeFile = QStringLiteral("请选择正确的文件格式！");
inline const QString kNoSchemeToImport = QStringLiteral("没有方案可供导入!");
inline const QString kTickAScheme = QStringLiteral("至少有一个方案被选择！");
inline const QString kImportSucceeded = QStringLiteral("成功导入选中方案!");
// File dialog filters, as Qt writes them.
inline const QString kImportFileFilter = QStringLiteral("打印方案文件格式 (*.qvp)");
inline const QString kExportFileFilter = QStringLiteral("打印方案文件 (*.qvp)");

// ---- the designer window (TFrmDesignMain)

inline const QString kDesignModifiedQuestion = QStringLiteral("方案被修改，是否保存？");
inline const QString kDesignSelectOneItem = QStringLiteral("请先选择1个项目！");
// What a new text and a new barcode item show.
inline const QString kNewTextCaption = QStringLiteral("文字abc");
inline const QString kNewBarCodeCaption = QStringLiteral("01234567");
// The status bar's three panes start with these.
inline const QString kDesignCursorPane = QStringLiteral("光标：");
inline const QString kDesignStatePane = QStringLiteral("状态：");
// %1: the number of items, %2: the number selected
inline const QString kDesignCounts = QStringLiteral("共有%1个项目,选定%2个项目");
inline const QString kDesignCountsState = QStringLiteral("状态：共有%1个项目,选定%2个项目");
// %1: "x,y" in millimetres with two decimals
inline const QString kDesignItemPosition = QStringLiteral("当前位置:(%1)");
inline const QString kDesignPagePosition = QStringLiteral("光标位置:(%1)");
// %1: the add tool's word (or nothing), %2: the item's left in pixels
inline const QString kDesignItemLeft = QStringLiteral("%1左边距:%2");
inline const QString kDesignReady = QStringLiteral("就绪...");
// The add tools: the buttons' hints (and the tools' words in the status bar)
// and what the status bar says while one is chosen.
inline const QString kDesignTextTool = QStringLiteral("文字");
inline const QString kDesignGridTool = QStringLiteral("表格");
inline const QString kDesignBarCodeTool = QStringLiteral("条码");
inline const QString kDesignShapeTool = QStringLiteral("形状");
inline const QString kDesignPictureTool = QStringLiteral("图片");
inline const QString kDesignTextToolState = QStringLiteral("文字工具...");
inline const QString kDesignGridToolState = QStringLiteral("表格工具...");
inline const QString kDesignBarCodeToolState = QStringLiteral("条码工具...");
inline const QString kDesignPictureToolState = QStringLiteral("图片工具...");
inline const QStringList kDesignShapes = {
    QStringLiteral("直线"), QStringLiteral("矩形"), QStringLiteral("圆形")};
// The alignment tools' captions and hints, in the order of their buttons.
inline const QStringList kDesignAlignCaptions = {
    QStringLiteral("上齐"), QStringLiteral("下齐"), QStringLiteral("左齐"), QStringLiteral("右齐"),
    QStringLiteral("等宽"), QStringLiteral("等高"), QStringLiteral("纵距"), QStringLiteral("横距")};
inline const QStringList kDesignAlignHints = {
    QStringLiteral("顶端对齐"), QStringLiteral("对齐到最下面项目的顶端"),
    QStringLiteral("左对齐"), QStringLiteral("对齐到最右面项目的左边"),
    QStringLiteral("宽度相同"), QStringLiteral("高度相同"),
    QStringLiteral("纵向等间距"), QStringLiteral("横向等间距")};
// The toolbar.
inline const QString kDesignNew = QStringLiteral("新建");
inline const QString kDesignOpen = QStringLiteral("打开");
inline const QString kDesignSave = QStringLiteral("保存");
inline const QString kDesignPrint = QStringLiteral("打印");
inline const QString kDesignPreview = QStringLiteral("预览");
inline const QString kDesignProperties = QStringLiteral("属性");
inline const QString kDesignForward = QStringLiteral("向前");
inline const QString kDesignBackward = QStringLiteral("向后");
inline const QString kDesignUndo = QStringLiteral("撤销");
inline const QString kDesignRedo = QStringLiteral("重做");
inline const QString kDesignUndoHint = QStringLiteral("撤销 (Ctrl+Z)");
inline const QString kDesignRedoHint = QStringLiteral("重做 (Ctrl+Y)");
inline const QString kDesignSnap = QStringLiteral("对齐网格");
inline const QString kDesignSnapHint = QStringLiteral("移动和改变大小时对齐到整毫米");
// The menus.
inline const QString kDesignMenuFile = QStringLiteral("文件");
inline const QString kDesignMenuEdit = QStringLiteral("编辑");
inline const QString kDesignMenuTools = QStringLiteral("工具");
inline const QString kDesignMenuNew = QStringLiteral("新建      Ctrl+N");
inline const QString kDesignMenuExit = QStringLiteral("退出");
inline const QString kDesignMenuText = QStringLiteral("文字      Ctrl+N");
inline const QString kDesignMenuImport = QStringLiteral("导入方案      Ctrl+I");
inline const QString kDesignMenuExport = QStringLiteral("导出方案");
inline const QString kDesignMenuSaveImage = QStringLiteral("另存为图片");
inline const QString kDesignPageSetup = QStringLiteral("页面设置...");
// The rulers' font.
inline const QString kDesignRulerFont = QStringLiteral("宋体");

// ---- printing: the print dialog TFrmPrint and the print run

// The system's own words when there is no printer to print on.
inline const QString kNoDefaultPrinter = QStringLiteral("There is no default printer currently selected");
inline const QString kPrintFailed = QStringLiteral("打印失败");
// %1: the module, %2: the scheme's name
inline const QString kPrintCaption = QStringLiteral("打印%1-[%2]");
// %1: the scheme chosen in the list
inline const QString kPrintCaptionChosen = QStringLiteral("打印-[%1]");
inline const QString kPrintSchemePanel = QStringLiteral("打印方案");
inline const QString kPrintPrinterGroup = QStringLiteral("打印机");
inline const QString kPrintPrinterLabel = QStringLiteral("名称(&N)：");
inline const QString kPrintRangeGroup = QStringLiteral("打印范围");
inline const QString kPrintRangeAll = QStringLiteral("全部(&A)");
inline const QString kPrintRangeCurrent = QStringLiteral("当前页(&E)");
inline const QString kPrintRangePages = QStringLiteral("页码范围(&G)");
inline const QString kPrintFromLabel = QStringLiteral("从");
inline const QString kPrintToLabel = QStringLiteral("到");
inline const QString kPrintPagesKindLabel = QStringLiteral("打印(&R)：");
// The pages kinds 0, 1 and 2, in this order.
inline const QStringList kPrintPagesKinds = {
    QStringLiteral("所选页面"), QStringLiteral("奇数页"), QStringLiteral("偶数页")};
inline const QString kPrintCopiesGroup = QStringLiteral("副本");
inline const QString kPrintCopiesLabel = QStringLiteral("份数(&C)：");
inline const QString kPrintScaleLabel = QStringLiteral("缩放比例(&S)：");
inline const QString kPrintScaleUnit = QStringLiteral("%");
inline const QString kChooseAScheme = QStringLiteral("请选择一个方案!");
/// "页码范围必须在1~4之间，并且终止页码大于等于开始页码。"
inline QString PageRangeMessage(int pageCount)
{
    return QStringLiteral("页码范围必须在") + QStringLiteral("1") + QStringLiteral("~") +
           QString::number(pageCount) + QStringLiteral("之间，并且终止页码大于等于开始页码。");
}
inline const QString kCopiesNotANumber = QStringLiteral("打印份数必须是大于等于1的整数！");
inline const QString kScaleNotANumber = QStringLiteral("缩放比例必须是10到500之间的整数！");

// ---- the item property dialog (TFrmToolProperty)

// %1: the item's kind, one of kToolKindNames
inline const QString kToolPropertyCaption = QStringLiteral("项目属性-[%1]");
// By item kind 0..6.
inline const QStringList kToolKindNames = {
    QStringLiteral("未知"), QStringLiteral("文字"), QStringLiteral("表格"), QStringLiteral("形状"),
    QStringLiteral("条码"), QStringLiteral("图片"), QStringLiteral("场景")};
inline const QString kTabGeneral = QStringLiteral("常规");
inline const QString kTabGui = QStringLiteral("外观");
inline const QString kTabPosition = QStringLiteral("位置");
inline const QString kTabData = QStringLiteral("数据");
inline const QString kTabGrid = QStringLiteral("表格");
inline const QString kTabColumn = QStringLiteral("列属性");
inline const QString kTabBarcode = QStringLiteral("条码");
inline const QString kTabShape = QStringLiteral("形状");
inline const QString kTabPicture = QStringLiteral("图片");
inline const QString kTabScene = QStringLiteral("场景");
inline const QString kButtonApply = QStringLiteral("应用(&A)");
inline const QString kChooseEllipsis = QStringLiteral("…");
// general
inline const QString kItemNameLabel = QStringLiteral("项目名称：");
inline const QString kItemRemarkLabel = QStringLiteral("备    注：");
inline const QString kItemVisible = QStringLiteral("可见");
// appearance
inline const QString kFontLabel = QStringLiteral("字    体：");
// How a font is shown; %1: the face, %2: the size in points
inline const QString kFontDescription = QStringLiteral("%1  %2磅");
inline const QString kAlignmentLabel = QStringLiteral("对齐方式：");
// By alignment 0..8.
inline const QStringList kAlignmentEntries = {
    QStringLiteral("左上对齐"), QStringLiteral("左中对齐"), QStringLiteral("左下对齐"),
    QStringLiteral("中上对齐"), QStringLiteral("中中对齐"), QStringLiteral("中下对齐"),
    QStringLiteral("右上对齐"), QStringLiteral("右中对齐"), QStringLiteral("右下对齐")};
inline const QString kShowBorder = QStringLiteral("显示边框");
inline const QString kBorderStyleLabel = QStringLiteral("边框样式：");
// By stored pen style: solid, dash, dash-dot, dash-dot-dot, dot.
inline const QStringList kBorderStyleEntries = {
    QStringLiteral("实线"), QStringLiteral("划线"), QStringLiteral("点划线"),
    QStringLiteral("双点划线"), QStringLiteral("虚线")};
inline const QString kBorderWidthLabel = QStringLiteral("边框宽度：");
inline const QString kBorderColorLabel = QStringLiteral("边框颜色：");
inline const QString kBackColorLabel = QStringLiteral("背景颜色：");
inline const QString kTransparent = QStringLiteral("透明");
inline const QString kWordWrap = QStringLiteral("折行");
inline const QString kAutoSpace = QStringLiteral("自动间距");
// The colour lists: the sixteen standard colours and four more, in the
// order of kColorValues (property dialog).
inline const QStringList kColorNames = {
    QStringLiteral("黑色"), QStringLiteral("褐红"), QStringLiteral("绿色"), QStringLiteral("橄榄绿"),
    QStringLiteral("藏青"), QStringLiteral("紫色"), QStringLiteral("蓝绿"), QStringLiteral("灰色"),
    QStringLiteral("银色"), QStringLiteral("红色"), QStringLiteral("亮绿"), QStringLiteral("黄色"),
    QStringLiteral("蓝色"), QStringLiteral("紫红"), QStringLiteral("青色"), QStringLiteral("白色"),
    QStringLiteral("美元绿"), QStringLiteral("天蓝"), QStringLiteral("乳白"), QStringLiteral("中灰")};
// A colour not in the list; %1: its value as #RRGGBB
inline const QString kOtherColor = QStringLiteral("其他 %1");
// position
inline const QString kItemWidthLabel = QStringLiteral("项目宽度");
inline const QString kItemHeightLabel = QStringLiteral("项目高度");
inline const QString kAngleLabel = QStringLiteral("旋转角度：");
inline const QStringList kAngleEntries = {
    QStringLiteral("旋转0度"), QStringLiteral("旋转90度"), QStringLiteral("旋转180度"),
    QStringLiteral("旋转270度")};
// data
inline const QString kDataSourceLabel = QStringLiteral("数据来源：");
// By TTextSource.
inline const QStringList kDataSourceEntries = {
    QStringLiteral("常量"), QStringLiteral("数据库"), QStringLiteral("合计数据"),
    QStringLiteral("条件判断"), QStringLiteral("日期时间")};
inline const QString kTextCaptionLabel = QStringLiteral("文字内容：");
inline const QString kDataTableLabel = QStringLiteral("数 据 表：");
inline const QString kFieldNameLabel = QStringLiteral("字段名称：");
inline const QString kDisplayModeLabel = QStringLiteral("显示方式：");
inline const QStringList kDisplayModeEntries = {
    QStringLiteral("0 - 只显示第一行"), QStringLiteral("1 - 每页显示一行")};
inline const QString kSumTypeLabel = QStringLiteral("合计方式：");
inline const QString kPageRowsLabel = QStringLiteral("每页行数：");
inline const QString kConditionLabel = QStringLiteral("条    件：");
inline const QString kFieldsOfferedLabel = QStringLiteral("供选字段：");
inline const QString kDateFormatLabel = QStringLiteral("日期格式：");
inline const QStringList kDateFormatEntries = {
    QStringLiteral("YYYY-MM-DD"), QStringLiteral("hh:mm:ss"), QStringLiteral("YYYY-MM-DD hh:mm:ss"),
    QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY年MM月DD日")};
// The sixteen figures of a sum (SumType mod 16) and the three scopes
// (SumType div 16); an entry of the sum list is a figure and a scope.
inline const QStringList kSumFigures = {
    QStringLiteral("小写数"), QStringLiteral("大写数"), QStringLiteral("分"), QStringLiteral("角"),
    QStringLiteral("元"), QStringLiteral("十元"), QStringLiteral("百元"), QStringLiteral("千元"),
    QStringLiteral("万元"), QStringLiteral("十万元"), QStringLiteral("百万元"),
    QStringLiteral("千万元"), QStringLiteral("亿元"), QStringLiteral("十亿元"),
    QStringLiteral("百亿元"), QStringLiteral("千亿元")};
inline const QStringList kSumScopes = {
    QStringLiteral("(小计)"), QStringLiteral("(总计)"), QStringLiteral("(总计/2)")};
// The financial form of the amount in words, listed after the sixteen
// figures in the three scopes ("财务大写(小计)" …).
inline const QString kFinancialWordsFigure = QStringLiteral("财务大写");
// The designer's label of a condition text and the start of a date text's.
inline const QString kConditionCaption = QStringLiteral("条件判断");
inline const QString kDateCaption = QStringLiteral("日期");
// grid
inline const QString kGridRowCountLabel = QStringLiteral("表格行数：");
inline const QString kGridColCountLabel = QStringLiteral("表格列数：");
inline const QString kGridShowHead = QStringLiteral("显示表头");
inline const QString kGridHeadFontLabel = QStringLiteral("表头字体：");
inline const QString kGridFullNull = QStringLiteral("不足数据行数补空行");
inline const QString kGridShowSum = QStringLiteral("页尾小计");
inline const QString kGridShowTotal = QStringLiteral("显示合计");
inline const QString kGridSumColLabel = QStringLiteral("小计合计文字所在列：");
inline const QString kGridCarryForward = QStringLiteral("页尾过次页、页首承前页");
// The column editor's headers.
inline const QStringList kColumnEditorHeaders = {
    QStringLiteral("序号"), QStringLiteral("字段名称"), QStringLiteral("列 标 题"),
    QStringLiteral("宽度"), QStringLiteral("标题对齐"), QStringLiteral("列对齐"),
    QStringLiteral("精度"), QStringLiteral("小计"), QStringLiteral("自动间距")};
// The column editor's nine alignment labels, six bytes each.
inline const QString kAlignmentLabels =
    QStringLiteral("0-左上1-左中2-左下3-中上4-中中5-中下6-右上7-右中8-右下");
// "小计" and "自动间距" ticked.
inline const QString kTickMark = QStringLiteral("√");
// barcode
inline const QString kBarTypeLabel = QStringLiteral("条码类型：");
inline const QString kBarShowText = QStringLiteral("显示文字");
inline const QString kBarCheck = QStringLiteral("带校验位");
// shape
inline const QString kShapeTypeLabel = QStringLiteral("形状类型：");
inline const QStringList kShapeTypeEntries = {
    QStringLiteral("0 - 线条"), QStringLiteral("1 - 椭圆形"), QStringLiteral("2 - 矩形")};
// picture
inline const QString kPicSourceLabel = QStringLiteral("图片来源：");
// By PicDataSource.
inline const QStringList kPicSourceEntries = {
    QStringLiteral("图片文件"), QStringLiteral("数据库图片"),
    QStringLiteral("数据库路径(数据为图片的绝对路径)")};
inline const QString kPicShowTypeLabel = QStringLiteral("显示方式：");
// By PicShowType.
inline const QStringList kPicShowTypeEntries = {
    QStringLiteral("原始大小(过大时缩小)"), QStringLiteral("拉伸"), QStringLiteral("原始大小")};
inline const QString kChoosePicture = QStringLiteral("选择图片");
inline const QString kPictureFileFilter =
    QStringLiteral("图片文件 (*.bmp *.jpg *.jpeg *.png *.gif)");
inline const QString kPicTableLabel = QStringLiteral("图 片 表：");
inline const QString kKeyFieldLabel = QStringLiteral("主键字段：");
inline const QString kPicFieldLabel = QStringLiteral("图片字段：");
inline const QString kPictureNotRead = QStringLiteral("无法读取图片文件！");
// scene
inline const QString kSceneHNumLabel = QStringLiteral("横向数量：");
inline const QString kSceneVNumLabel = QStringLiteral("纵向数量：");
inline const QString kSceneArrangeLabel = QStringLiteral("排列方式：");
inline const QStringList kSceneArrangeEntries = {
    QStringLiteral("0 - 左上角往右"), QStringLiteral("1 - 左上角往下"),
    QStringLiteral("2 - 右上角往左"), QStringLiteral("3 - 右上角往下"),
    QStringLiteral("4 - 左下角往右"), QStringLiteral("5 - 左下角往上"),
    QStringLiteral("6 - 右下角往左"), QStringLiteral("7 - 右下角往上")};
// apply's refusals
inline const QString kChooseDataTable = QStringLiteral("请选择数据表!");
inline const QString kChooseFieldName = QStringLiteral("请选择字段名!");
inline const QString kFillCondition = QStringLiteral("请填写条件!");
inline const QString kPageRowsInvalid = QStringLiteral("每页行数必须是大于0的整数!");
inline const QString kPositionNotANumber = QStringLiteral("位置和大小必须是数字!");
inline const QString kColumnWidthNotANumber = QStringLiteral("列宽度必须是不小于0的数字!");

// ---- what a new scheme or grid starts with

inline const QString kNewSchemeName = QStringLiteral("新建方案");
inline const QString kDefaultSumText = QStringLiteral("本页小计");
inline const QString kDefaultTotalText = QStringLiteral("合计");
// The carried-forward lines of a grid: at the bottom of a page the running
// totals go on to the next page, at the top they are brought from the last.
inline const QString kCarriedForwardText = QStringLiteral("过次页");
inline const QString kBroughtForwardText = QStringLiteral("承前页");

} // namespace qvp
