// corvex-xls FILE: reads a legacy binary workbook with libfreexl in a
// process of its own and writes its cells on standard output (see
// XlsProtocol.h). The library is not ours and has memory faults on damaged
// files; here they can only end this process, within memory and time
// limits, and the program that started it reports the file as damaged.

#include "XlsProtocol.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>

#include <freexl.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

void limitThisProcess()
{
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves terabytes of address space up front.
    const rlimit memory{corvex::xls::kMemoryLimitBytes, corvex::xls::kMemoryLimitBytes};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit cpu{corvex::xls::kCpuSeconds, corvex::xls::kCpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

} // namespace

int main(int argc, char** argv)
{
    limitThisProcess();
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvex-xls FILE\n");
        return 64;
    }
    const void* handle = nullptr;
    const int status = freexl_open(argv[1], &handle);
    if (status != FREEXL_OK) {
        std::fprintf(stderr, "not a readable .xls workbook (freexl error %d)\n", status);
        return 2;
    }
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0 ||
        count > 65535) {
        std::fprintf(stderr, "the workbook has no worksheet\n");
        return 2;
    }

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 3;
    QDataStream s(&out);
    s.setVersion(QDataStream::Qt_6_0);
    s << corvex::xls::kMagic << quint32(count);
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            name = nullptr;
        s << QByteArray(name ? name : "");
    }
    for (unsigned int i = 0; i < count; ++i) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) != FREEXL_OK) {
            s << qint32(1) << QString::fromLatin1("cannot select worksheet %1").arg(i + 1);
            continue;
        }
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            s << qint32(1)
              << QString::fromLatin1("cannot read the size of worksheet %1").arg(i + 1);
            continue;
        }
        s << qint32(0);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value{};
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    continue;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    s << quint8(1) << quint32(r) << quint16(c)
                      << quint8(corvex::xls::CellKind::Number)
                      << static_cast<double>(value.value.int_value) << QByteArray();
                    break;
                case FREEXL_CELL_DOUBLE:
                    s << quint8(1) << quint32(r) << quint16(c)
                      << quint8(corvex::xls::CellKind::Number) << value.value.double_value
                      << QByteArray();
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (value.value.text_value)
                        s << quint8(1) << quint32(r) << quint16(c)
                          << quint8(corvex::xls::CellKind::Text) << 0.0
                          << QByteArray(value.value.text_value);
                    break;
                default:
                    break;
                }
            }
        }
        s << quint8(0);
    }
    s << corvex::xls::kEnd;
    freexl_close(handle);
    const bool written = s.status() == QDataStream::Ok;
    out.close();
    std::fflush(stdout);
    // Gone at once: nothing is left to free that the system does not take
    // back, and a leak checker of a sanitized build has nothing to say
    // about the library's own bookkeeping.
    std::_Exit(written ? 0 : 3);
}
