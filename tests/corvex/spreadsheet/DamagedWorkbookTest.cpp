/*
 * Feeds the workbook reader truncated, randomly damaged and hand-made hostile files, and checks
 * that it refuses them with a reason instead of crashing, hanging or unpacking without bound.
 * Inputs right at its limits must still read. Files come from three sources: WorkbookWriter, the
 * test data directory, or zips built from raw XML parts through HandMadeBook and writeBook.
 * readEverything exercises a reader after open. expectSheetRefused asserts that a book opens while
 * its sheet is refused, with a reason found in errorDetail. Some tests overwrite zip header size
 * fields in the raw bytes to make members lie about their unpacked size.
 */
#include "SheetTestSupport.h"

#include "spreadsheet/WorkbookReader.h"
#include "spreadsheet/WorkbookSource.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

/// Opens a file and reads what there is to read; what matters is that it
/// comes back at all. Returns whether the first worksheet could be read.
bool readEverything(const QString& path)
{
    // The values read are thrown away; each read only has to return.
    WorkbookReader r;
    if (!r.open(path))
        return false;
    // any becomes true as soon as one of the first three sheets selects. The later sheets keep the
    // reader busy after the first one.
    bool any = false;
    // The cap of three sheets and the 20-by-10 window bound the work for each of the hundreds of
    // damaged variants.
    for (int n = 1; n <= r.worksheetCount() && n <= 3; ++n) {
        if (!r.selectWorksheet(n))
            continue;
        any = true;
        for (int row = 1; row <= 20; ++row)
            for (int column = 1; column <= 10; ++column)
                (void)r.text(row, column);
        (void)r.wholeNumber(1, 1);
    }
    return any;
}

// Builds a sheet of 40 rows by 8 columns, mixing numbers and text, plus a border range and a page
// break, so the saved zip holds several kinds of part. Returns the file's bytes, or an empty array
// if saving failed, which callers assert against.
QByteArray sampleXlsx(const QString& dir)
{
    WorkbookWriter w;
    w.setSheetName(u"课表"_s);
    for (int row = 1; row <= 40; ++row)
        for (int column = 1; column <= 8; ++column) {
            // For example, row 1 column 2 holds the number 2, because (1 + 2) % 3 == 0. Row 1
            // column 1 holds the text "语文 张1".
            if ((row + column) % 3 == 0)
                w.setNumber(row, column, row * column);
            else
                w.setText(row, column, u"语文 张%1"_s.arg(row));
        }
    w.setBorders(u"A2:H8"_s, CellEdge::Right, BorderWeight::Medium);
    w.setPageBreakAbove(20);
    const QString path = dir + u"/sample.xlsx"_s;
    if (!w.save(path))
        return {};
    return test::readFileBytes(path);
}

TEST(DamagedWorkbookTest, TruncatedFilesFailWithoutCrashing)
{
    QTemporaryDir dir;
    const QByteArray whole = sampleXlsx(dir.path());
    ASSERT_FALSE(whole.isEmpty());
    const QByteArray xls = test::readFileBytes(test::sheetDataDir() + u"/grades-and-hours.xls"_s);
    ASSERT_FALSE(xls.isEmpty());
    const QString path = dir.filePath(u"cut.xlsx"_s);
    // Both the generated xlsx and a legacy xls are cut, and every cut must return without
    // crashing.
    for (const QByteArray& original : {whole, xls}) {
        // Steps of 53 bytes place cuts at many different offsets inside headers and data without
        // trying every length.
        for (qsizetype length = 0; length < original.size(); length += 53) {
            SCOPED_TRACE(testing::Message() << "first " << length << " of " << original.size());
            test::writeFileBytes(path, original.left(length));
            // A zip that lost its directory (the end record is the last 22
            // bytes) is no workbook at all.
            const bool read = readEverything(path);
            // Only the generated xlsx is held to failure, and only when more than 22 bytes are
            // cut, so the end record is wholly gone. Cuts inside that record, and any cut of the
            // legacy file, only need to return.
            if (original == whole && length < original.size() - 22) {
                EXPECT_FALSE(read);
            }
        }
    }
}

