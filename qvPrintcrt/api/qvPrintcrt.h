/* The exports of libqvPrintcrt.so, for host programs.
 *
 * A host calls SetInit once, then AddGrid and SetGridCells for every data grid
 * its reports use (headers in row 0, data from row 1), then any number of
 * ShowDesign, ShowPreview, ShowPrint, ExportPdf and ExportXlsx. Texts are UTF-8 and
 * zero-terminated; the library copies them at once. A boolean is a 32-bit
 * integer, non-zero true. Every call is made on the host's user-interface
 * thread.
 *
 * Messages (errors, refusals) reach the user as message boxes owned by the
 * host's main window given to SetInit. A host without windows registers a
 * message callback (SetMessageCallback) and shows or logs the texts itself;
 * with neither, the library shows boxes without an owner, or writes one line
 * per message to standard error when the process cannot show windows.
 */
#ifndef QVPRINTCRT_H
#define QVPRINTCRT_H

#include <stdint.h>

#if defined(QVP_BUILDING_LIBRARY)
#define QVP_EXPORT __attribute__((visibility("default")))
#else
#define QVP_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* hostWindow: the host's main window (a QWidget*), or null. moduleName: the
 * key of the module's schemes. dbKind: 0 for the library's own qvPrint.db
 * beside the host program, any other value for the database of the
 * connection text ("driver=QPSQL;host=…;port=…;database=…;user=…;password=…");
 * with a null or empty connection text the library works on its own file. */
QVP_EXPORT void SetInit(void* hostWindow, const char* moduleName, int32_t dbKind,
                        const char* connection);
/* Rows before columns. An empty name is refused ("Grid名称不能为空！"). */
QVP_EXPORT void AddGrid(const char* name, int32_t rowCount, int32_t colCount);
/* The column before the row; the first grid of that name; unknown names are ignored. */
QVP_EXPORT void SetGridCells(const char* name, int32_t col, int32_t row, const char* text);
QVP_EXPORT void ShowPreview(void);
/* showDialog 0: every page of the default scheme on the current printer at once. */
QVP_EXPORT void ShowPrint(int32_t showDialog);
QVP_EXPORT void ShowDesign(void);
/* Every page of a scheme (the default one when the name is null or empty) into
 * a PDF file. Returns 0 on success, 1 on failure (the reason is shown). */
QVP_EXPORT int32_t ExportPdf(const char* schemeName, const char* path);
/* Every page of a scheme (the default one when the name is null or empty) into
 * a workbook (.xlsx) of one worksheet: the rows of each page's grids as sheet
 * rows, the texts above and below them as rows of their own, page sums and
 * totals as numbers, the pages one after the other. The old file stays as it
 * was when the export fails. Returns 0 on success, 1 on failure (the reason
 * is shown). */
QVP_EXPORT int32_t ExportXlsx(const char* schemeName, const char* path);

/* The kinds of message. */
#define QVP_MESSAGE_ERROR 0
#define QVP_MESSAGE_INFO 1
#define QVP_MESSAGE_QUESTION 2

/* Receives one message: its kind, title and text (UTF-8, valid during the
 * call) and the context the host registered. For a question it returns
 * non-zero for yes; otherwise its result is ignored. */
typedef int32_t (*QvpMessageCallback)(int32_t kind, const char* title, const char* text,
                                      void* context);
/* Sends every later message to the callback instead of a message box; a null
 * callback restores the boxes. May be called before SetInit. */
QVP_EXPORT void SetMessageCallback(QvpMessageCallback callback, void* context);

typedef void (*SetInitFn)(void*, const char*, int32_t, const char*);
typedef void (*AddGridFn)(const char*, int32_t, int32_t);
typedef void (*SetGridCellsFn)(const char*, int32_t, int32_t, const char*);
typedef void (*ShowPreviewFn)(void);
typedef void (*ShowPrintFn)(int32_t);
typedef void (*ShowDesignFn)(void);
typedef int32_t (*ExportPdfFn)(const char*, const char*);
typedef int32_t (*ExportXlsxFn)(const char*, const char*);
typedef void (*SetMessageCallbackFn)(QvpMessageCallback, void*);

#ifdef __cplusplus
}
#endif

#endif
