// Each case here misuses the test support and must fail, not pass quietly
// or crash; CTest checks that every one of them failed.

#include "TestSupport.h"

#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

class LoudFailures : public QObject {
    Q_OBJECT
private slots:
    void unscriptedQuestion()
    {
        TestShop shop;
        QCOMPARE(Msg(QStringLiteral("删除吗？"), Box::QuestionYesNo), Answer::No);
    }
    void scriptedAnswerNeverAsked()
    {
        TestShop shop;
        shop.messages.answer({Answer::Yes});
    }
    void missingControl()
    {
        TestShop shop;
        MainWindow window;
        Find<QPushButton>(&window, QStringLiteral("按钮_没有"))->click();
    }
    void missingWindow() { Find<QPushButton>(nullptr, QStringLiteral("按钮_保存"))->click(); }
    void noModalWindow()
    {
        TestShop shop;
        WhenModal([](QWidget *) {});
    }
    void failedSetUpStatement()
    {
        TestShop shop;
        shop.exec(QStringLiteral("insert into [没有此表] ([名称]) values (?)"), {QStringLiteral("螺丝")});
    }
    // The window is closed for it, so the opener returns.
    void failedCheckOnAModalWindow()
    {
        TestShop shop;
        MainWindow window;
        WhenModal([](QWidget *) { QVERIFY(false); });
        Find<QAction>(&window, QStringLiteral("菜单_关于"))->trigger();
    }
};

QTEST_MAIN(LoudFailures)
#include "LoudFailures.moc"