TEST(DamagedWorkbookTest, RandomlyDamagedFilesNeverCrashTheReader)
{
    QTemporaryDir dir;
    const QByteArray xlsx = sampleXlsx(dir.path());
    const QByteArray xls = test::readFileBytes(test::sheetDataDir() + u"/grades-and-hours.xls"_s);
    const QByteArray csvXlsx = test::readFileBytes(test::sheetDataDir() + u"/assignments.xlsx"_s);
    ASSERT_FALSE(xlsx.isEmpty());
    ASSERT_FALSE(xls.isEmpty());
    ASSERT_FALSE(csvXlsx.isEmpty());
    // The fixed seed makes every variant repeatable. The trace reports the seed and the variant
    // number, so a failure can be replayed.
    const unsigned seed = 20240901;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const QString path = dir.filePath(u"damaged"_s);
    int variant = 0;
    for (const QByteArray& original : {xlsx, xls, csvXlsx}) {
        for (int i = 0; i < 300; ++i, ++variant) {
            QByteArray bytes = original;
            // Each variant overwrites between 1 and 12 randomly chosen bytes of a fresh copy with
            // random values. Damage never accumulates across variants.
            std::uniform_int_distribution<int> count(1, 12);
            std::uniform_int_distribution<qsizetype> where(0, bytes.size() - 1);
            std::uniform_int_distribution<int> value(0, 255);
            for (int k = count(random); k > 0; --k)
                bytes[where(random)] = static_cast<char>(value(random));
            SCOPED_TRACE(testing::Message() << "variant " << variant);
            test::writeFileBytes(path, bytes);
            // The result is ignored: the reader only has to return.
            readEverything(path);
        }
    }
}

