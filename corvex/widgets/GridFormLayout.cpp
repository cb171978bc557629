/*
 * Builds the shared table-window layout in code. It adds a framed help panel with one wrapping
 * label per line, then the grid, then a right-aligned row holding a visible button and a hidden
 * one.
 */
#include "GridFormLayout.h"

#include "widgets/TableGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvex {

using namespace Qt::StringLiterals;

QPushButton* BuildGridForm(QWidget* form, const QStringList& helpLines, TableGrid* grid,
                           const QString& caption)
{
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* helpFrame = new QFrame(form);
    helpFrame->setObjectName(u"Panel1"_s);
    helpFrame->setFrameShape(QFrame::StyledPanel);
    auto* helpColumn = new QVBoxLayout(helpFrame);
    for (int i = 0; i < helpLines.size(); ++i) {
        auto* line = new QLabel(helpLines[i], helpFrame);
        // Labels are numbered from Label1 in the order the lines are given.
        line->setObjectName(u"Label%1"_s.arg(i + 1));
        line->setWordWrap(true);
        helpColumn->addWidget(line);
    }
    column->addWidget(helpFrame);

    grid->setObjectName(u"DBGrid1"_s);
    // Stretch factor 1 gives the grid all spare height; the help panel and the button row keep
    // their own sizes.
    column->addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* check = new QPushButton(caption, form);
    check->setObjectName(u"Button1"_s);
    check->setMinimumSize(96, 32);
    // Button2 takes its object name as its text and is hidden at once; only Button1 is returned to
    // the caller.
    auto* hidden = new QPushButton(u"Button2"_s, form);
    hidden->setObjectName(u"Button2"_s);
    hidden->hide();
    buttons->addWidget(check);
    buttons->addWidget(hidden);
    column->addLayout(buttons);
    return check;
}

} // namespace corvex
