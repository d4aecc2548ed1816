#pragma once
// What the test suites share: a shop in a temporary folder with its own
// database on a fixed day, scripted message boxes, and ways to act on the
// real windows the way a user does.

#include "app/Messages.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>

class QWidget;

// Message boxes answered from a script; every box shown is recorded.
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
    void clear() { shown.clear(); m_answers.clear(); }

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
// of dataFaults; any other fails the test).
class TestShop {
public:
    explicit TestShop(const QDateTime &now = QDateTime(QDate(2026, 5, 15), QTime(10, 0)));
    ~TestShop();
    TestShop(const TestShop &) = delete;
    TestShop &operator=(const TestShop &) = delete;

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;
    ScriptedMessages messages;
    QStringList dataFaults;

    // Direct access to the database for setting up and checking.
    bool exec(const QString &sql, const QVariantList &params = {});
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    int count(const QString &table);
    // Adds a product row and returns its 编号.
    int addProduct(const QString &name, const QString &spec, const QString &unit, double stock,
                   const QString &cost = QStringLiteral("1"), const QString &price = QStringLiteral("2"));
    void addUser(const QString &name, const QString &password, bool allRights);
    void setClock(const QDateTime &now);
    // Puts the report templates a shop starts with into the program folder.
    void installTemplates() const;

private:
    QTemporaryDir m_dir;
};

// A password hash in the program's format at libsodium's lowest cost, for
// test shops: checking a hash costs what the hash itself names, so logins
// in tests are quick while the program keeps its own costs.
QString QuickPasswordHash(const QString &password);

// Runs `action` on the next modal dialog or message window once it is up,
// from the event loop; the test goes on with the call that opens it.
void WhenModal(std::function<void(QWidget *modal)> action);

// As WhenModal, for checks on a window: the window is closed afterwards,
// even when a check fails, so a failure cannot leave it waiting.
void CheckModal(std::function<void(QWidget *modal)> checks);

// Types text into the focused-widget chain of `target` one character at a
// time, as key events carrying their text (works for Chinese too).
void TypeText(QWidget *target, const QString &text);

// Every text of the window lies inside its control as the font and the
// skin draw it; fails the test naming the first control that cuts its text.
void CheckTextsFit(QWidget *window);

// The text of each page of a PDF file (read with pdftotext), white space
// removed, so that a test compares words and numbers, not the layout.
QStringList PdfPages(const QString &path);
// The same in the order the text was drawn: a text wrapped in its cell
// reads as one piece.
QStringList PdfPagesAsDrawn(const QString &path);

// Finds a child by objectName or fails the test.
template <typename T>
T *Find(QWidget *parent, const QString &name);

#include "TestSupport.inl"
