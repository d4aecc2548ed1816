#pragma once
// What the test suites share: a shop in a temporary folder with its own
// database on a fixed day, scripted message boxes, and ways to act on the
// real windows the way a user does.

#include "core/base/Messages.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <source_location>

class QWidget;

// Message boxes answered from a script; every box shown is recorded. A
// question the script has no answer for fails the test (and is answered
// Cancel or No, so that the program goes on as a cautious user would).
class ScriptedMessages : public MessageService {
public:
    struct Shown {
        QString text;
        Box flags = Box::Plain;
        QString title;
    };

    Answer show(const QString &text, Box flags, const QString &title) override;

    // Answers for the next question boxes, in order. A box with only an OK
    // button takes no answer from the script.
    void answer(std::initializer_list<Answer> answers) { m_answers.append(answers); }
    QList<Shown> shown;
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    // Each box shown, as "text|flags|title" with the flag word by name.
    QStringList described() const;
    void clear()
    {
        shown.clear();
        m_answers.clear();
    }
    // Answers scripted but not yet asked for; a test's shop fails the test
    // on any left at its end.
    const QList<Answer> &unusedAnswers() const { return m_answers; }

private:
    QList<Answer> m_answers;
};

// A flag word by its name in the code ("WarningYesNo"); QCOMPARE prints
// flag words that way too.
QString BoxName(Box flags);
char *toString(Box flags);

// A shop of its own for one test: a temporary program folder holding a
// fresh delivered database (admin / the default password, all rights), the
// shared state reset and the database opened, the clock fixed, waits
// (Delay) returning at once, message boxes scripted and data faults
// recorded instead of ending the run (a test that expects one takes it out
// of dataFaults; any other fails the test). At its end, scripted answers
// never asked for and modal windows waited for that never came fail the
// test too. Set-up that fails (the shop's file, a statement, a template)
// fails the test at the caller's line, naming what failed.
class TestShop {
public:
    explicit TestShop(const QDateTime &now = QDateTime(QDate(2026, 5, 15), QTime(10, 0)),
                      std::source_location where = std::source_location::current());
    ~TestShop();
    TestShop(const TestShop &) = delete;
    TestShop &operator=(const TestShop &) = delete;

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;
    ScriptedMessages messages;
    QStringList dataFaults;

    // Direct access to the database for setting up and checking. A
    // statement that fails fails the test with SQLite's error.
    bool exec(const QString &sql, const QVariantList &params = {},
              std::source_location where = std::source_location::current());
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    int count(const QString &table);
    // Adds a product row and returns its 编号.
    int addProduct(const QString &name, const QString &spec, const QString &unit, double stock,
                   const QString &cost = QStringLiteral("1"), const QString &price = QStringLiteral("2"),
                   std::source_location where = std::source_location::current());
    void addUser(const QString &name, const QString &password, bool allRights,
                 std::source_location where = std::source_location::current());
    void setClock(const QDateTime &now);
    // Puts the report templates a shop starts with into the program folder.
    void installTemplates(std::source_location where = std::source_location::current()) const;

private:
    QTemporaryDir m_dir;
};

// Flips bytes in the middle of the root page of `table` (or of an index
// by its name) in the shop's file, as damage on disk would; closes the
// program's connection first.
bool DamageTablePage(const QString &path, const QString &table);
// The same on the file's last page: the last one written of the b-tree
// made last, which lookups near its root need not read.
bool DamageLastPage(const QString &path);

// A password hash in the program's format at libsodium's lowest cost, for
// test shops: checking a hash costs what the hash itself names, so logins
// in tests are quick while the program keeps its own costs.
QString QuickPasswordHash(const QString &password);

// Runs `action` on the next modal dialog or message window once it is up,
// from the event loop; the test goes on with the call that opens it. No
// such window within about 20 s, or none by the end of the test's shop,
// fails the test; so does a window left open by an action that failed,
// which is then closed so that the failure cannot leave it waiting.
void WhenModal(std::function<void(QWidget *modal)> action,
               std::source_location where = std::source_location::current());

// As WhenModal, for checks on a window: the window is closed afterwards,
// even when the checks pass.
void CheckModal(std::function<void(QWidget *modal)> checks,
                std::source_location where = std::source_location::current());

// Types text into the focused-widget chain of `target` one character at a
// time, as key events carrying their text (works for Chinese too).
void TypeText(QWidget *target, const QString &text);

// Every text of the window lies inside its control as the font and the
// skin draw it; fails the test naming the first control that cuts its text.
void CheckTextsFit(QWidget *window);

// The text of each page of a PDF file (read with pdftotext), white space
// removed, so that a test compares words and numbers, not the layout. A
// file pdftotext cannot read fails the test.
QStringList PdfPages(const QString &path);
// The same in the order the text was drawn: a text wrapped in its cell
// reads as one piece.
QStringList PdfPagesAsDrawn(const QString &path);

// Finds a child by objectName. A missing one fails the test, naming it,
// and stands in as a detached, hidden control of the type asked for: the
// result is never null, so the test goes on to its end without crashing.
template <typename T>
T *Find(QWidget *parent, const QString &name, std::source_location where = std::source_location::current());

// The hidden parent of the controls that stand in for missing ones.
QWidget *StandInHolder();

#include "TestSupport.inl"
