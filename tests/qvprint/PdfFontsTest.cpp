#include "PdfReadback.h"
#include "SampleScheme.h"
#include "TestSupport.h"

#include "model/TprintScene.h"
#include "print/PdfExport.h"
#include "print/PdfFonts.h"
#include "render/RenderContext.h"
#include "render/TextDrawing.h"
#include "store/SchemeStore.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace qvp;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(bytes.size(), file.write(bytes));
}

bool HavePdfFonts()
{
    return HavePdfTools() && !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
}

// The fonts pdffonts lists: their names and whether it calls them subsets.
struct ListedFont {
    QString name;
    bool subset = false;
};

std::vector<ListedFont> ListFonts(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {pdf});
    process.waitForFinished(30000);
    std::vector<ListedFont> fonts;
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // name, type words, encoding, then "emb sub uni" and the object number
    static const QRegularExpression row(
        QStringLiteral("^(\\S+)\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            fonts.push_back({m.captured(1), m.captured(3) == QStringLiteral("yes")});
    }
    return fonts;
}

// Every object the cross-reference table lists, at the offset it gives.
void ExpectTableMatchesObjects(const QByteArray& pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    ASSERT_GE(startxref, 0);
    const qsizetype xref = pdf.mid(startxref + 9).trimmed().split('\n').front().toLongLong();
    ASSERT_EQ(QByteArray("xref"), pdf.mid(xref, 4));
    const QList<QByteArray> lines = pdf.mid(xref, startxref - xref).split('\n');
    ASSERT_GE(lines.size(), 3);
    const int count = lines.at(1).split(' ').at(1).toInt();
    ASSERT_GT(count, 1);
    for (int i = 1; i < count; ++i) {
        const QByteArray entry = lines.at(2 + i);
        if (entry.contains(" f"))
            continue;
        const qsizetype offset = entry.left(10).toLongLong();
        const QByteArray opening = QByteArray::number(i) + " 0 obj";
        EXPECT_EQ(opening.toStdString(), pdf.mid(offset, opening.size()).toStdString());
    }
}

// A page of text in each of the faces, written by Qt's PDF writer.
QByteArray QtPdfOf(const QStringList& faces, const QString& text)
{
    InstallFontSubstitutions();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qt.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        int y = 100;
        for (const QString& face : faces) {
            QFont font(face);
            font.setPointSize(10);
            painter.setFont(font);
            painter.drawText(50, y, text);
            y += 150;
        }
    }
    return ReadAll(path);
}

// The sample delivery note with 25 lines (three pages) and its context.
struct SampleNote {
    SampleNote()
    {
        EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        EXPECT_TRUE(
            SaveScheme(file.Db(), *BuildDeliveryNote(), SampleModule(), SampleSchemeName()).Ok());
        AddSampleGrids(grids, 25);
        EXPECT_TRUE(LoadScheme(file.Db(), scene, SampleModule(), SampleSchemeName()).Ok());
        context.grids = &grids;
        context.connection = PrintConnection{file.ConnectionName(), 0};
        context.now = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    }

    SqliteFile file;
    GridRecs grids;
    TprintScene scene{SampleModule(), 210, 297};
    RenderContext context;
};

} // namespace

