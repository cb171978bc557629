/*
 * Tests WorkbookReader against hand-built .xlsx packages with unusual layouts, committed sample
 * workbooks in both the zip and the legacy binary format, cut-off of long text, whole-number
 * conversion, worksheet selection and refusal of files that are not workbooks. Small builders
 * assemble the XML parts as raw byte strings, standardPackage combines them into a conventional
 * package, and test::writeZip writes the member list to a file. Files saved by WorkbookWriter are
 * read back to check that writer and reader agree. Calls follow the order open, selectWorksheet,
 * then cell queries, with sheets, rows and columns counted from 1.
 */
#include "SheetTestSupport.h"

#include "spreadsheet/WorkbookReader.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using Members = std::vector<std::pair<QString, QByteArray>>;

// The builders join raw bytes and escape nothing, so names, targets and text passed to them must
// not contain markup characters or quotes.
const QByteArray kXmlHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const QByteArray kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kPkgNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// Each entry is id, type and target in that order, and each becomes one Relationship element.
QByteArray rels(const QList<std::array<QByteArray, 3>>& list) // id, type, target
{
    QByteArray out = kXmlHead + "<Relationships xmlns=\"" + kPkgNs + "\">";
    for (const auto& r : list)
        out += "<Relationship Id=\"" + r[0] + "\" Type=\"" + r[1] + "\" Target=\"" + r[2] + "\"/>";
    return out + "</Relationships>";
}

// sheetId counts from 1 in list order, independent of the relationship id, so a sheet tied to rId7
// still gets sheetId 1.
QByteArray workbook(const QList<std::pair<QByteArray, QByteArray>>& sheets, // name, rel id
                    const QByteArray& ns = kMainNs, const QByteArray& relNs = kRelNs)
{
    QByteArray out = kXmlHead + "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + relNs + "\"><sheets>";
    int id = 0;
    for (const auto& [name, rid] : sheets)
        out += "<sheet name=\"" + name + "\" sheetId=\"" + QByteArray::number(++id) + "\" r:id=\"" +
               rid + "\"/>";
    return out + "</sheets></workbook>";
}

// The dimension defaults to A1:A1 whatever the rows hold. The "stated size smaller than the sheet"
// case relies on this to show that the reader does not trust the stated size.
QByteArray worksheet(const QByteArray& rows, const QByteArray& dimension = "A1:A1",
                     const QByteArray& ns = kMainNs)
{
    return kXmlHead + "<worksheet xmlns=\"" + ns + "\"><dimension ref=\"" + dimension +
           "\"/><sheetData>" + rows + "</sheetData></worksheet>";
}

QByteArray sharedStrings(const QByteArray& items)
{
    return kXmlHead + "<sst xmlns=\"" + kMainNs + "\">" + items + "</sst>";
}

// Inline string cells keep their text in the sheet itself, so packages built from them need no
// shared string part.
QByteArray inlineCell(const QByteArray& ref, const QByteArray& text)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Relationship type URIs are formed by appending the kind to the relationship namespace.
const QByteArray kOfficeDocument = kRelNs + "/officeDocument";
const QByteArray kWorksheet = kRelNs + "/worksheet";
const QByteArray kChartsheet = kRelNs + "/chartsheet";
const QByteArray kSharedStrings = kRelNs + "/sharedStrings";

/// A package as a careful writer lays it out, with the given sheet bodies.
Members standardPackage(const QList<QByteArray>& sheetBodies, const QByteArray& sst = {})
{
    Members m;
    // The root relationship points at the workbook. Sheet i is listed as SheetN with rIdN,
    // targeting worksheets/sheetN.xml, where N = i + 1.
    m.push_back({u"_rels/.rels"_s, rels({{"rId1", kOfficeDocument, "xl/workbook.xml"}})});
    QList<std::pair<QByteArray, QByteArray>> listed;
    QList<std::array<QByteArray, 3>> bookRels;
    for (int i = 0; i < sheetBodies.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        listed.push_back({"Sheet" + n, "rId" + n});
        bookRels.push_back({"rId" + n, kWorksheet, "worksheets/sheet" + n + ".xml"});
        m.push_back({u"xl/worksheets/sheet%1.xml"_s.arg(i + 1), sheetBodies[i]});
    }
    if (!sst.isEmpty()) {
        // Shared strings use rId99, so they clash with no sheet's rIdN while there are fewer than
        // 99 sheets.
        bookRels.push_back({"rId99", kSharedStrings, "sharedStrings.xml"});
        m.push_back({u"xl/sharedStrings.xml"_s, sst});
    }
    m.push_back({u"xl/workbook.xml"_s, workbook(listed)});
    m.push_back({u"xl/_rels/workbook.xml.rels"_s, rels(bookRels)});
    return m;
}

