#include "print/XlsxExport.h"

#include "common/Texts.h"

#include "grid/GridRecs.h"
#include "grid/NumberText.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptCustomText.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "render/DrawOutputText.h"
#include "render/GridRows.h"
#include "render/Pagination.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"
#include "render/TextValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvp {

namespace {

// The most characters a cell of a workbook holds.
constexpr qsizetype kMaxCellChars = 32767;
// The most decimals a number format shows.
constexpr int kMaxFormatDecimals = 30;
// A column's width in a workbook counts digits of the default font, 7
// pixels each at 96 dpi.
constexpr double kMmPerWidthUnit = 7 * 25.4 / 96;

// One cell of the sheet: a text, or a number shown with `decimals` decimals
// (−1: as it comes, in the general format). A cell without text is left out.
struct Cell {
    QString text;
    std::optional<double> number;
    int decimals = -1;
};

// What one item printed on a page, and where: a text, or a grid's rows.
struct Printed {
    QRect box;
    Cell text;
    const TptGrid* grid = nullptr;
    std::vector<GridRowLayout> rows;
};

// A number when `figure` and the text reads as one, else the text.
Cell CellOf(const QString& text, bool figure, int decimals)
{
    return Cell{text, figure ? TryStrToFloat(text) : std::nullopt, decimals};
}

// A sum text in figures ("小写数"; not an amount in words or a single capital
// digit) is a number with the decimals it shows.
Cell TextCell(const TptCustomText& item, const QString& text)
{
    const int type = item.SumType();
    const bool figure =
        item.TextSource() == tsSum && type >= 0 && type < kFinancialWordsSumType && type % 16 == 0;
    return CellOf(text, figure, DecimalsOf(text));
}

// Whether a grid cell holds a figure: never in the header; in a data row in
// the summed columns and those formatted to a precision; in a page sum, a
// total or any other row of figures in the summed columns.
bool FigureCell(const TptGrid& grid, GridRowKind kind, int column)
{
    const TptGridColumn& c = grid.Columns(column);
    if (kind == GridRowKind::Header)
        return false;
    if (kind == GridRowKind::Data)
        return c.Sum || c.Precision != -1;
    return c.Sum;
}

std::vector<Cell> GridCells(const TptGrid& grid, const GridRowLayout& row, int page, int pageCount)
{
    std::vector<Cell> cells;
    for (int i = 0; i < grid.ColCount(); ++i)
        cells.push_back(CellOf(ExpandPageNumbers(row.texts.value(i), page, pageCount),
                               FigureCell(grid, row.kind, i), grid.Columns(i).Precision));
    return cells;
}

// Every drawing of a text, barcode or picture goes one data row on.
void Advance(RenderState& state, const TCustomTool& item)
{
    ItemCounters& counters = state.Counters(item);
    counters.CurTime += 1;
    counters.CurRow += 1;
}

// What the items of a page print, item by item in the order `PaintPage`
// draws them, with the counters advanced as drawing advances them: a text
// reads the figures that the grids drawn before it formatted in the host's
// grids, as on paper. Pictures print nothing here but go their row on.
std::vector<Printed> PrintPage(const TprintScene& scene, int page, RenderContext& context,
                               RenderState& state)
{
    std::vector<Printed> printed;
    for (const TCustomTool& item : scene.Items()) {
        if (!item.ItemVisible())
            continue;
        if (const auto* text = dynamic_cast<const TptText*>(&item)) {
            Advance(state, item);
            const QString value =
                ExpandPageNumbers(TextValue(*text, page, context, state), page, state.PageCount());
            printed.push_back({item.Box(), TextCell(*text, value), nullptr, {}});
        } else if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
            StringGrid* host = context.grids ? context.grids->FindGrid(grid->Grid()) : nullptr;
            // Grids at 180° and 270° print no rows.
            if (!host || grid->TotalWidth() == 0 || grid->Angle() == ad180 ||
                grid->Angle() == ad270)
                continue;
            std::vector<GridRowLayout> rows =
                LayoutGridRows(*grid, state.Counters(*grid), *host, page, state.PageCount(),
                               grid->Angle() == ad090);
            if (!rows.empty())
                printed.push_back({item.Box(), Cell{}, grid, std::move(rows)});
        } else if (const auto* bar = dynamic_cast<const TptBarCode*>(&item)) {
            Advance(state, item);
            // The text the bars encode, as printed under them.
            printed.push_back({item.Box(),
                               CellOf(TextValue(*bar, page, context, state), false, -1),
                               nullptr,
                               {}});
        } else if (dynamic_cast<const TptImage*>(&item)) {
            Advance(state, item);
        }
    }
    return printed;
}

// The grid whose columns the texts are placed under: the top one of the
// upright grids with columns, or none.
const TptGrid* ColumnsGrid(const TprintScene& scene)
{
    const TptGrid* found = nullptr;
    for (const TCustomTool& item : scene.Items()) {
        const auto* grid = dynamic_cast<const TptGrid*>(&item);
        if (grid && grid->ItemVisible() && grid->Angle() == ad000 && grid->TotalWidth() > 0 &&
            (!found || grid->Top() < found->Top()))
            found = grid;
    }
    return found;
}