TEST(DamagedWorkbookTest, DamagedXmlInsideAGoodZipIsRefused)
{
    const QByteArray head =
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    struct Case {
        const char* name;
        QByteArray sheet;
    };
    // The cases cover a cut inside a cell, unbalanced tags, bytes that are not XML, and a document
    // type declaring nested entities. The workbook part stays sound in each case, so open succeeds
    // and only selecting the sheet meets the damage.
    const Case cases[] = {
        {"cut off inside a cell", head + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>半"},
        {"mismatched tags", head + "<row></c></sheetData></worksheet>"},
        {"not xml at all", QByteArray(5000, '\x01')},
        // Entities that expand a thousandfold at every level.
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
         "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&e;&e;&e;&e;</t></is></c>"
         "</row></sheetData></worksheet>"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(u"x.xlsx"_s);
        QFile::remove(path);
        test::writeZip(path,
                       {{u"xl/workbook.xml"_s,
                         "<workbook><sheets><sheet name=\"a\" sheetId=\"1\"/></sheets></workbook>"},
                        {u"xl/worksheets/sheet1.xml"_s, c.sheet}});
        WorkbookReader r;
        ASSERT_TRUE(r.open(path)) << r.errorDetail().toStdString();
        EXPECT_FALSE(r.selectWorksheet(1));
        // A refused sheet leaves text empty instead of partly read.
        EXPECT_EQ(r.text(1, 1), QString());
    }
}

TEST(DamagedWorkbookTest, ZipBombIsRefusedWithoutUnpackingIt)
{
    // 200 MiB of blanks pack into a few hundred kilobytes; the reader stops
    // at its limit for one part instead of unpacking it all.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bomb.xlsx"_s);
    // The 200 MiB body is all blanks, so it packs far below the 2 MiB checked below.
    QByteArray sheet = R"(<?xml version="1.0"?><worksheet><sheetData>)";
    sheet.append(QByteArray(200 * 1024 * 1024, ' '));
    sheet.append("</sheetData></worksheet>");
    test::writeZip(path,
                   {{u"xl/workbook.xml"_s,
                     "<workbook><sheets><sheet name=\"a\" sheetId=\"1\"/></sheets></workbook>"},
                    {u"xl/worksheets/sheet1.xml"_s, sheet}});
    // clear and squeeze release the 200 MiB buffer before the reader runs, so the test does not
    // keep that block while the reader works.
    sheet.clear();
    sheet.squeeze();
    EXPECT_LT(QFileInfo(path).size(), 2 * 1024 * 1024);
    WorkbookReader r;
    ASSERT_TRUE(r.open(path));
    EXPECT_FALSE(r.selectWorksheet(1));
    EXPECT_TRUE(r.errorDetail().contains(u"too large"_s)) << r.errorDetail().toStdString();
}

TEST(DamagedWorkbookTest, HugeDeclaredSizesAreNotTrusted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"declared.xlsx"_s);
    const QByteArray sheet =
        R"(<?xml version="1.0"?><worksheet><sheetData><row r="1"><c r="A1"><v>42</v></c></row></sheetData></worksheet>)";
    // Both a deflated and a stored member are tried, since the false size is written into both
    // kinds of header.
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "deflated");
        QFile::remove(path);
        test::writeZip(path,
                       {{u"xl/workbook.xml"_s,
                         "<workbook><sheets><sheet name=\"a\" sheetId=\"1\"/></sheets></workbook>"},
                        {u"xl/worksheets/sheet1.xml"_s, sheet}},
                       stored);
        // Every local and central header now claims about 2 GiB unpacked.
        QByteArray bytes = test::readFileBytes(path);
        // patch finds each copy of a four-byte header signature and overwrites four bytes at the
        // given offset. Offset 22 in a local file header and offset 24 in a central directory
        // entry hold the uncompressed size. The search resumes 4 bytes past each hit.
        const auto patch = [&bytes](const QByteArray& signature, int offset) {
            for (qsizetype at = bytes.indexOf(signature); at >= 0;
                 at = bytes.indexOf(signature, at + 4))
                for (int k = 0; k < 4; ++k)
                    bytes[at + offset + k] = k == 3 ? '\x7f' : '\xf0';
        };
        patch(QByteArray("PK\x03\x04", 4), 22);
        patch(QByteArray("PK\x01\x02", 4), 24);
        test::writeFileBytes(path, bytes);

        WorkbookReader r;
        // Either outcome passes: the reader may disregard the false size and read 42, or refuse
        // with a non-empty reason.
        if (r.open(path) && r.selectWorksheet(1)) {
            EXPECT_EQ(r.text(1, 1), u"42"_s);
        } else {
            EXPECT_FALSE(r.errorDetail().isEmpty());
        }
    }
}

const QByteArray kOneSheetWorkbook =
    "<workbook><sheets><sheet name=\"a\" sheetId=\"1\"/></sheets></workbook>";

/// A worksheet holding `rows`, then `after` (what may follow the cells).
QByteArray sheetOf(const QByteArray& rows, const QByteArray& after = {})
{
    // The cells go inside sheetData and after follows it inside worksheet, so a test can put
    // content outside any cell.
    return R"(<?xml version="1.0"?><worksheet><sheetData>)" + rows + "</sheetData>" + after +
           "</worksheet>";
}

QByteArray sharedStringsOf(const QByteArray& items)
{
    return R"(<?xml version="1.0"?><sst>)" + items + "</sst>";
}

QByteArray nested(const QByteArray& inner, int depth)
{
    // Builds depth opening tags, then inner, then depth closing tags: nested("1", 2) is
    // <a><a>1</a></a>.
    return QByteArray("<a>").repeated(depth) + inner + QByteArray("</a>").repeated(depth);
}

/// A workbook of one worksheet made by hand; the shared strings are found
/// beside the workbook, where they usually are.
struct HandMadeBook {
    QByteArray sheet{};
    QByteArray strings{};
    // The default workbook lists one sheet named "a". The default empty strings part is left out
    // of the zip.
    QByteArray workbook = kOneSheetWorkbook;
};