// sheet, row and column count from 1; a null text means the cell must read as an empty string.
struct Expect {
    int sheet;
    int row;
    int column;
    QString text;
};

// worksheets is the expected count, and names is checked by position from sheet 1.
struct PackageCase {
    const char* name;
    Members members;
    int worksheets;
    QStringList names;
    std::vector<Expect> cells;
};

// Each case is zipped with deflate into its own file and must open. In "no relationships at all"
// and "no sheet list", the reader must find worksheets by their usual member paths, naming them
// SheetN when the workbook lists none. In "absolute targets and odd member names", a target with a
// leading slash and %20 must match a member stored with backslashes, different letter case and a
// space. Chart sheets are left out of both the count and the numbering.
TEST(WorkbookReaderTest, ReadsLooseAndUnusualPackagesLeniently)
{
    // These namespaces replace both the main and the relationship namespace in the "strict
    // flavour" case, whose relationship types are also built from strictRel.
    const QByteArray strictNs = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const QByteArray strictRel = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    // In "rows and cells without addresses", an unaddressed row follows the previous one and an
    // unaddressed cell takes the next column, so the cell after C3 reads at row 3, column 4.
    // Shared strings join rich runs, drop phonetic runs, turn _x000D_ into a carriage return and
    // _x005F_ into a plain underscore. "Kinds of cells" expects TRUE and FALSE, numbers without
    // trailing zeros or exponent (3.0 gives 3, 1E2 gives 100), a trimmed 7, and empty text for a
    // style-only cell and for a shared string index that has no entry.
    const std::vector<PackageCase> cases = {
        {"careful package",
         standardPackage({worksheet(inlineCell("B2", "语文"), "B2")}),
         1,
         {u"Sheet1"_s},
         {{1, 2, 2, u"语文"_s}, {1, 1, 1, QString()}}},
        {"no relationships at all",
         {{u"xl/workbook.xml"_s, workbook({{"课表", "rId1"}, {"第二", "rId2"}})},
          {u"xl/worksheets/sheet1.xml"_s, worksheet(inlineCell("A1", "一"))},
          {u"xl/worksheets/sheet2.xml"_s, worksheet(inlineCell("A1", "二"))}},
         2,
         {u"课表"_s, u"第二"_s},
         {{1, 1, 1, u"一"_s}, {2, 1, 1, u"二"_s}}},
        {"no sheet list",
         {{u"xl/workbook.xml"_s, kXmlHead + "<workbook xmlns=\"" + kMainNs + "\"/>"},
          {u"xl/worksheets/sheet1.xml"_s, worksheet(inlineCell("A1", "一"))},
          {u"xl/worksheets/sheet2.xml"_s, worksheet(inlineCell("C4", "二"))}},
         2,
         {u"Sheet1"_s, u"Sheet2"_s},
         {{2, 4, 3, u"二"_s}}},
        {"stated size smaller than the sheet",
         standardPackage({worksheet(inlineCell("A1", "a") + "<row r=\"5\">" +
                                        inlineCell("D5", "far") + "</row>",
                                    "A1:A1")}),
         1,
         {u"Sheet1"_s},
         {{1, 5, 4, u"far"_s}}},
        {"absolute targets and odd member names",
         {{u"_rels/.rels"_s, rels({{"rId1", kOfficeDocument, "/xl/workbook.xml"}})},
          {u"xl/workbook.xml"_s, workbook({{"甲", "rId7"}})},
          {u"xl/_rels/workbook.xml.rels"_s,
           rels({{"rId7", kWorksheet, "/xl/worksheets/My%20Sheet.xml"}})},
          {u"XL\\Worksheets\\My Sheet.xml"_s, worksheet(inlineCell("A2", "找到"))}},
         1,
         {u"甲"_s},
         {{1, 2, 1, u"找到"_s}}},
        {"rows and cells without addresses",
         standardPackage(
             {worksheet("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>2</v></c>"
                        "</row><row>" +
                        inlineCell("C3", "c") + "<c t=\"inlineStr\"><is><t>d</t></is></c></row>")}),
         1,
         {u"Sheet1"_s},
         {{1, 1, 1, u"a"_s}, {1, 1, 2, u"2"_s}, {1, 3, 3, u"c"_s}, {1, 3, 4, u"d"_s}}},
        {"rich, phonetic and escaped strings",
         standardPackage(
             {worksheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                        "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>7</v>"
                        "</c></row>")},
             sharedStrings("<si><r><t>语</t></r><r><rPr><b/></rPr><t>文</t></r>"
                           "<rPh sb=\"0\" eb=\"1\"><t>yu</t></rPh></si>"
                           "<si><t xml:space=\"preserve\">a_x000D_b_x005F_x </t></si>")),
         1,
         {u"Sheet1"_s},
         {{1, 1, 1, u"语文"_s}, {1, 1, 2, u"a\rb_x "_s}, {1, 1, 3, QString()}}},
        {"strict flavour of the format",
         {{u"_rels/.rels"_s, rels({{"rId1", strictRel + "/officeDocument", "xl/workbook.xml"}})},
          {u"xl/workbook.xml"_s, workbook({{"严格", "rId1"}}, strictNs, strictRel)},
          {u"xl/_rels/workbook.xml.rels"_s,
           rels({{"rId1", strictRel + "/worksheet", "worksheets/sheet1.xml"}})},
          {u"xl/worksheets/sheet1.xml"_s,
           worksheet("<row r=\"1\"><c r=\"A1\"><v>12</v></c></row>", "A1", strictNs)}},
         1,
         {u"严格"_s},
         {{1, 1, 1, u"12"_s}}},
        {"chart sheets are not worksheets",
         {{u"xl/workbook.xml"_s, workbook({{"图表", "rId1"}, {"数据", "rId2"}})},
          {u"xl/_rels/workbook.xml.rels"_s, rels({{"rId1", kChartsheet, "chartsheets/sheet1.xml"},
                                                  {"rId2", kWorksheet, "worksheets/sheet1.xml"}})},
          {u"xl/chartsheets/sheet1.xml"_s, kXmlHead + "<chartsheet/>"},
          {u"xl/worksheets/sheet1.xml"_s, worksheet(inlineCell("A1", "数"))}},
         1,
         {u"数据"_s},
         {{1, 1, 1, u"数"_s}}},
        {"kinds of cells",
         standardPackage({worksheet(
             "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
             "<c r=\"C1\" t=\"e\"><v>#N/A</v></c><c r=\"D1\" t=\"str\"><f>A1</f><v>算</v></c>"
             "<c r=\"E1\"><v>3.0</v></c><c r=\"F1\" t=\"n\"><v>1E2</v></c>"
             "<c r=\"G1\"><v> 7 </v></c><c r=\"H1\" t=\"d\"><v>2024-09-01</v></c>"
             "<c r=\"I1\" s=\"3\"/><c r=\"J1\" t=\"s\"><v>99</v></c>"
             "<c r=\"K1\"><v>0.1</v></c><c r=\"L1\"><v>-4</v></c></row>")}),
         1,
         {u"Sheet1"_s},
         {{1, 1, 1, u"TRUE"_s},
          {1, 1, 2, u"FALSE"_s},
          {1, 1, 3, u"#N/A"_s},
          {1, 1, 4, u"算"_s},
          {1, 1, 5, u"3"_s},
          {1, 1, 6, u"100"_s},
          {1, 1, 7, u"7"_s},
          {1, 1, 8, u"2024-09-01"_s},
          {1, 1, 9, QString()},
          {1, 1, 10, QString()},
          {1, 1, 11, u"0.1"_s},
          {1, 1, 12, u"-4"_s}}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const PackageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh file in the temporary directory: p1.xlsx, p2.xlsx and so on.
        const QString path = dir.filePath(u"p%1.xlsx"_s.arg(++n));
        test::writeZip(path, c.members);
        WorkbookReader r;
        ASSERT_TRUE(r.open(path)) << r.errorDetail().toStdString();
        EXPECT_EQ(r.worksheetCount(), c.worksheets);
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(r.worksheetName(i + 1), c.names[i]);
        for (const Expect& e : c.cells) {
            SCOPED_TRACE(testing::Message()
                         << "sheet " << e.sheet << " row " << e.row << " column " << e.column);
            // A worksheet must be selected before cells can be read, because open leaves none
            // selected; reselecting only when the sheet changes keeps consecutive checks on one
            // sheet cheap.
            if (r.selectedWorksheet() != e.sheet) {
                ASSERT_TRUE(r.selectWorksheet(e.sheet)) << r.errorDetail().toStdString();
            }
            EXPECT_EQ(r.text(e.row, e.column), e.text);
        }
    }
}

