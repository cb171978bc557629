/*
 * Builds a grid window from GridForm.ui. It fills the help labels from the model, binds the grid
 * to the model's table, and lets derived windows add buttons and tools. Every path that hands
 * control to the model first commits the grid's open editor, so the model sees what was typed.
 * This covers an action, activation, closing and hiding.
 */
#include "GridForm.h"
#include "ui_GridForm.h"

#include "TableGrid.h"

#include "store/GridFormModel.h"

#include <QLabel>
#include <QPushButton>

namespace corvex {

using namespace Qt::StringLiterals;

GridForm::GridForm(Session& session, QWidget* parent, std::unique_ptr<GridFormModel> model,
                   const Look& look)
    : FormBase(session, parent), m_ui(std::make_unique<Ui::GridForm>()), m_model(std::move(model))
{
    m_ui->setupUi(this);
    setObjectName(look.objectName);
    setWindowTitle(look.caption);

    // The labels are there even when the lines cannot be read.
    QStringList lines;
    // Pre-filling with empty strings means that if the guarded read throws, lines keeps
    // helpLineCount entries.
    for (int i = 0; i < m_model->helpLineCount(); ++i)
        lines << QString();
    guarded([this, &lines] { lines = m_model->readHelpLines(); });
    for (int i = 0; i < lines.size(); ++i) {
        auto* line = new QLabel(lines[i], m_ui->Panel1);
        // Names continue from firstHelpLabel; for example, a first label of 3 and two lines give
        // Label3 and Label4.
        line->setObjectName(u"Label%1"_s.arg(look.firstHelpLabel + i));
        line->setWordWrap(true);
        m_ui->helpLines->addWidget(line);
    }

    bindGrid(m_ui->DBGrid1, m_model->grid());
    if (look.size.isValid())
        resize(look.size);
}

GridForm::~GridForm() = default;

TableGrid* GridForm::grid() const
{
    return m_ui->DBGrid1;
}

QPushButton* GridForm::addButton(const QString& name, const QString& caption,
                                 const std::function<void()>& action)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setMinimumSize(96, 32);
    m_ui->buttonRow->addWidget(button);
    // An empty action leaves the button unconnected, for the caller to wire through the returned
    // pointer.
    if (action)
        connect(button, &QPushButton::clicked, this, [this, action] { runAction(action); });
    return button;
}

void GridForm::addTools(QWidget* tools)
{
    // After the help lines and the grid, before the button row.
    m_ui->column->insertWidget(m_ui->column->count() - 1, tools);
}

bool GridForm::runAction(const std::function<void()>& action)
{
    m_ui->DBGrid1->commitPending();
    const bool done = guarded(action);
    // The refresh runs even when the action failed, so the controls show whatever state the model
    // was left in.
    refresh();
    return done;
}

void GridForm::formActivate()
{
    m_ui->DBGrid1->commitPending();
    m_model->activate();
    refresh();
}

void GridForm::hideEvent(QHideEvent* event)
{
    m_ui->DBGrid1->commitPending();
    FormBase::hideEvent(event);
}

void GridForm::formClose()
{
    m_ui->DBGrid1->commitPending();
    m_model->close();
}

} // namespace corvex