void writeBook(const QString& path, const HandMadeBook& book)
{
    QFile::remove(path);
    std::vector<std::pair<QString, QByteArray>> members = {
        {u"xl/workbook.xml"_s, book.workbook}, {u"xl/worksheets/sheet1.xml"_s, book.sheet}};
    // Only a non-empty strings part becomes a member, so a book without one has no shared strings
    // at all.
    if (!book.strings.isEmpty())
        members.push_back({u"xl/sharedStrings.xml"_s, book.strings});
    test::writeZip(path, members);
}

struct RefusedCase {
    const char* name;
    HandMadeBook book;
    const char* reason; // found in the technical detail
};

/// Each book opens, and its worksheet is refused for the reason given:
/// nothing of it is read.
void expectSheetRefused(const std::vector<RefusedCase>& cases)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"refused.xlsx"_s);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBook(path, c.book);
        WorkbookReader r;
        ASSERT_TRUE(r.open(path)) << r.errorDetail().toStdString();
        // After the refusal no sheet is selected and cells read empty.
        EXPECT_FALSE(r.selectWorksheet(1));
        EXPECT_EQ(r.selectedWorksheet(), 0);
        EXPECT_EQ(r.text(1, 1), QString());
        // The reason has to appear somewhere in errorDetail; it does not have to match the whole
        // text.
        EXPECT_TRUE(r.errorDetail().contains(QLatin1StringView(c.reason)))
            << r.errorDetail().toStdString();
    }
}

TEST(DamagedWorkbookTest, DeepNestingAndOversizedTextAreRefused)
{
    // 80,000 nested elements pack into about a kilobyte; read recursively
    // they exhaust the stack.
    const QByteArray deep = nested("1", 80000);
    // The only cell points at shared string 0, which forces the strings part to be read.
    const QByteArray oneString = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    // 40,000 characters pass the cell limit. Two halves of 20,000 plus one extra x pass it only
    // together, which checks that runs are added up.
    const QByteArray longText(40000, 'x');
    const QByteArray halfText(20000, 'x');
    // 2 MiB in a single value, formula or attribute trips the byte bound ("too large"), which is
    // reported apart from the character count.
    const QByteArray twoMiB(2 * 1024 * 1024, '7');
    // Nesting is refused wherever it appears: in a value, a shared string or one of its runs, an
    // inline string, a formula, or after sheetData. Long text is refused whether it is a number, a
    // text value, an inline string, joined runs, or 40,000 escapes of seven bytes each.
    expectSheetRefused({
        {"elements nested in a value",
         {sheetOf("<row r=\"1\"><c r=\"A1\"><v>" + deep + "</v></c></row>")},
         "nested"},
        {"elements nested in a shared string",
         {sheetOf(oneString), sharedStringsOf("<si><t>" + deep + "</t></si>")},
         "nested"},
        {"elements nested in a run of a shared string",
         {sheetOf(oneString), sharedStringsOf("<si><r>" + deep + "</r></si>")},
         "nested"},
        {"elements nested in an inline string",
         {sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + deep +
                  "</t></is></c></row>")},
         "nested"},
        {"elements nested in a formula",
         {sheetOf("<row r=\"1\"><c r=\"A1\"><f>" + deep + "</f></c></row>")},
         "nested"},
        {"elements nested outside any cell", {sheetOf("<row r=\"1\"/>", deep)}, "nested"},
        {"a value of 2 MiB",
         {sheetOf("<row r=\"1\"><c r=\"A1\"><v>" + twoMiB + "</v></c></row>")},
         "too large"},
        {"a formula of 2 MiB",
         {sheetOf("<row r=\"1\"><c r=\"A1\"><f>" + twoMiB + "</f></c></row>")},
         "too large"},
        {"an attribute of 2 MiB",
         {sheetOf("<row r=\"1\"><c r=\"A1\" s=\"" + twoMiB + "\"><v>1</v></c></row>")},
         "too large"},
        {"a number of 40,000 digits",
         {sheetOf("<row r=\"1\"><c r=\"A1\"><v>" + QByteArray(40000, '1') + "</v></c></row>")},
         "characters"},
        {"a text value of 40,000 characters",
         {sheetOf("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + longText + "</v></c></row>")},
         "characters"},
        {"an inline string of 40,000 characters",
         {sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + longText +
                  "</t></is></c></row>")},
         "characters"},
        {"a shared string of two runs of 20,000 characters",
         {sheetOf(oneString), sharedStringsOf("<si><r><t>" + halfText + "</t></r><r><t>" +
                                              halfText + "x</t></r></si>")},
         "characters"},
        {"a shared string of 40,000 escaped characters",
         {sheetOf(oneString),
          sharedStringsOf("<si><t>" + QByteArray("_x0041_").repeated(40000) + "</t></si>")},
         "characters"},
    });
}