TEST(WorkbookReaderTest, ReadsAWorkbookAnotherSuiteWroteFromCsv)
{
    WorkbookReader r;
    ASSERT_TRUE(r.open(test::sheetDataDir() + u"/assignments.xlsx"_s))
        << r.errorDetail().toStdString();
    ASSERT_EQ(r.worksheetCount(), 1);
    ASSERT_TRUE(r.selectWorksheet(1)) << r.errorDetail().toStdString();
    const QStringList header = {u"年级"_s, u"班级"_s, u"语文"_s, u"数学"_s, u"英语"_s, u"结束"_s};
    for (int c = 1; c <= header.size(); ++c)
        EXPECT_EQ(r.text(1, c), header[c - 1]);
    EXPECT_EQ(r.text(2, 1), u"初一"_s);
    // A blank cell between filled ones reads as an empty string.
    EXPECT_EQ(r.text(3, 1), QString());
    EXPECT_EQ(r.text(3, 2), u"2"_s);
    // The 2 is stored as a number, not text, which is why wholeNumber gives 2.
    EXPECT_EQ(r.cell(3, 2).kind, SheetCell::Kind::Number);
    EXPECT_EQ(r.wholeNumber(3, 2), 2);
    EXPECT_EQ(r.text(3, 4), u"赵六"_s);
    EXPECT_EQ(r.text(4, 5), u"Smith, J."_s);
    EXPECT_EQ(r.text(5, 5), u"2.5"_s);
    // 2.5 has a fraction, so there is no whole number.
    EXPECT_EQ(r.wholeNumber(5, 5), std::nullopt);
    EXPECT_EQ(r.text(6, 1), u"结束"_s);
    // 130 characters of two bytes each: cut to the 127 that fit into 255 bytes.
    EXPECT_EQ(r.text(7, 1), QString(127, u'课'));
    // The cut-off row 7 still counts as the last used row.
    EXPECT_EQ(r.lastRow(), 7);
}

