#pragma once

#include "TestSupport.h"

#include "app/TMainForm.h"
#include "app/UrlOpener.h"
#include "common/Prompter.h"
#include "store/GlobalParams.h"
#include "store/Session.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;

namespace corvex::test {

/// Records the addresses the program would open.
class RecordingUrlOpener : public UrlOpener
{
public:
    void open(const QString& address) override { opened.push_back(address); }
    std::vector<QString> opened;
};

/// Records every message box like RecordingPrompter and lets a test look at
/// the screen the moment a box would appear.
class ObservedPrompter : public RecordingPrompter
{
public:
    bool show(const Message& message) override
    {
        if (observer)
            observer(message);
        return RecordingPrompter::show(message);
    }
    std::function<void(const Message&)> observer;
};

/// The program as it starts: a database file of its own, a session that
/// records every message box, and the main window with all other windows.
/// The main window's timer is stopped; tests tick through the hidden
/// `Button1`.
class ProgramFixture
{
public:
    explicit ProgramFixture(TestDb::Content content = TestDb::Content::Demo,
                            const AppSettings& settings = {});
    /// Starts a program on a database prepared by `prepare` first.
    ProgramFixture(TestDb::Content content, const std::function<void(Database&)>& prepare,
                   const AppSettings& settings = {});
    ~ProgramFixture();

    void start(const AppSettings& settings);

    TestDb db;
    ObservedPrompter prompter;
    /// Answers the file dialogs: queue a path before the click that asks.
    QueuedFileChooser files;
    RecordingUrlOpener urls;
    std::unique_ptr<Session> session;
    std::unique_ptr<TMainForm> main;

    /// A control of the main window or of any window it created.
    template <typename T> T* find(const QString& name) const { return main->findChild<T*>(name); }
    QPushButton* button(const QString& name) const;
    /// One tick of the hint engine (a click on the hidden twin of the timer).
    void tick(int times = 1);
    QString statusText() const;

    /// Clicks a main-window button and waits until the window it opens has
    /// run its activation.
    FormBase* open(const QString& buttonName, const QString& formName);
    /// Closes a window as the user does and waits for it to hide.
    void close(FormBase* form);
    /// Makes the main window the active one, then `form` again.
    void switchAwayAndBack(FormBase* form);

    /// Texts of the recorded messages of one kind.
    std::vector<QString> texts(Message::Kind kind) const;
};

/// Sets one field of a row (counted from 1) of a table, by row id.
void setField(Database& db, const QString& table, int row, const QString& field,
              const QVariant& value);
QVariant fieldValue(Database& db, const QString& table, int row, const QString& field);

} // namespace corvex::test