TEST(PdfFontsTest, ReadsRadicalGlyphsAsTheIdeographsTextUses)
{
    struct Case {
        const char* name;
        char32_t in;
        char32_t out;
    };
    const Case cases[] = {
        {"页 from the radicals supplement", 0x2EDA, 0x9875},
        {"角 from the radicals supplement", 0x2EC6, 0x89D2},
        {"长 from the radicals supplement", 0x2ED3, 0x957F},
        {"金 from the Kangxi radicals", 0x2FA6, 0x91D1},
        {"一 from the Kangxi radicals", 0x2F00, 0x4E00},
        {"黑 from the Kangxi radicals", 0x2FCA, 0x9ED1},
        // the simplified form the Chinese fonts draw, not 戶 of the
        // compatibility decomposition
        {"户 from the Kangxi radicals", 0x2F3E, 0x6237},
        {"a radical outside the fonts' table, by its decomposition", 0x2FD4, 0x9F9C},
        {"a radical beyond the basic plane", 0x2E87, 0x20628},
        {"the angle bracket as the CJK one", 0x2329, 0x3008},
        {"the figure dash as the en dash", 0x2012, 0x2013},
        {"an ideograph stays", 0x9875, 0x9875},
        {"a compatibility ideograph as its canonical one", 0xF90A, 0x91D1},
        {"a letter stays", 0x41, 0x41},
        {"a radical without an ideograph stays", 0x2E80, 0x2E80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(uint(c.out), uint(SearchableCodePoint(c.in)));
    }
}

// The characters the CJK fonts share with radicals, in the faces schemes
// name and in a CJK font named directly.
TEST(PdfFontsTest, SharedGlyphsReadBackAsTheCharactersDrawnInEveryFace)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    const QString text =
        QStringLiteral("一二人文日月长方金页角黑户小十口大子山工干心手水火目石立竹米"
                       "车门马鱼鸟见贝言走足身龙齐食风飞高鬼麦黄青韦骨");
    const QStringList faces = {QStringLiteral("宋体"), QStringLiteral("黑体"),
                               QStringLiteral("楷体"), QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("Noto Serif CJK SC")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faces.pdf"));
    WriteAll(pdf, QtPdfOf(faces, text));
    ASSERT_TRUE(PolishPdfFile(pdf).Ok());
    const QStringList lines =
        ReadPdfPageTexts(pdf).value(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(faces.size(), lines.size()) << lines.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(faces.at(i).toStdString());
        EXPECT_EQ(text, lines.at(i).trimmed());
    }
}

// A report is written page by page and only the end of its file, from the
// last page on, is kept to be polished: that must give the file polished
// whole wherever the kept end starts before the fonts, and leave an end that
// starts after them as it is.
TEST(PdfFontsTest, PolishingTheEndOfAFileGivesTheWholeFilePolished)
{
    const QByteArray pdf = QtPdfOf({QStringLiteral("宋体"), QStringLiteral("黑体")},
                                   QStringLiteral("金页角黑 NO2024-017"));
    const QByteArray whole = PolishPdfFonts(pdf);
    ASSERT_NE(pdf, whole);
    // The start of the first object that belongs to a font.
    qsizetype fonts = pdf.size();
    for (const char* mark : {"/FontDescriptor", "/Type /Font", "begincmap", "/FontFile"}) {
        const qsizetype at = pdf.indexOf(mark);
        if (at >= 0)
            fonts = std::min(fonts, pdf.lastIndexOf(" obj", at));
    }
    fonts = pdf.lastIndexOf('\n', fonts) + 1;
    ASSERT_GT(fonts, 100);
    for (const qsizetype base : {qsizetype(0), qsizetype(9), fonts / 2, fonts}) {
        SCOPED_TRACE(base);
        const QByteArray end = PolishPdfTail(pdf.mid(base), base);
        EXPECT_EQ(whole, pdf.left(base) + end);
    }
    const qsizetype xref = pdf.lastIndexOf("xref");
    EXPECT_EQ(pdf.mid(xref - 5), PolishPdfTail(pdf.mid(xref - 5), xref - 5));
}

TEST(PdfFontsTest, TheSampleDeliveryNoteReadsBackAsItsText)
{
    if (!HavePdfFonts())
        GTEST_SKIP() << "pdftotext and pdffonts (poppler-utils) are needed";
    SampleNote note;
    const QString pdf = note.file.Folder() + QStringLiteral("/note.pdf");
    ASSERT_TRUE(RenderToPdf(note.scene, note.context, pdf).Ok());
    const QStringList pages = ReadPdfPageTexts(pdf);
    ASSERT_EQ(3, pages.size());
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("第1页 共3页"))) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("第3页 共3页")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("金额")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("本页小计")));
    // the 25 lines come to 5862.00
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("伍仟捌佰陆拾贰元零角零分")))
        << pages.at(2).toStdString();
    ExpectTableMatchesObjects(ReadAll(pdf));
}