TEST(WorkbookReaderTest, ReadsBothSheetsOfALegacyBinaryWorkbook)
{
    WorkbookReader r;
    ASSERT_TRUE(r.open(test::sheetDataDir() + u"/grades-and-hours.xls"_s))
        << r.errorDetail().toStdString();
    ASSERT_EQ(r.worksheetCount(), 2);
    EXPECT_EQ(r.worksheetName(1), u"年级"_s);
    EXPECT_EQ(r.worksheetName(2), u"每周课时"_s);

    ASSERT_TRUE(r.selectWorksheet(1)) << r.errorDetail().toStdString();
    // The {} entries are blank cells under a grade; they compare equal to the empty QString the
    // reader returns.
    const QStringList column = {u"年级"_s, u"初一"_s, {}, {}, u"初二"_s, {}, u"结束"_s};
    for (int row = 1; row <= column.size(); ++row)
        EXPECT_EQ(r.text(row, 1), column[row - 1]) << "row " << row;

    ASSERT_TRUE(r.selectWorksheet(2)) << r.errorDetail().toStdString();
    EXPECT_EQ(r.selectedWorksheet(), 2);
    EXPECT_EQ(r.text(1, 3), u"语文"_s);
    EXPECT_EQ(r.text(2, 3), u"1005"_s);
    EXPECT_EQ(r.wholeNumber(3, 4), 1021);
    // cell compares kind, text and numeric value together, so the number 3 must read as text "3"
    // with value 3.
    EXPECT_EQ(r.cell(2, 2), (SheetCell{SheetCell::Kind::Number, u"3"_s, 3}));
    EXPECT_EQ(r.text(4, 1), u"结束"_s);
}