// The column under which a left edge lies, between the boundaries of the
// columns; column 0 left of them and without any.
int ColumnUnder(const std::vector<int>& edges, int left)
{
    int column = 0;
    for (std::size_t i = 1; i + 1 < edges.size(); ++i)
        if (left >= edges[i])
            column = static_cast<int>(i);
    return column;
}

// The cells of the texts of one line: each in the column under its left
// edge, or when that is taken in the next free one to the right.
std::vector<Cell> LineCells(std::vector<const Printed*> line, const std::vector<int>& edges)
{
    std::stable_sort(line.begin(), line.end(), [](const Printed* a, const Printed* b) {
        return a->box.left() < b->box.left();
    });
    std::vector<Cell> cells;
    for (const Printed* p : line) {
        if (p->text.text.isEmpty())
            continue;
        auto column = static_cast<std::size_t>(ColumnUnder(edges, p->box.left()));
        while (column < cells.size() && !cells[column].text.isEmpty())
            ++column;
        if (column >= cells.size())
            cells.resize(column + 1);
        cells[column] = p->text;
    }
    return cells;
}

// A cell's text as the workbook takes it: at most as many characters as a
// cell holds.
QByteArray CellUtf8(const QString& text)
{
    if (text.size() <= kMaxCellChars)
        return text.toUtf8();
    qsizetype n = kMaxCellChars;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n).toUtf8();
}

// The worksheet: rows written one after the other from the top, the number
// formats by decimals, and the page breaks.
class SheetWriter
{
public:
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet) {}

    // Writes a row from column A; cells without text are left out.
    lxw_error WriteRow(const std::vector<Cell>& cells)
    {
        if (m_row >= LXW_ROW_MAX)
            return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            if (cell.text.isEmpty())
                continue;
            const auto col = static_cast<lxw_col_t>(c);
            const lxw_error status =
                cell.number ? worksheet_write_number(m_sheet, m_row, col, *cell.number,
                                                     NumberFormat(cell.decimals))
                            : worksheet_write_string(m_sheet, m_row, col,
                                                     CellUtf8(cell.text).constData(), nullptr);
            if (status != LXW_NO_ERROR)
                return status;
        }
        ++m_row;
        return LXW_NO_ERROR;
    }

    // A blank row and a page break before the next row.
    void NewPage()
    {
        ++m_row;
        m_breaks.push_back(m_row);
    }

    // The page breaks: the format holds at most 1023, so the pages after
    // them simply follow on.
    lxw_error SetPageBreaks()
    {
        if (m_breaks.empty())
            return LXW_NO_ERROR;
        if (m_breaks.size() > LXW_BREAKS_MAX)
            m_breaks.resize(LXW_BREAKS_MAX);
        m_breaks.push_back(0);
        return worksheet_set_h_pagebreaks(m_sheet, m_breaks.data());
    }

private:
    lxw_format* NumberFormat(int decimals)
    {
        if (decimals < 0)
            return nullptr;
        decimals = std::min(decimals, kMaxFormatDecimals);
        auto [at, added] = m_formats.try_emplace(decimals, nullptr);
        if (added && (at->second = workbook_add_format(m_book)) != nullptr) {
            const QByteArray code =
                decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(at->second, code.constData());
        }
        return at->second;
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet;
    lxw_row_t m_row = 0;
    std::vector<lxw_row_t> m_breaks;
    std::map<int, lxw_format*> m_formats;
};

// Writes the rows of a page: its items from the top down (those with the
// same top in the order drawn), a grid as its rows, texts whose tops lie no
// lower than the middle of the line's first text as one row, lines that
// show nothing left out.
lxw_error WritePage(SheetWriter& sheet, std::vector<Printed>& printed,
                    const std::vector<int>& edges, int page, int pageCount)
{
    std::stable_sort(printed.begin(), printed.end(),
                     [](const Printed& a, const Printed& b) { return a.box.top() < b.box.top(); });
    for (std::size_t i = 0; i < printed.size();) {
        lxw_error status = LXW_NO_ERROR;
        if (const TptGrid* grid = printed[i].grid) {
            for (const GridRowLayout& row : printed[i].rows)
                if ((status = sheet.WriteRow(GridCells(*grid, row, page, pageCount))) !=
                    LXW_NO_ERROR)
                    return status;
            ++i;
            continue;
        }
        const QRect& first = printed[i].box;
        const int middle = first.top() + first.height() / 2;
        std::vector<const Printed*> line;
        for (; i < printed.size() && !printed[i].grid &&
               (line.empty() || printed[i].box.top() <= middle);
             ++i)
            line.push_back(&printed[i]);
        const std::vector<Cell> cells = LineCells(line, edges);
        if (!cells.empty() && (status = sheet.WriteRow(cells)) != LXW_NO_ERROR)
            return status;
    }
    return LXW_NO_ERROR;
}