// Every embedded font a subset with a tag of six capitals, one tag a subset,
// and the same tags for the same report written again.
TEST(PdfFontsTest, EveryEmbeddedFontIsATaggedSubset)
{
    if (!HavePdfFonts())
        GTEST_SKIP() << "pdffonts (poppler-utils) is needed";
    SampleNote note;
    const QString first = note.file.Folder() + QStringLiteral("/first.pdf");
    const QString second = note.file.Folder() + QStringLiteral("/second.pdf");
    ASSERT_TRUE(RenderToPdf(note.scene, note.context, first).Ok());
    ASSERT_TRUE(RenderToPdf(note.scene, note.context, second).Ok());
    const std::vector<ListedFont> fonts = ListFonts(first);
    ASSERT_FALSE(fonts.empty());
    static const QRegularExpression tagged(QStringLiteral("^([A-Z]{6})\\+\\S+$"));
    std::set<QString> tags;
    for (const ListedFont& font : fonts) {
        SCOPED_TRACE(font.name.toStdString());
        EXPECT_TRUE(font.subset);
        const QRegularExpressionMatch m = tagged.match(font.name);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_TRUE(tags.insert(m.captured(1)).second) << "a tag used twice";
    }
    std::vector<QString> again;
    for (const ListedFont& font : ListFonts(second))
        again.push_back(font.name);
    std::vector<QString> names;
    for (const ListedFont& font : fonts)
        names.push_back(font.name);
    EXPECT_EQ(names, again);
}

// Fonts whose descriptors carry no tag get tags made from their subsets:
// the same each time, and one of their own each.
TEST(PdfFontsTest, FontsWithoutATagGetOnesOfTheirOwn)
{
    if (!HavePdfFonts())
        GTEST_SKIP() << "pdffonts (poppler-utils) is needed";
    QString latin = QString::fromLatin1(
        QtPdfOf({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UKai CN")},
                QStringLiteral("金额")));
    // The descriptors' names as a writer without tags gives them; the spaces
    // keep every offset of the file.
    static const QRegularExpression tag(QStringLiteral("/FontName /[A-Z]{6}\\+"));
    ASSERT_EQ(2, latin.count(tag));
    latin.replace(tag, QStringLiteral("/FontName        /"));
    const QByteArray untagged = latin.toLatin1();
    const QByteArray polished = PolishPdfFonts(untagged);
    EXPECT_EQ(polished, PolishPdfFonts(untagged));
    ExpectTableMatchesObjects(polished);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tagged.pdf"));
    WriteAll(pdf, polished);
    const std::vector<ListedFont> fonts = ListFonts(pdf);
    ASSERT_EQ(2u, fonts.size());
    static const QRegularExpression tagged(QStringLiteral("^([A-Z]{6})\\+\\S+$"));
    for (const ListedFont& font : fonts) {
        SCOPED_TRACE(font.name.toStdString());
        EXPECT_TRUE(font.subset);
        EXPECT_TRUE(tagged.match(font.name).hasMatch());
    }
    EXPECT_NE(fonts[0].name.left(6), fonts[1].name.left(6));
    EXPECT_EQ(QStringLiteral("金额金额"), ReadPdfPageTexts(pdf).value(0).simplified().remove(u' '));
}

// Anything but a plain file as Qt writes it is left byte for byte as given.
TEST(PdfFontsTest, LeavesAFileItDoesNotUnderstandAsItWas)
{
    const QByteArray qt = QtPdfOf({QStringLiteral("Noto Sans CJK SC")}, QStringLiteral("第1页"));
    ASSERT_NE(qt, PolishPdfFonts(qt)); // the file the cases damage needs a correction
    const qsizetype xref = qt.lastIndexOf("\nxref") + 1;
    const qsizetype startxref = qt.lastIndexOf("startxref");
    QByteArray shifted = qt;
    shifted.insert(xref + 30, '0'); // an offset of the table one digit longer
    QByteArray update = qt;
    update.replace("trailer\n<<", "trailer\n<<\n/Prev 9");
    QByteArray wrongOffset = qt;
    wrongOffset.replace(startxref + 10, 1,
                        QByteArray(1, char(qt.at(startxref + 10) == '1' ? '2' : '1')));
    QByteArray brokenMap = qt;
    brokenMap.replace("endbfrange", "endbfrangX");
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a PDF", QByteArray("金额 本页小计\n")},
        {"cut short before its table", qt.left(qt.size() / 2)},
        {"cut short inside its table", qt.left(xref + 40)},
        {"without its end", qt.left(qt.lastIndexOf("%%EOF"))},
        {"a table line of the wrong width", shifted},
        {"an incremental update", update},
        {"the table at the wrong place", wrongOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.file, PolishPdfFonts(c.file));
    }
    // A text map it cannot read keeps its text as written; the names are
    // tagged all the same.
    const QByteArray partly = PolishPdfFonts(brokenMap);
    EXPECT_TRUE(partly.contains("endbfrangX"));
    ExpectTableMatchesObjects(partly);
}
