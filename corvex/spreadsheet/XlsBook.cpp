#include "XlsBook.h"

#include "CellText.h"

#include <QFile>

#include <freexl.h>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

QString freexlError(int code)
{
    return u"not a readable .xls workbook (freexl error %1)"_s.arg(code);
}

// A binary workbook holds at most 65536 rows of 256 columns per sheet, but
// the library sets aside room for every cell a sheet declares. A sheet
// declaring far more than any real timetable workbook is refused before
// anything is set aside for it.
constexpr quint64 kMaxDeclaredCells = 4'000'000;

} // namespace

std::unique_ptr<XlsBook> XlsBook::open(const QString& path, QString& error)
{
    const QByteArray encoded = QFile::encodeName(path);

    // A first look at the structure only, to check the declared sheet sizes.
    {
        const void* info = nullptr;
        const int status = freexl_open_info(encoded.constData(), &info);
        if (status != FREEXL_OK) {
            freexl_close(info);
            error = freexlError(status);
            return nullptr;
        }
        unsigned int count = 0;
        freexl_get_info(info, FREEXL_BIFF_SHEET_COUNT, &count);
        quint64 declared = 0;
        for (unsigned int i = 0; i < count && i < 65536; ++i) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(info, static_cast<unsigned short>(i)) == FREEXL_OK &&
                freexl_worksheet_dimensions(info, &rows, &columns) == FREEXL_OK)
                declared += static_cast<quint64>(rows) * columns;
        }
        freexl_close(info);
        if (declared > kMaxDeclaredCells) {
            error = u"the workbook declares %1 cells"_s.arg(declared);
            return nullptr;
        }
    }

    std::unique_ptr<XlsBook> book(new XlsBook);
    const int status = freexl_open(encoded.constData(), &book->m_handle);
    if (status != FREEXL_OK) {
        error = freexlError(status);
        return nullptr;
    }
    unsigned int count = 0;
    if (freexl_get_info(book->m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK ||
        count == 0 || count > 65535) {
        error = u"the workbook has no worksheet"_s;
        return nullptr;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book->m_handle, static_cast<unsigned short>(i), &name) !=
            FREEXL_OK)
            name = nullptr;
        book->m_names << (name ? QString::fromUtf8(name) : QString());
    }
    return book;
}

XlsBook::~XlsBook()
{
    if (m_handle)
        freexl_close(m_handle);
}

bool XlsBook::loadWorksheet(int index, SheetContent& out, QString& error)
{
    if (index < 0 || index >= m_names.size()) {
        error = u"no such worksheet"_s;
        return false;
    }
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK) {
        error = u"cannot select worksheet %1"_s.arg(index + 1);
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK) {
        error = u"cannot read the size of worksheet %1"_s.arg(index + 1);
        return false;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(m_handle, r, c, &value) != FREEXL_OK)
                continue;
            SheetCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.kind = SheetCell::Kind::Number;
                cell.number = value.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.kind = SheetCell::Kind::Number;
                cell.number = value.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (value.value.text_value) {
                    cell.kind = SheetCell::Kind::Text;
                    cell.text = CutCellText(QString::fromUtf8(value.value.text_value));
                }
                break;
            default:
                break;
            }
            if (cell.kind == SheetCell::Kind::Number)
                cell.text = NumberCellText(cell.number);
            if (cell.text.isEmpty())
                continue;
            if (!out.put(static_cast<int>(r) + 1, c + 1, std::move(cell))) {
                error = u"worksheet %1 holds too many cells"_s.arg(index + 1);
                return false;
            }
        }
    }
    return true;
}

} // namespace corvex