// The worksheet's name: the scheme's without the characters a sheet name
// cannot hold, at most 31 of them; empty (the default name) when that is not
// a valid name.
QByteArray SheetName(lxw_workbook* book, const QString& scheme)
{
    std::u32string name;
    for (const char32_t c : scheme.toUcs4())
        if (name.size() < 31 &&
            std::u32string_view(U"[]:*?/\\").find(c) == std::u32string_view::npos)
            name += c;
    const QByteArray utf8 =
        QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size())).toUtf8();
    if (utf8.isEmpty() || workbook_validate_sheet_name(book, utf8.constData()) != LXW_NO_ERROR)
        return {};
    return utf8;
}

Failure NotWritten(const QString& path, const QString& reason)
{
    return Failure{kFileNotWritten, path + QStringLiteral("（") + reason + QStringLiteral("）")};
}

// `systemError`: the errno of a failed file operation, which says more
// than the library's own text ("File too large" for a full disk).
Failure WorkbookFailure(const QString& path, lxw_error status, int systemError = 0)
{
    if (status == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        return Failure{kXlsxTooManyRows, path};
    if (systemError != 0)
        return NotWritten(path, QString::fromLocal8Bit(std::strerror(systemError)));
    return NotWritten(path, QString::fromUtf8(lxw_strerror(status)));
}

// Writes the workbook of every page into `file`; `path` names the target in
// the failures.
Result<int> WriteWorkbook(TprintScene& scene, RenderContext& context, const QString& file,
                          const QString& path)
{
    const QByteArray fileName = QFile::encodeName(file);
    lxw_workbook* book = workbook_new(fileName.constData());
    if (!book)
        return NotWritten(path, QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    const QByteArray sheetName = SheetName(book, scene.SchemeName());
    lxw_worksheet* sheet =
        workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) {
        lxw_workbook_free(book);
        return NotWritten(path, QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    }

    const GridRecs none;
    const GridRecs& grids = context.grids ? *context.grids : none;
    RenderState state;
    state.SetPageCount(PageCount(scene, grids)); // the page at zoom 1.0 from here on
    PrepareCounters(scene, grids, state);

    // The columns' widths as on paper.
    std::vector<int> edges;
    if (const TptGrid* grid = ColumnsGrid(scene)) {
        const QRect box = grid->Box();
        edges = grid->ColumnBoundaries(box.left(), box.width());
        for (int i = 0; i < grid->ColCount() && context.screen.x > 0; ++i) {
            const double mm =
                (edges[static_cast<std::size_t>(i) + 1] - edges[static_cast<std::size_t>(i)]) /
                context.screen.x;
            worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                                 std::max(mm / kMmPerWidthUnit, 1.0), nullptr);
        }
    }

    SheetWriter writer(book, sheet);
    const int pageCount = state.PageCount();
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1)
            writer.NewPage();
        SetPage(scene, page, state);
        std::vector<Printed> printed = PrintPage(scene, page, context, state);
        if (const lxw_error status = WritePage(writer, printed, edges, page, pageCount);
            status != LXW_NO_ERROR) {
            lxw_workbook_free(book);
            return WorkbookFailure(path, status);
        }
    }
    if (const lxw_error status = writer.SetPageBreaks(); status != LXW_NO_ERROR) {
        lxw_workbook_free(book);
        return WorkbookFailure(path, status);
    }
    // Writes the file and frees the workbook.
    errno = 0;
    if (const lxw_error status = workbook_close(book); status != LXW_NO_ERROR) {
        const bool fileError =
            status == LXW_ERROR_CREATING_XLSX_FILE || status == LXW_ERROR_ZIP_FILE_OPERATION ||
            status == LXW_ERROR_CREATING_TMPFILE || status == LXW_ERROR_ZIP_FILE_ADD;
        return WorkbookFailure(path, status, fileError ? errno : 0);
    }
    return pageCount;
}

} // namespace

Result<int> RenderToXlsx(TprintScene& scene, RenderContext& context, const QString& path)
{
    // A symbolic link is written through: the file it points to is replaced
    // and the link stays.
    QFileInfo target(path);
    for (int hops = 0; target.isSymLink() && hops < 40; ++hops)
        target = QFileInfo(target.symLinkTarget());
    QString scratch;
    {
        QTemporaryFile file(
            target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
        file.setAutoRemove(false);
        if (!file.open())
            return NotWritten(path, file.errorString());
        scratch = file.fileName();
    }
    Result<int> written = WriteWorkbook(scene, context, scratch, path);
    if (!written) {
        QFile::remove(scratch);
        return written;
    }
    // The scratch file was made private; the workbook gets the permissions
    // of the file it replaces, or those of any new file.
    const QByteArray scratchName = QFile::encodeName(scratch);
    if (target.exists()) {
        QFile::setPermissions(scratch, QFile::permissions(target.absoluteFilePath()));
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(scratchName.constData(), 0666 & ~mask);
    }
    // rename() replaces the target in one step.
    if (std::rename(scratchName.constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(scratch);
        return NotWritten(path, reason);
    }
    return written;
}

} // namespace qvp
