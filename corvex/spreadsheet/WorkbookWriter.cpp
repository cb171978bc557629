#include "WorkbookWriter.h"

#include "CellText.h"

#include "texts/SpreadsheetTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

bool insideSheet(int row, int column)
{
    return row >= 1 && row <= kSheetMaxRows && column >= 1 && column <= kSheetMaxColumns;
}

uint8_t lineStyle(BorderWeight weight)
{
    switch (weight) {
    case BorderWeight::None:
        return LXW_BORDER_NONE;
    case BorderWeight::Hairline:
        return LXW_BORDER_HAIR;
    case BorderWeight::Thin:
        return LXW_BORDER_THIN;
    case BorderWeight::Medium:
        return LXW_BORDER_MEDIUM;
    case BorderWeight::Thick:
        return LXW_BORDER_THICK;
    }
    return LXW_BORDER_NONE;
}

int borderKey(const CellBorders& b)
{
    return static_cast<int>(b.left) | static_cast<int>(b.right) << 3 |
           static_cast<int>(b.top) << 6 | static_cast<int>(b.bottom) << 9;
}

/// The format spells characters XML cannot hold as "_xHHHH_"; a text that
/// happens to contain such a spelling gets its underscore escaped too, or a
/// reader would turn it into the character.
QByteArray cellTextUtf8(const QString& text)
{
    if (!text.contains(u"_x"_s))
        return text.toUtf8();
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The underscore itself is spelled "_x005F_".
        if (isCellTextEscape(text, i))
            out += u"_x005F_"_s;
        else
            out += text[i];
    }
    return out.toUtf8();
}

QString xlsxError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

WorkbookWriter::WorkbookWriter() : m_sheetName(u"Sheet1"_s) {}

WorkbookWriter::Cell* WorkbookWriter::cellAt(int row, int column)
{
    if (!insideSheet(row, column)) {
        m_valid = false;
        return nullptr;
    }
    return &m_cells[{row, column}];
}

const WorkbookWriter::Cell* WorkbookWriter::findCell(int row, int column) const
{
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

void WorkbookWriter::setText(int row, int column, const QString& text)
{
    if (Cell* c = cellAt(row, column)) {
        c->kind = text.isEmpty() ? Cell::Kind::Empty : Cell::Kind::Text;
        c->text = text;
        c->number = 0;
    }
}

void WorkbookWriter::setNumber(int row, int column, double value)
{
    if (Cell* c = cellAt(row, column)) {
        c->kind = Cell::Kind::Number;
        c->text.clear();
        c->number = value;
    }
}

void WorkbookWriter::setPageBreakAbove(int row)
{
    // Row 1 has nothing above it; a break there means nothing.
    if (row < 1 || row > kSheetMaxRows)
        m_valid = false;
    else if (row > 1)
        m_pageBreaks.insert(row);
}

bool WorkbookWriter::setBorders(const QString& range, CellEdge edge, BorderWeight weight)
{
    const auto parsed = parseCellRange(range);
    if (!parsed)
        return false;
    setBorders(*parsed, edge, weight);
    return true;
}

void WorkbookWriter::setBorders(const CellRange& range, CellEdge edge, BorderWeight weight)
{
    if (!insideSheet(range.firstRow, range.firstColumn) ||
        !insideSheet(range.lastRow, range.lastColumn)) {
        m_valid = false;
        return;
    }
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            CellBorders& b = m_cells[{r, c}].borders;
            switch (edge) {
            case CellEdge::Left:
                b.left = weight;
                break;
            case CellEdge::Right:
                b.right = weight;
                break;
            case CellEdge::Top:
                b.top = weight;
                break;
            case CellEdge::Bottom:
                b.bottom = weight;
                break;
            }
        }
    }
}

QString WorkbookWriter::text(int row, int column) const
{
    const Cell* c = findCell(row, column);
    if (!c)
        return {};
    return c->kind == Cell::Kind::Number ? numberCellText(c->number) : c->text;
}

bool WorkbookWriter::isNumber(int row, int column) const
{
    const Cell* c = findCell(row, column);
    return c && c->kind == Cell::Kind::Number;
}

CellBorders WorkbookWriter::borders(int row, int column) const
{
    const Cell* c = findCell(row, column);
    return c ? c->borders : CellBorders{};
}

int WorkbookWriter::lastRow() const
{
    return m_cells.empty() ? 0 : m_cells.rbegin()->first.first;
}