TEST(DamagedWorkbookTest, AddressesThatNameNoPlaceInTheSheetAreRefused)
{
    // cellAt places a fixed value at the given cell address in row 1. rowAt gives the row its
    // number and leaves the cell inside it without an address.
    const auto cellAt = [](const QByteArray& address) {
        return sheetOf("<row r=\"1\"><c r=\"" + address + "\"><v>5</v></c></row>");
    };
    const auto rowAt = [](const QByteArray& number) {
        return sheetOf("<row r=\"" + number + "\"><c><v>5</v></c></row>");
    };
    // The addresses repeat the inputs parseCellName and parseRowNumber reject, each refused with
    // its own reason. The last two cases put an unaddressed cell or row just after XFD or row
    // 1048576, so its implied position falls outside the sheet.
    expectSheetRefused({
        {"row 0", {cellAt("A0")}, "cell address"},
        {"one row past the sheet", {cellAt("XFD1048577")}, "cell address"},
        {"one column past the sheet", {cellAt("XFE1")}, "cell address"},
        {"an absolute address", {cellAt("$A$1")}, "cell address"},
        {"a range", {cellAt("A1:B2")}, "cell address"},
        {"full-width letters",
         {cellAt("\xef\xbc\xa1"
                 "1")},
         "cell address"},                                                 // "Ａ1"
        {"full-width digits", {cellAt("A\xef\xbc\x91")}, "cell address"}, // "A１"
        {"a row that wraps past 2^31", {cellAt("A2147483649")}, "cell address"},
        {"a row that wraps past 2^32", {cellAt("A4294967297")}, "cell address"},
        {"a blank before the address", {cellAt(" A1")}, "cell address"},
        {"an empty address", {cellAt("")}, "cell address"},
        {"a row numbered 0", {rowAt("0")}, "row address"},
        {"a row past the sheet", {rowAt("1048577")}, "row address"},
        {"a row that wraps past 2^31", {rowAt("2147483649")}, "row address"},
        {"a row that wraps past 2^32", {rowAt("4294967297")}, "row address"},
        {"a negative row", {rowAt("-1")}, "row address"},
        {"a row with a sign", {rowAt("+1")}, "row address"},
        {"a row in full-width digits", {rowAt("\xef\xbc\x91")}, "row address"},
        {"a cell without address after the last column",
         {sheetOf("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>")},
         "columns"},
        {"a row without address after the last row",
         {sheetOf("<row r=\"1048576\"/><row><c r=\"A1\"><v>2</v></c></row>")},
         "rows"},
    });
}