TEST(WorkbookReaderTest, ReadsALargerLegacyWorkbook)
{
    WorkbookReader r;
    ASSERT_TRUE(r.open(test::sheetDataDir() + u"/large.xls"_s)) << r.errorDetail().toStdString();
    ASSERT_TRUE(r.selectWorksheet(1)) << r.errorDetail().toStdString();
    // lastRow and lastColumn give the largest used row and column of the selected sheet.
    EXPECT_EQ(r.lastRow(), 400);
    EXPECT_EQ(r.lastColumn(), 5);
    // Rows 1, 137 and 400 sample the start, middle and end of the sheet. Every column follows a
    // formula in the row number; for example, row 137 holds 274 in column 3, the suffix 37 (137 %
    // 50) in column 4, and 34.25 in column 5.
    for (int row : {1, 137, 400}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(r.text(row, 1), u"第%1行"_s.arg(row));
        EXPECT_EQ(r.wholeNumber(row, 2), row);
        EXPECT_EQ(r.text(row, 3), QString::number(row * 2));
        EXPECT_EQ(r.text(row, 4), u"语文 张%1"_s.arg(row % 50));
        EXPECT_EQ(r.text(row, 5), QString::number(row / 4.0));
    }
}

// Text comes back cut to 255 bytes counted in GB2312, where ASCII takes one byte and these
// characters take two, and no character is ever split. So "a" plus 200 characters keeps 1 + 127 ×
// 2 = 255 bytes, and 200 characters alone keep 127 (254 bytes), since a 128th would need 256.
TEST(WorkbookReaderTest, CellsAreCutTo255Gb2312Bytes)
{
    struct Case {
        const char* name;
        QString written;
        QString read;
    };
    const Case cases[] = {
        {"ascii", QString(300, u'a'), QString(255, u'a')},
        {"chinese", QString(200, u'课'), QString(127, u'课')},
        {"a character never split", u"a"_s + QString(200, u'课'), u"a"_s + QString(127, u'课')},
        {"exactly 255 bytes", u"a"_s + QString(127, u'课'), u"a"_s + QString(127, u'课')},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.xlsx"_s);
    WorkbookWriter w;
    int row = 0;
    // Case k goes to row k of column 1, so the second loop reads the same rows back in the same
    // order.
    for (const Case& c : cases)
        w.setText(++row, 1, c.written);
    ASSERT_TRUE(w.save(path));
    WorkbookReader r;
    ASSERT_TRUE(r.open(path));
    ASSERT_TRUE(r.selectWorksheet(1));
    row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.text(++row, 1), c.read);
    }
}

TEST(WorkbookReaderTest, WholeNumbersComeFromNumberAndDigitCells)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"n.xlsx"_s);
    WorkbookWriter w;
    w.setNumber(1, 1, 1021);
    w.setNumber(2, 1, 2.5);
    // Text with surrounding spaces still gives a whole number here, while "3.0" as text does not.
    // A number cell gives one only when it has no fraction, so 2.5 gives none and -3 is kept.
    w.setText(3, 1, u" 12 "_s);
    w.setText(4, 1, u"语文"_s);
    w.setNumber(5, 1, -3);
    w.setText(6, 1, u"3.0"_s);
    ASSERT_TRUE(w.save(path));
    WorkbookReader r;
    ASSERT_TRUE(r.open(path));
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.wholeNumber(1, 1), 1021);
    EXPECT_EQ(r.wholeNumber(2, 1), std::nullopt);
    EXPECT_EQ(r.wholeNumber(3, 1), 12);
    EXPECT_EQ(r.wholeNumber(4, 1), std::nullopt);
    EXPECT_EQ(r.wholeNumber(5, 1), -3);
    EXPECT_EQ(r.wholeNumber(6, 1), std::nullopt);
    // Row 7 was never written, so an empty cell gives no number.
    EXPECT_EQ(r.wholeNumber(7, 1), std::nullopt);
}

