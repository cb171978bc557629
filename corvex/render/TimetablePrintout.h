#pragma once

#include "TimetableSheets.h"

#include <QPageLayout>
#include <QString>

#include <vector>

class QFont;
class QPagedPaintDevice;

namespace corvex {

/// Timetables laid out on pages and painted with QPainter: the class or
/// teacher timetables `perPage` to a page, in a grid of equal blocks that
/// fills the page, or the master timetable, as many classes to a page as
/// fit, its heads repeated on every page. Each page has the printout's
/// heading at the top and its number at the foot.
///
/// The layout follows the page of the device it paints on, so one printout
/// serves the print preview, any printer and a PDF file; the page it
/// proposes is A4 portrait, A3 landscape for the master timetable. Every
/// text is drawn as text in a font that maps each glyph to one character,
/// so the text of a PDF can be searched and copied.
class TimetablePrintout
{
public:
    enum class Kind { Classes, Teachers, Master };

    /// `perPage` below 1 counts as 1.
    static TimetablePrintout classes(std::vector<TimetableSheet> sheets, int perPage);
    static TimetablePrintout teachers(std::vector<TimetableSheet> sheets, int perPage);
    static TimetablePrintout master(MasterSheet sheet);

    Kind kind() const { return m_kind; }
    /// The heading of every page ("班级课表", "老师课表", "总课表").
    QString title() const;
    /// Nothing to print: no class, or no teacher block.
    bool isEmpty() const;
    /// The page the printout proposes.
    QPageLayout defaultPageLayout() const;

    /// The pages on the device's page as it is set up.
    int pageCount(const QPagedPaintDevice& device) const;
    /// Paints every page on the device (a printer, a PDF writer), which no
    /// painter may have begun; returns the pages painted.
    int print(QPagedPaintDevice& device) const;

    /// The font of the printouts at a size in points.
    static QFont font(qreal points);

private:
    TimetablePrintout() = default;

    Kind m_kind = Kind::Classes;
    int m_perPage = 1;
    std::vector<TimetableSheet> m_sheets;
    MasterSheet m_master;
};

/// Writes the printout as a PDF file on its proposed page. Returns false,
/// with the reason in `error`, when the file cannot be written; the file is
/// then left as it was. Needs a QGuiApplication (fonts).
bool writePdf(const TimetablePrintout& printout, const QString& file, int* pages = nullptr,
              QString* error = nullptr);

} // namespace corvex