TEST(DamagedWorkbookTest, SheetsWithinTheBoundsStillRead)
{
    struct Case {
        const char* name;
        HandMadeBook book;
        int row;
        int column;
        QString text;
    };
    // The cell B1 points at shared string 0, so these cases read back at row 1, column 2.
    const QByteArray string = "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>";
    // The most a cell holds, written the longest way a writer would: every
    // character as an escape. Cells are cut to 255 bytes as they are read.
    const QByteArray longestEscaped = QByteArray("_x0041_").repeated(kMaxCellChars);
    // Each case sits at a bound rather than past it. Runs join with their formatting dropped and a
    // preserved blank kept, kMaxCellChars escapes decode and are then cut to 255, twenty levels of
    // nesting pass, and an unaddressed row or cell after the last-but-one lands on row 1048576 or
    // column 16384.
    const std::vector<Case> cases = {
        {"a string of rich text runs",
         {sheetOf(string), sharedStringsOf("<si><r><t>a</t></r><r><t>b</t></r></si>")},
         1,
         2,
         u"ab"_s},
        {"a string of formatted runs",
         {sheetOf(string),
          sharedStringsOf("<si><r><rPr><b/><sz val=\"11\"/></rPr><t>a</t></r><r><rPr><i/></rPr>"
                          "<t xml:space=\"preserve\">b </t></r></si>")},
         1,
         2,
         u"ab "_s},
        {"the longest shared string, escaped",
         {sheetOf(string), sharedStringsOf("<si><t>" + longestEscaped + "</t></si>")},
         1,
         2,
         QString(255, u'A')},
        {"the longest text value, escaped",
         {sheetOf("<row r=\"1\"><c r=\"B1\" t=\"str\"><v>" + longestEscaped + "</v></c></row>")},
         1,
         2,
         QString(255, u'A')},
        {"the longest inline string",
         {sheetOf("<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>" +
                  QByteArray(kMaxCellChars, 'z') + "</t></is></c></row>")},
         1,
         2,
         QString(255, u'z')},
        {"extensions nested twenty deep",
         {sheetOf("<row r=\"1\"><c r=\"B1\"><v>5</v></c></row>", nested("<b/>", 20))},
         1,
         2,
         u"5"_s},
        {"a row without address after the last but one",
         {sheetOf("<row r=\"1048575\"/><row><c><v>7</v></c></row>")},
         1048576,
         1,
         u"7"_s},
        {"a cell without address after the last but one column",
         {sheetOf("<row r=\"3\"><c r=\"XFC3\"><v>1</v></c><c><v>8</v></c></row>")},
         3,
         16384,
         u"8"_s},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"within.xlsx"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBook(path, c.book);
        WorkbookReader r;
        ASSERT_TRUE(r.open(path)) << r.errorDetail().toStdString();
        ASSERT_TRUE(r.selectWorksheet(1)) << r.errorDetail().toStdString();
        EXPECT_EQ(r.text(c.row, c.column), c.text);
    }
}

/// Makes every member of a zip file claim `size` bytes unpacked, in its
/// local header and in the directory.
void declareUnpackedSize(const QString& path, quint32 size)
{
    // This uses the same offsets as the patch in HugeDeclaredSizesAreNotTrusted, but it writes
    // size little-endian: 4096 becomes the bytes 00 10 00 00.
    QByteArray bytes = test::readFileBytes(path);
    const auto patch = [&](const QByteArray& signature, int offset) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0;
             at = bytes.indexOf(signature, at + 4))
            for (int k = 0; k < 4; ++k)
                bytes[at + offset + k] = static_cast<char>(size >> (8 * k) & 0xff);
    };
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    test::writeFileBytes(path, bytes);
}

