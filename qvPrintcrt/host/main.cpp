// qvprint-host: loads libqvPrintcrt.so the way any host program does and
// drives it through its exports only, so a user or a test can design,
// preview, print or export reports without writing a program.

#include "api/qvPrintcrt.h"
#include "host/CsvReader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: qvprint-host --module M [--kind K --connection TEXT]\n"
    "                    [--grid NAME=FILE.csv ...] [--scheme NAME]\n"
    "                    (--pdf OUT.pdf | --xlsx OUT.xlsx | --design | --preview\n"
    "                     | --print [--dialog])\n"
    "                    [--printer NAME] [--close-after MS]\n"
    "\n"
    "Loads libqvPrintcrt.so from beside this program and calls its exports:\n"
    "SetInit with the module, kind and connection text; AddGrid and SetGridCells\n"
    "for every CSV file (its first line holds the headers, row 0 of the grid;\n"
    "UTF-8, or GB18030 as Chinese spreadsheet programs save it; at most 32 MB,\n"
    "32767 characters a cell and a million cells);\n"
    "then ExportPdf or ExportXlsx (the scheme named, else the module's default\n"
    "scheme; a workbook holds the pages' grid rows and texts as sheet rows),\n"
    "ShowDesign, ShowPreview or ShowPrint.\n"
    "Every message of the library is printed on standard output as one line\n"
    "KIND<TAB>TITLE<TAB>TEXT (error, info, question); questions are answered no.\n"
    "--close-after MS closes the library's windows MS milliseconds after they open\n"
    "(for scripts and tests; it sets QVP_CLOSE_AFTER_MS).\n"
    "--printer NAME makes that printer the default one of this run (it sets PRINTER).\n"
    "Exit status: 0 done, 1 failed (an export that failed, or a window call that\n"
    "reported an error), 2 usage error.\n";

struct Options {
    std::string module;
    int kind = 0;
    std::string connection;
    std::vector<std::pair<std::string, std::string>> grids; // name, file
    std::string scheme;
    std::string action; // pdf, xlsx, design, preview, print
    std::string file;   // of pdf and xlsx
    bool dialog = false;
    std::string closeAfter;
    std::string printer;
};

// Errors the library reported so far.
int errorCount = 0;