int WorkbookWriter::writeSheet(
    lxw_worksheet* sheet, const std::function<lxw_format*(const CellBorders&)>& formatFor) const
{
    lxw_error status = LXW_NO_ERROR;
    for (const auto& [key, cell] : m_cells) {
        const auto row = static_cast<lxw_row_t>(key.first - 1);
        const auto col = static_cast<lxw_col_t>(key.second - 1);
        lxw_format* format = formatFor(cell.borders);
        switch (cell.kind) {
        case Cell::Kind::Text:
            status = worksheet_write_string(sheet, row, col, cellTextUtf8(cell.text).constData(),
                                            format);
            break;
        case Cell::Kind::Number:
            status = worksheet_write_number(sheet, row, col, cell.number, format);
            break;
        case Cell::Kind::Empty:
            if (format)
                status = worksheet_write_blank(sheet, row, col, format);
            break;
        }
        if (status != LXW_NO_ERROR)
            return status;
    }

    if (!m_pageBreaks.empty()) {
        // The sheet format holds at most 1023 manual breaks; further ones
        // would make the file unreadable, so the pages after them simply
        // follow on.
        std::vector<lxw_row_t> breaks;
        for (int row : m_pageBreaks) {
            if (breaks.size() == LXW_BREAKS_MAX)
                break;
            breaks.push_back(static_cast<lxw_row_t>(row - 1)); // break between row-1 and row
        }
        breaks.push_back(0);
        status = worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
    return status;
}

bool WorkbookWriter::save(const QString& path, QString* error) const
{
    return saveWorkbook(path, {this}, error);
}

namespace {

/// Scratch files of exports, made beside the target and renamed onto it.
const QString kScratchPattern = QStringLiteral(".corvex-XXXXXX.xlsx");

/// Scratch files of our own naming left by an export that was killed: an
/// export takes seconds, so one untouched for ten minutes is nobody's.
void removeStaleScratchFiles(const QDir& folder)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    const QFileInfoList files = folder.entryInfoList({QStringLiteral(".corvex-??????.xlsx")},
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : files)
        if (f.lastModified() < old)
            QFile::remove(f.absoluteFilePath());
}

} // namespace

bool WorkbookWriter::saveWorkbook(const QString& path,
                                  const std::vector<const WorkbookWriter*>& sheets, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (sheets.empty())
        return fail(u"a workbook needs a sheet"_s);
    for (const WorkbookWriter* s : sheets)
        if (!s->m_valid)
            return fail(u"a cell or page break lies outside the sheet"_s);
    if (path.isEmpty())
        return fail(texts::targetNoName);
    // A symbolic link is written through: the file it points to is replaced
    // and the link stays.
    QFileInfo target(path);
    for (int hops = 0; target.isSymLink() && hops < 40; ++hops)
        target = QFileInfo(target.symLinkTarget());
    if (target.isDir())
        return fail(texts::targetIsFolder.arg(path));
    if (!target.absoluteDir().exists())
        return fail(texts::targetFolderMissing.arg(target.absolutePath()));
    if (QFile::encodeName(target.fileName()).size() > NAME_MAX)
        return fail(texts::targetNameTooLong.arg(target.fileName()));
    if (::access(QFile::encodeName(target.absolutePath()).constData(), W_OK) != 0 &&
        errno == EACCES)
        return fail(texts::targetNoPermission.arg(target.absolutePath()));
    removeStaleScratchFiles(target.absoluteDir());

    // The workbook goes into a scratch file beside the target and replaces
    // it only when complete, so a failed export never leaves a broken file
    // or destroys the previous one.
    QString scratch;
    {
        QTemporaryFile file(target.absoluteDir().filePath(kScratchPattern));
        file.setAutoRemove(false);
        if (!file.open())
            return fail(texts::targetNotCreated.arg(target.absolutePath(), file.errorString()));
        scratch = file.fileName();
    }
    const auto discard = [&scratch](const QString& why, QString* err) {
        QFile::remove(scratch);
        if (err)
            *err = why;
        return false;
    };

    const QByteArray scratchName = QFile::encodeName(scratch);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE; // constant-memory output confuses some suites
    options.tmpdir = nullptr;
    options.use_zip64 = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(scratchName.constData(), &options);
    if (!book)
        return discard(u"cannot start the workbook"_s, error);

    std::map<int, lxw_format*> formats;
    const auto formatFor = [&](const CellBorders& b) -> lxw_format* {
        if (b.isEmpty())
            return nullptr;
        auto [it, added] = formats.try_emplace(borderKey(b), nullptr);
        if (added) {
            lxw_format* f = workbook_add_format(book);
            format_set_left(f, lineStyle(b.left));
            format_set_right(f, lineStyle(b.right));
            format_set_top(f, lineStyle(b.top));
            format_set_bottom(f, lineStyle(b.bottom));
            it->second = f;
        }
        return it->second;
    };

    for (const WorkbookWriter* s : sheets) {
        const QByteArray sheetName = s->m_sheetName.toUtf8();
        lxw_worksheet* sheet =
            workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
        if (!sheet) {
            lxw_workbook_free(book);
            return discard(u"invalid sheet name: %1"_s.arg(s->m_sheetName), error);
        }
        const auto status = static_cast<lxw_error>(s->writeSheet(sheet, formatFor));
        if (status != LXW_NO_ERROR) {
            lxw_workbook_free(book);
            return discard(xlsxError(status), error);
        }
    }
    lxw_error status = workbook_close(book); // writes the file and frees the workbook
    if (status != LXW_NO_ERROR)
        return discard(xlsxError(status), error);

    // The scratch file was made private; the workbook gets the permissions
    // of the file it replaces, or those of any new file.
    if (target.exists()) {
        QFile::setPermissions(scratch, QFile::permissions(target.absoluteFilePath()));
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(scratchName.constData(), 0666 & ~mask);
    }
    // rename() replaces the target in one step on the same file system.
    if (std::rename(scratchName.constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return discard(texts::targetNotReplaced.arg(target.absoluteFilePath(),
                                                    QString::fromLocal8Bit(std::strerror(errno))),
                       error);
    return true;
}

} // namespace corvex
