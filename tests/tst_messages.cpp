// The message boxes on screen: for every flag word the program uses, the
// icon and buttons a real QMessageBox shows, and the answer that each way of
// leaving it gives the code that asked.

#include "TestSupport.h"

#include "core/base/Messages.h"
#include "ui/shell/MessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <algorithm>

namespace {

using Buttons = QMessageBox::StandardButtons;

struct FlagWord {
    int word;
    Box name;
    QMessageBox::Icon icon;
    Buttons buttons;
};

// Every flag word that the program's messages use, by the system's value
// and by the name the code gives it.
constexpr FlagWord FlagWords[] = {
    {0, Box::Plain, QMessageBox::NoIcon, QMessageBox::Ok},
    {16, Box::Error, QMessageBox::Critical, QMessageBox::Ok},
    {33, Box::QuestionOkCancel, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel},
    {35, Box::QuestionYesNoCancel, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {36, Box::QuestionYesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
    {48, Box::Warning, QMessageBox::Warning, QMessageBox::Ok},
    {52, Box::WarningYesNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No},
    {64, Box::Information, QMessageBox::Information, QMessageBox::Ok},
    {68, Box::InformationYesNo, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No},
};
static_assert(std::ranges::all_of(FlagWords, [](const FlagWord &w) { return int(w.name) == w.word; }),
              "a name stands for another flag word than the system's");

const struct {
    QMessageBox::StandardButton button;
    const char *name;
    Answer answer;
} ButtonAnswers[] = {
    {QMessageBox::Ok, "OK", Answer::Ok},
    {QMessageBox::Cancel, "Cancel", Answer::Cancel},
    {QMessageBox::Yes, "Yes", Answer::Yes},
    {QMessageBox::No, "No", Answer::No},
};

// What leaving the box without a button gives: the answer of its cancelling
// button, or OK where OK is all it has.
Answer CancelAnswer(Buttons buttons)
{
    if (buttons & QMessageBox::Cancel)
        return Answer::Cancel;
    if (buttons & QMessageBox::No)
        return Answer::No;
    return Answer::Ok;
}

} // namespace

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetMessageService(&m_service); }
    void cleanup() { SetMessageService(nullptr); }
    void everyFlagWordAndButton_data();
    void everyFlagWordAndButton();
    void textAndTitleShown_data();
    void textAndTitleShown();

private:
    MessageBoxService m_service;
};

void MessagesTest::everyFlagWordAndButton_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("action"); // a button's name, "Escape" or "close"
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<Answer>("answer");

    for (const FlagWord &word : FlagWords) {
        const auto row = [&](const QString &action, Answer answer) {
            QTest::addRow("%d %s %s", word.word, qPrintable(BoxName(word.name)), qPrintable(action))
                << word.word << action << int(word.icon) << int(word.buttons) << answer;
        };
        for (const auto &b : ButtonAnswers) {
            if (word.buttons & b.button)
                row(QString::fromLatin1(b.name), b.answer);
        }
        row(QStringLiteral("Escape"), CancelAnswer(word.buttons));
        row(QStringLiteral("close"), CancelAnswer(word.buttons));
    }
}

void MessagesTest::everyFlagWordAndButton()
{
    QFETCH(int, word);
    QFETCH(QString, action);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(Answer, answer);

    int shownIcon = -1;
    int shownButtons = 0;
    bool stayed = false;
    WhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        shownIcon = int(box->icon());
        shownButtons = int(box->standardButtons());
        if (action == "Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (action == "close") {
            box->close();
        } else {
            for (const auto &b : ButtonAnswers) {
                if (action == b.name)
                    QTest::mouseClick(box->button(b.button), Qt::LeftButton);
            }
        }
        // A box that stays open is a failure, not a wait.
        stayed = box->isVisible();
        if (stayed)
            box->done(QMessageBox::NoButton);
    });

    const Answer given = Msg(QStringLiteral("是否继续？"), Box(word));

    QVERIFY(!stayed);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(given, answer);
    QVERIFY(!QApplication::activeModalWidget());
}

void MessagesTest::textAndTitleShown_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("titled") << "询问！"
                            << "询问！";
    // A blank title keeps the platform from putting the program's name there.
    QTest::newRow("no title") << ""
                              << " ";
}

void MessagesTest::textAndTitleShown()
{
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QString text;
    QString windowTitle;
    CheckModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        windowTitle = box->windowTitle();
    });

    Msg(QStringLiteral("您确定要清空当前数据库的数据吗？"), Box::QuestionOkCancel, title);

    QCOMPARE(text, QStringLiteral("您确定要清空当前数据库的数据吗？"));
    QCOMPARE(windowTitle, shownTitle);
}

QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