int Usage(const char* problem)
{
    if (problem)
        std::fprintf(stderr, "qvprint-host: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

bool SetAction(Options& o, const std::string& action)
{
    if (!o.action.empty())
        return false;
    o.action = action;
    return true;
}

// Returns 0 when the options are complete, else the exit status.
int ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return -1;
        } else if (arg == "--module") {
            if (!value(o.module))
                return Usage("--module needs a name");
        } else if (arg == "--kind") {
            if (!value(v))
                return Usage("--kind needs a number");
            try {
                std::size_t used = 0;
                o.kind = std::stoi(v, &used);
                if (used != v.size())
                    return Usage("--kind needs a number");
            } catch (const std::exception&) {
                return Usage("--kind needs a number");
            }
        } else if (arg == "--connection") {
            if (!value(o.connection))
                return Usage("--connection needs a text");
        } else if (arg == "--grid") {
            if (!value(v) || v.find('=') == std::string::npos || v.front() == '=')
                return Usage("--grid needs NAME=FILE.csv");
            const std::size_t eq = v.find('=');
            o.grids.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (arg == "--scheme") {
            if (!value(o.scheme))
                return Usage("--scheme needs a name");
        } else if (arg == "--pdf" || arg == "--xlsx") {
            if (!value(o.file) || !SetAction(o, arg.substr(2)))
                return Usage((arg + " needs a file, and one action only").c_str());
        } else if (arg == "--design" || arg == "--preview" || arg == "--print") {
            if (!SetAction(o, arg.substr(2)))
                return Usage("one action only");
        } else if (arg == "--close-after") {
            if (!value(o.closeAfter) || o.closeAfter.empty() ||
                o.closeAfter.find_first_not_of("0123456789") != std::string::npos)
                return Usage("--close-after needs milliseconds");
        } else if (arg == "--printer") {
            if (!value(o.printer) || o.printer.empty())
                return Usage("--printer needs a name");
        } else if (arg == "--dialog") {
            o.dialog = true;
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (o.module.empty())
        return Usage("--module is required");
    if (o.action.empty())
        return Usage("no action: --pdf, --xlsx, --design, --preview or --print");
    return 0;
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.find_last_of('/'));
}

// A field of a message line: backslashes, tabs and line breaks escaped.
std::string EscapeField(const char* text)
{
    std::string out;
    for (const char* c = text ? text : ""; *c; ++c) {
        switch (*c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

int32_t PrintMessage(int32_t kind, const char* title, const char* text, void*)
{
    if (kind == QVP_MESSAGE_ERROR)
        ++errorCount;
    const char* name = kind == QVP_MESSAGE_QUESTION ? "question"
                       : kind == QVP_MESSAGE_INFO   ? "info"
                                                    : "error";
    std::printf("%s\t%s\t%s\n", name, EscapeField(title).c_str(), EscapeField(text).c_str());
    std::fflush(stdout);
    return 0;
}

template <typename Fn> bool Resolve(void* library, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    if (!fn)
        std::fprintf(stderr, "qvprint-host: the library has no export %s\n", name);
    return fn != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (const int status = ParseOptions(argc, argv, o); status != 0)
        return status < 0 ? 0 : status;

    // Read every grid first, so a missing file changes nothing.
    std::vector<qvp::CsvRows> tables;
    for (const auto& [name, file] : o.grids) {
        qvp::CsvRows rows;
        std::string error;
        if (!qvp::ReadCsvFile(file, rows, error)) {
            std::fprintf(stderr, "qvprint-host: %s\n", error.c_str());
            return 1;
        }
        tables.push_back(std::move(rows));
    }

    if (!o.closeAfter.empty())
        setenv("QVP_CLOSE_AFTER_MS", o.closeAfter.c_str(), 1);
    // The printing system takes its default printer from PRINTER.
    if (!o.printer.empty())
        setenv("PRINTER", o.printer.c_str(), 1);

    const std::string beside = ProgramFolder() + "/libqvPrintcrt.so.1";
    void* library = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        library = dlopen("libqvPrintcrt.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "qvprint-host: cannot load libqvPrintcrt.so.1: %s\n", dlerror());
        return 1;
    }
    SetInitFn setInit = nullptr;
    AddGridFn addGrid = nullptr;
    SetGridCellsFn setGridCells = nullptr;
    ShowPreviewFn showPreview = nullptr;
    ShowPrintFn showPrint = nullptr;
    ShowDesignFn showDesign = nullptr;
    ExportPdfFn exportPdf = nullptr;
    ExportXlsxFn exportXlsx = nullptr;
    SetMessageCallbackFn setMessageCallback = nullptr;
    if (!Resolve(library, "SetInit", setInit) || !Resolve(library, "AddGrid", addGrid) ||
        !Resolve(library, "SetGridCells", setGridCells) ||
        !Resolve(library, "ShowPreview", showPreview) ||
        !Resolve(library, "ShowPrint", showPrint) || !Resolve(library, "ShowDesign", showDesign) ||
        !Resolve(library, "ExportPdf", exportPdf) || !Resolve(library, "ExportXlsx", exportXlsx) ||
        !Resolve(library, "SetMessageCallback", setMessageCallback))
        return 1;

    setMessageCallback(PrintMessage, nullptr);
    setInit(nullptr, o.module.c_str(), o.kind, o.connection.c_str());
    for (std::size_t g = 0; g < o.grids.size(); ++g) {
        const qvp::CsvRows& rows = tables[g];
        std::size_t cols = 1;
        for (const auto& row : rows)
            cols = std::max(cols, row.size());
        const char* name = o.grids[g].first.c_str();
        addGrid(name, static_cast<int32_t>(std::max<std::size_t>(rows.size(), 1)),
                static_cast<int32_t>(cols));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                setGridCells(name, static_cast<int32_t>(c), static_cast<int32_t>(r),
                             rows[r][c].c_str());
        // The library holds its own copy now: the report gets the memory.
        qvp::CsvRows().swap(tables[g]);
    }

    int status = 0;
    if (o.action == "pdf") {
        status = exportPdf(o.scheme.c_str(), o.file.c_str()) == 0 ? 0 : 1;
    } else if (o.action == "xlsx") {
        status = exportXlsx(o.scheme.c_str(), o.file.c_str()) == 0 ? 0 : 1;
    } else {
        if (o.action == "design")
            showDesign();
        else if (o.action == "preview")
            showPreview();
        else if (o.action == "print")
            showPrint(o.dialog ? 1 : 0);
        // The window calls return nothing: what they could not do they said.
        status = errorCount > 0 ? 1 : 0;
    }
    // The library stays loaded until the process ends, as with any host.
    return status;
}