TEST(WorkbookReaderTest, MissingWorksheetLeavesNoneSelected)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"one.xlsx"_s);
    WorkbookWriter w;
    w.setText(1, 1, u"一"_s);
    ASSERT_TRUE(w.save(path));
    WorkbookReader r;
    EXPECT_FALSE(r.selectWorksheet(1)); // nothing open yet
    ASSERT_TRUE(r.open(path));
    // Right after open no sheet is selected, so cell reads return empty until selectWorksheet
    // succeeds.
    EXPECT_EQ(r.selectedWorksheet(), 0);
    EXPECT_EQ(r.text(1, 1), QString());
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.text(1, 1), u"一"_s);
    // Sheet numbers start at 1. Zero, a number past the count and a negative number must all fail
    // with a message and clear the earlier selection, which is why the text checks then read
    // empty.
    for (int n : {0, 2, -1}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(r.selectWorksheet(n));
        EXPECT_FALSE(r.errorDetail().isEmpty());
        EXPECT_EQ(r.selectedWorksheet(), 0);
        EXPECT_EQ(r.text(1, 1), QString());
    }
    // Rows and columns below 1 or far past the data read as empty text rather than failing.
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {-5, 3}, {2000000, 1}, {1, 20000}})
        EXPECT_EQ(r.text(row, column), QString());
}

TEST(WorkbookReaderTest, FormatIsToldByContentNotByName)
{
    QTemporaryDir dir;
    // The writer's zip-based output is saved under a .xls name, and the binary sample is copied
    // under a .xlsx name; both must still open.
    const QString xlsxNamedXls = dir.filePath(u"really-xlsx.xls"_s);
    WorkbookWriter w;
    w.setText(1, 1, u"内容"_s);
    ASSERT_TRUE(w.save(xlsxNamedXls));
    const QString xlsNamedXlsx = dir.filePath(u"really-xls.xlsx"_s);
    ASSERT_TRUE(QFile::copy(test::sheetDataDir() + u"/grades-and-hours.xls"_s, xlsNamedXlsx));

    WorkbookReader r;
    ASSERT_TRUE(r.open(xlsxNamedXls));
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.text(1, 1), u"内容"_s);
    // The same reader is reused: opening a second file replaces the first, and a sheet has to be
    // selected again.
    ASSERT_TRUE(r.open(xlsNamedXlsx));
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.text(2, 1), u"初一"_s);
}

TEST(WorkbookReaderTest, FilesThatAreNoWorkbookAreRefused)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
    };
    const QString empty = dir.filePath(u"empty.xlsx"_s);
    test::writeFileBytes(empty, {});
    const QString text = dir.filePath(u"text.xlsx"_s);
    test::writeFileBytes(text, "班级,课节\n1,2\n");
    const QString otherZip = dir.filePath(u"other.xlsx"_s);
    // A valid zip that has no workbook part.
    test::writeZip(otherZip, {{u"word/document.xml"_s, "<document/>"}});
    const QString noSheets = dir.filePath(u"nosheets.xlsx"_s);
    // The workbook names a sheet, but the package has no relationships and no worksheet member.
    test::writeZip(noSheets, {{u"xl/workbook.xml"_s, workbook({{"a", "rId1"}})}});
    const QString badXml = dir.filePath(u"badxml.xlsx"_s);
    // The workbook part stops inside an attribute, so its XML cannot be parsed.
    test::writeZip(badXml, {{u"xl/workbook.xml"_s, "<workbook><sheets><sheet name="}});
    const QString fakeXls = dir.filePath(u"fake.xls"_s);
    // These header bytes are followed only by 600 zero bytes, so a file that starts right but
    // holds no workbook must still be refused.
    test::writeFileBytes(fakeXls, QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\0'));
    const Case cases[] = {
        {"missing file", dir.filePath(u"missing.xlsx"_s)},
        {"folder", dir.path()},
        {"empty file", empty},
        {"text file", text},
        {"zip of another kind", otherZip},
        {"workbook without worksheets", noSheets},
        {"malformed workbook part", badXml},
        {"binary header without a workbook", fakeXls},
    };
    // Each refusal must leave the reader closed, with an error message, no worksheets and empty
    // cell text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbookReader r;
        EXPECT_FALSE(r.open(c.path));
        EXPECT_FALSE(r.isOpen());
        EXPECT_FALSE(r.errorDetail().isEmpty());
        EXPECT_EQ(r.worksheetCount(), 0);
        EXPECT_EQ(r.text(1, 1), QString());
    }
}

} // namespace
} // namespace corvex