TEST(DamagedWorkbookTest, PartsThatUnpackPastTheirBoundAreRefused)
{
    // Elements one after another, each harmless, pack a thousandfold: such
    // a part is refused without unpacking it, whatever size it declares.
    const QByteArray filler =
        ("<x y=\"" + QByteArray(4000, 'y') + "\"/>").repeated(18'000); // 72 MB
    const QByteArray string = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    const QByteArray oneString = sharedStringsOf("<si><t>a</t></si>");
    struct Case {
        const char* name;
        HandMadeBook book;
        quint32 declared; // what each member claims to unpack to; 0: its true size
        bool opens;
        const char* reason;
    };
    // The first two cases put the same filler in a worksheet and in the shared strings. The
    // workbook case needs only 5,000,000 bytes of filler because its bound is lower. A worksheet
    // claiming 4096 bytes is refused for its checksum rather than its size. The last case nests
    // the workbook 80,000 deep.
    const Case cases[] = {
        {"a worksheet", {sheetOf(string, filler), oneString}, 0, true, "member too large"},
        {"shared strings",
         {sheetOf(string), sharedStringsOf("<si><t>a</t></si>" + filler)},
         0,
         true,
         "member too large"},
        // The workbook's own part is bounded far lower; a book whose sheet
        // list cannot be read does not open.
        {"the workbook",
         {sheetOf(string),
          {},
          "<workbook>" + filler.left(5'000'000) +
              "<sheets><sheet name=\"a\" sheetId=\"1\"/></sheets></workbook>"},
         0,
         false,
         "member too large"},
        {"a worksheet that claims to be small",
         {sheetOf(string, filler), oneString},
         4096,
         true,
         "checksum"},
        {"a workbook nested deep",
         {sheetOf(string), {}, nested(kOneSheetWorkbook, 80000)},
         0,
         false,
         "nested"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bomb.xlsx"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBook(path, c.book);
        // Every case must still pack below 1 MiB, so each refusal comes from unpacking, not from
        // the file's own size.
        ASSERT_LT(QFileInfo(path).size(), 1024 * 1024);
        // A declared value of 0 keeps the sizes exactly as writeBook wrote them.
        if (c.declared > 0)
            declareUnpackedSize(path, c.declared);
        WorkbookReader r;
        ASSERT_EQ(r.open(path), c.opens) << r.errorDetail().toStdString();
        // A book that does not open has no sheet to select, so for it only the reason is checked.
        if (c.opens) {
            EXPECT_FALSE(r.selectWorksheet(1));
        }
        EXPECT_TRUE(r.errorDetail().contains(QLatin1StringView(c.reason)))
            << r.errorDetail().toStdString();
    }
}

TEST(DamagedWorkbookTest, LegacyWorkbookDeclaringHugeSheetsIsRefused)
{
    // Each sheet's size record (0x0200, 14 bytes) now declares 65536 rows of
    // 256 columns: room the library would set aside before reading a cell.
    QByteArray bytes = test::readFileBytes(test::sheetDataDir() + u"/grades-and-hours.xls"_s);
    const QByteArray record("\x00\x02\x0e\x00", 4);
    int patched = 0;
    for (qsizetype at = bytes.indexOf(record); at >= 0; at = bytes.indexOf(record, at + 4)) {
        const QByteArray huge = QByteArray::fromHex("00000000"
                                                    "00000100"
                                                    "0000"
                                                    "0001"
                                                    "0000");
        // huge replaces exactly the 14-byte body after the record's 4-byte header, so the file's
        // length and all later offsets stay unchanged.
        bytes.replace(at + 4, huge.size(), huge);
        ++patched;
    }
    // Exactly two records must be patched, one for each of the file's two sheets; a different
    // count means the search went wrong.
    ASSERT_EQ(patched, 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"huge.xls"_s);
    test::writeFileBytes(path, bytes);
    WorkbookReader r;
    EXPECT_FALSE(r.open(path));
    EXPECT_TRUE(r.errorDetail().contains(u"declares"_s)) << r.errorDetail().toStdString();
}

// libfreexl crashes on some damaged legacy workbooks (reads past its
// buffers, frees what it never allocated). It reads in a process of its
// own, so its crash is the reader's "cannot read", not the program's end.
TEST(DamagedWorkbookTest, ALegacyWorkbookThatCrashesTheLibraryIsReportedAsUnreadable)
{
    const QString crashing = test::sheetDataDir() + u"/freexl-crash.xls"_s;
    // Opening the crashing file twice shows that one crash does not spoil the next open.
    // Afterwards a sound legacy file must still read.
    for (int run = 0; run < 2; ++run) {
        WorkbookReader r;
        EXPECT_FALSE(r.open(crashing));
        EXPECT_TRUE(r.errorDetail().contains(u"stopped"_s)) << r.errorDetail().toStdString();
    }
    WorkbookReader sound;
    ASSERT_TRUE(sound.open(test::sheetDataDir() + u"/large.xls"_s)) << "and the next file reads";
    ASSERT_TRUE(sound.selectWorksheet(1));
    // A lastRow of 400 shows the rows were actually read, not just that open succeeded.
    EXPECT_EQ(sound.lastRow(), 400);
}

} // namespace
} // namespace corvex
