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

inline const QString kPaperSizeInvalid = QStringLiteral("纸张大小无效！");
inline const QString kPrintNotStarted = QStringLiteral("无法开始打印");
inline const QString kBarcodeNotMade = QStringLiteral("无法生成条码");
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

// ---- what a new scheme or grid starts with

inline const QString kNewSchemeName = QStringLiteral("新建方案");
inline const QString kDefaultSumText = QStringLiteral("本页小计");
inline const QString kDefaultTotalText = QStringLiteral("合计");

} // namespace qvp
