/*
 * Checks how MatchPaperForm picks a printer form for a page size in millimetres, and how
 * StandardPaperForms lists its forms. Each table case gives the forms, the size asked for and the
 * expected form, tenths and orientation, and the loop checks the returned PaperChoice against
 * them. An invalid expected size marks a custom choice, whose form must then carry the size asked
 * for.
 */
#include "TestSupport.h"

#include "print/PaperForms.h"

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// Builds a form of an exact size under a given name, so that a size already in the list can appear
// again under another name.
QPageSize Form(double width, double height, const char* name)
{
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString::fromUtf8(name),
                     QPageSize::ExactMatch);
}

} // namespace

TEST(PaperFormsTest, TakesTheFirstFormOfThePagesSizeInWholeMillimetresElseACustomSize)
{
    // The last form repeats A4's 210 × 297 under another name, and the first case expects A4's own
    // name, so the earlier of two equal forms is the one taken.
    const QList<QPageSize> printer{QPageSize(QPageSize::Letter), QPageSize(QPageSize::A5),
                                   QPageSize(QPageSize::A4), Form(210, 297, "A4 无边距")};
    struct Case {
        const char* name;
        QList<QPageSize> forms;
        double width;
        double height;
        // The form taken (an invalid size for a custom one), the size asked
        // for in tenths of a millimetre and whether it is turned.
        QPageSize form;
        int widthTenths;
        int heightTenths;
        QPageLayout::Orientation orientation;
    };
    // In the last case 100.04 rounds down to 1000 tenths and 100.06 rounds up to 1001, and neither
    // matches a form, so the choice is custom.
    const Case cases[] = {
        {"A4 takes the A4 form, the first of that size", printer, 210, 297,
         QPageSize(QPageSize::A4), 2100, 2970, QPageLayout::Portrait},
        {"half a millimetre more is a custom size", printer, 210.5, 297, QPageSize(), 2105, 2970,
         QPageLayout::Portrait},
        {"a page wider than high takes the form turned", printer, 297, 210,
         QPageSize(QPageSize::A4), 2100, 2970, QPageLayout::Landscape},
        // Letter is 215.9 × 279.4 mm: only its whole millimetres match.
        {"Letter's exact size is custom", printer, 215.9, 279.4, QPageSize(), 2159, 2794,
         QPageLayout::Portrait},
        {"Letter's whole millimetres take Letter", printer, 215, 279, QPageSize(QPageSize::Letter),
         2150, 2790, QPageLayout::Portrait},
        {"a printer without forms", {}, 210, 297, QPageSize(), 2100, 2970, QPageLayout::Portrait},
        {"the size rounded to tenths", printer, 100.04, 100.06, QPageSize(), 1000, 1001,
         QPageLayout::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaperChoice paper = MatchPaperForm(c.forms, c.width, c.height);
        EXPECT_EQ(c.widthTenths, paper.widthTenths);
        EXPECT_EQ(c.heightTenths, paper.heightTenths);
        EXPECT_EQ(c.orientation, paper.orientation);
        EXPECT_EQ(!c.form.isValid(), paper.custom);
        if (c.form.isValid()) {
            EXPECT_TRUE(paper.form.isEquivalentTo(c.form));
            EXPECT_EQ(c.form.name(), paper.form.name());
        } else {
            // A custom choice's form has the size asked for, for example 2105 tenths as 210.5 mm.
            EXPECT_EQ(QSizeF(c.widthTenths / 10.0, c.heightTenths / 10.0),
                      paper.form.size(QPageSize::Millimeter));
        }
    }
}

TEST(PaperFormsTest, AFilesFormsAreTheStandardSizes)
{
    const QList<QPageSize> forms = StandardPaperForms();
    EXPECT_TRUE(MatchPaperForm(forms, 210, 297).form.isEquivalentTo(QPageSize(QPageSize::A4)));
    EXPECT_TRUE(MatchPaperForm(forms, 297, 420).form.isEquivalentTo(QPageSize(QPageSize::A3)));
    EXPECT_TRUE(MatchPaperForm(forms, 210.5, 297).custom);
    // The standard list holds only named sizes, so 210.5 × 297 finds no form and stays custom.
    for (const QPageSize& form : forms)
        EXPECT_NE(QPageSize::Custom, form.id());
}
