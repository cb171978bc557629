/*
 * Starts the whole program on a test database file and drives it from the tests. `ProgramFixture`
 * builds a `Session` that records message boxes, answers file dialogs from a queue and records
 * opened addresses, then builds and shows the main window with its timer stopped. `open` and
 * `switchAwayAndBack` click or activate windows and wait for the `activated` signal. `setField`
 * and `fieldValue` read and write single cells by row position, bypassing the program.
 */
#include "UiTestSupport.h"

#include "store/DbError.h"
#include "widgets/FormBase.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvex::test {

using namespace Qt::StringLiterals;

ProgramFixture::ProgramFixture(TestDb::Content content, const AppSettings& settings) : db(content)
{
    start(settings);
}

// `prepare` runs on a handle of its own inside the inner block, so that handle is released before
// the session opens the same file.
ProgramFixture::ProgramFixture(TestDb::Content content,
                               const std::function<void(Database&)>& prepare,
                               const AppSettings& settings)
    : db(content)
{
    {
        auto handle = db.open();
        prepare(*handle);
    }
    start(settings);
}

// The main window was built on `*session`, so it is destroyed first.
ProgramFixture::~ProgramFixture()
{
    main.reset();
    session.reset();
}

void ProgramFixture::start(const AppSettings& settings)
{
    ConnectionParams params;
    params.databaseName = db.path();
    // The folder is given with a trailing slash.
    session = std::make_unique<Session>(params, prompter, db.folder() + u'/');
    session->setFileChooser(files);
    main = std::make_unique<TMainForm>(*session, urls, settings);
    // With the timer stopped, hint ticks happen only when a test clicks `Button1` through `tick`.
    main->findChild<QTimer*>(u"Timer1"_s)->stop();
    main->show();
    main->activateWindow();
    QApplication::processEvents();
}

QPushButton* ProgramFixture::button(const QString& name) const
{
    auto* b = find<QPushButton>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
}

void ProgramFixture::tick(int times)
{
    for (int i = 0; i < times; ++i)
        button(u"Button1"_s)->click();
}

QString ProgramFixture::statusText() const
{
    return main->statusBar()->currentMessage();
}

FormBase* ProgramFixture::open(const QString& buttonName, const QString& formName)
{
    auto* form = find<FormBase>(formName);
    EXPECT_NE(form, nullptr) << formName.toStdString();
    if (!form)
        return nullptr;
    QSignalSpy activated(form, &FormBase::activated);
    button(buttonName)->click();
    // The activation may already have happened during the click; only if it has not does the test
    // wait, for up to 3000 ms.
    if (activated.isEmpty()) {
        EXPECT_TRUE(activated.wait(3000)) << formName.toStdString() << " not activated";
    }
    return form;
}

void ProgramFixture::close(FormBase* form)
{
    form->close();
    QApplication::processEvents();
}

void ProgramFixture::switchAwayAndBack(FormBase* form)
{
    main->activateWindow();
    // QTest's QTRY_ macros only log a failure inside a test case of ours.
    EXPECT_TRUE(QTest::qWaitFor([this] { return main->isActiveWindow(); }, 3000));
    QSignalSpy activated(form, &FormBase::activated);
    form->activateWindow();
    EXPECT_TRUE(activated.wait(3000));
}

std::vector<QString> ProgramFixture::texts(Message::Kind kind) const
{
    std::vector<QString> out;
    for (const Message& m : prompter.messages())
        if (m.kind == kind)
            out.push_back(m.text);
    return out;
}

// Row 1 is the first row in rowid order (offset `row - 1`). Table and field names are quoted, and
// a failed update throws `DbError`.
void setField(Database& db, const QString& table, int row, const QString& field,
              const QVariant& value)
{
    QSqlQuery q(db.handle());
    q.prepare(u"update %1 set %2=? where _rowid_=(select _rowid_ from %1 order by _rowid_ "
              "limit 1 offset ?)"_s.arg(Database::quoteName(table), Database::quoteName(field)));
    q.addBindValue(value);
    q.addBindValue(row - 1);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

// Returns an invalid QVariant when the query fails or the table has fewer than `row` rows.
QVariant fieldValue(Database& db, const QString& table, int row, const QString& field)
{
    QSqlQuery q(db.handle());
    q.prepare(u"select %2 from %1 order by _rowid_ limit 1 offset ?"_s.arg(
        Database::quoteName(table), Database::quoteName(field)));
    q.addBindValue(row - 1);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

} // namespace corvex::test
