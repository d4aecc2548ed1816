// The template designer: a system template opened from the program folder,
// an item moved and its text changed with undo and redo, the template
// saved and read back by the report engine, a failed save that leaves the
// file alone, and the menu item that opens the designer beside the
// sales-out window.

#include "StartedShop.h"
#include "TestSupport.h"

#include "app/Platform.h"
#include "reports/designer/DesignItem.h"
#include "reports/designer/DesignerScene.h"
#include "reports/designer/ReportDesigner.h"
#include "reports/designer/TemplateDesignerWindow.h"
#include "reports/engine/ReportPainter.h"
#include "reports/engine/ReportServices.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <csignal>
#include <sys/resource.h>

using namespace reports;

namespace {

// The date label of the stock-shortage template's report header.
const ItemRef DateLabel{BandKind::ReportHeader, 2};

// Files of this process may grow no larger than `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The designer window on one template, as the menu opens it.
struct OpenDesigner {
    explicit OpenDesigner(const QString &name)
    {
        shop.installTemplates();
        window = new TemplateDesignerWindow;
        window->show();
        designer = window->designer();
        if (designer->templateName() != name)
            designer->openTemplate(name);
    }
    ~OpenDesigner() { delete window; }

    QGraphicsView *view() const { return Find<QGraphicsView>(designer, "设计区"); }
    void setText(const QString &text) const
    {
        auto *box = Find<QLineEdit>(designer, "编辑_文字");
        box->setFocus();
        box->setText(text);
        emit box->editingFinished();
    }

    TestShop shop;
    QPointer<TemplateDesignerWindow> window;
    ReportDesigner *designer = nullptr;
};

// The stock-shortage report painted into a PDF, its first page's text.
QString printedPage(const QString &folder)
{
    Report report;
    LoadReportTemplate(report, ProgramFile(QStringLiteral("bj.grf")));
    report.generate();
    const QString path = folder + QStringLiteral("/printed.pdf");
    if (!ExportReportPdf(report, path))
        return {};
    return PdfPages(path).value(0);
}

} // namespace

class DesignerTest : public QObject {
    Q_OBJECT
private slots:
    void templatesRoundTripThroughTheirFile();
    void opensTheFirstSystemTemplateInAWindowSizedToTheScreen();
    void arrowKeysMoveAndSizeTheSelectedItemInsideItsBand();
    void aDragEndsAsOneUndoableMove();
    void textEditsUndoRedoSaveAndPrint();
    void addedAndDeletedItemsAndColumnsUndo();
    void aFailedSaveLeavesTheFileAndTheChanges();
    void onlySystemTemplatesInTheProgramFolder();
    void closingWithChangesAsksToSave_data();
    void closingWithChangesAsksToSave();
    void menuOpensOneModelessWindowBesideTheSalesOutWindow();
};

void DesignerTest::templatesRoundTripThroughTheirFile()
{
    TestShop shop;
    shop.installTemplates();
    for (const QString name : {"kc.grf", "jh.grf", "bj.grf", "jr.grf"}) {
        QString error;
        const std::optional<ReportTemplate> read = ReadReportTemplate(ProgramFile(name), &error);
        QVERIFY2(read, qPrintable(name + error));
        const QByteArray written = ReportTemplateJson(*read);
        const std::optional<ReportTemplate> again = ParseReportTemplate(written, &error);
        QVERIFY2(again, qPrintable(error));
        // Writing what was read back gives the same text: nothing is lost.
        QCOMPARE(ReportTemplateJson(*again), written);
        QCOMPARE(again->grid.columns.size(), read->grid.columns.size());
        QCOMPARE(again->grid.headerFill, read->grid.headerFill);
        QCOMPARE(again->reportHeader.items.size(), read->reportHeader.items.size());
    }
}

void DesignerTest::opensTheFirstSystemTemplateInAWindowSizedToTheScreen()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    TemplateDesignerWindow *window = open.window;
    QCOMPARE(window->windowTitle(), QStringLiteral("修改系统报表"));
    QVERIFY(!window->parentWidget());
    QVERIFY(!window->isModal());
    const QRect screen = window->screen()->geometry();
    QCOMPARE(window->width(), screen.width());
    QCOMPARE(window->height(), screen.height() - 25);
    QVERIFY(window->minimumWidth() >= 599 && window->minimumHeight() >= 392);
    QCOMPARE(open.designer->objectName(), QStringLiteral("报表设计器1"));
    QCOMPARE(open.designer->templateName(), QStringLiteral("kc.grf"));
    auto *choice = Find<QComboBox>(open.designer, "选择_模板");
    int present = 0;
    for (const QString &name : SystemTemplateNames())
        present += QFile::exists(ProgramFile(name));
    QVERIFY(present >= 4);
    QCOMPARE(choice->count(), present);
    // Every item of the template stands on the sheet.
    const ReportTemplate &layout = open.designer->layout();
    for (const BandKind band : AllBands) {
        for (int i = 0; i < TemplateBand(layout, band).items.size(); ++i)
            QVERIFY(open.designer->scene()->itemFor({band, i}));
    }
    QVERIFY(!open.designer->isModified());
}

void DesignerTest::arrowKeysMoveAndSizeTheSelectedItemInsideItsBand()
{
    OpenDesigner open(QStringLiteral("bj.grf"));
    DesignerScene *scene = open.designer->scene();
    const QRectF start = FindItem(open.designer->layout(), DateLabel)->box; // 0,15 90x6 in a band of 22
    scene->selectItem(DateLabel);
    open.view()->setFocus();

    QTest::keyClick(open.view(), Qt::Key_Right);
    QTest::keyClick(open.view(), Qt::Key_Right);
    QTest::keyClick(open.view(), Qt::Key_Down);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box, start.translated(1, 0.5));
    QCOMPARE(scene->itemFor(DateLabel)->bandBox(), start.translated(1, 0.5));
    // Held arrow keys make one step of the undo stack.
    QCOMPARE(open.designer->undoStack()->count(), 1);
    QCOMPARE(Find<QDoubleSpinBox>(open.designer, "编辑_左")->value(), 1.0);

    QTest::keyClick(open.view(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box.size(), start.size() + QSizeF(0.5, 0));

    // The band's foot stops it: 22 - 6 = 16 at most from the top.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(open.view(), Qt::Key_Down);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box.y(), 16.0);

    open.designer->undoStack()->undo();
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box, start);
    QCOMPARE(scene->itemFor(DateLabel)->bandBox(), start);
    QVERIFY(!open.designer->isModified());
}

void DesignerTest::aDragEndsAsOneUndoableMove()
{
    OpenDesigner open(QStringLiteral("bj.grf"));
    DesignerScene *scene = open.designer->scene();
    QGraphicsView *view = open.view();
    QTest::qWait(0);
    DesignItem *item = scene->itemFor(DateLabel);
    const QRectF start = item->bandBox();
    const QPoint from = view->mapFromScene(item->mapToScene(QPointF(10, 3)));
    const QPoint to = view->mapFromScene(item->mapToScene(QPointF(30, 3)));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);

    QCOMPARE(scene->selectedItem(), std::optional<ItemRef>(DateLabel));
    const QRectF moved = FindItem(open.designer->layout(), DateLabel)->box;
    QVERIFY2(qAbs(moved.x() - (start.x() + 20)) < 0.5, qPrintable(QString::number(moved.x())));
    QCOMPARE(moved.y(), start.y());
    QCOMPARE(open.designer->undoStack()->count(), 1);
    open.designer->undoStack()->undo();
    QCOMPARE(scene->itemFor(DateLabel)->bandBox(), start);
}

void DesignerTest::textEditsUndoRedoSaveAndPrint()
{
    OpenDesigner open(QStringLiteral("bj.grf"));
    const QString path = ProgramFile(QStringLiteral("bj.grf"));
    const QByteArray original = fileBytes(path);
    QVERIFY(printedPage(open.shop.folder()).contains(QStringLiteral("打印日期")));

    open.designer->scene()->selectItem(DateLabel);
    open.setText(QStringLiteral("制表日期：{date}"));
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("制表日期：{date}"));
    QVERIFY(open.designer->isModified());
    QCOMPARE(fileBytes(path), original); // nothing written before 保存

    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_撤销"), Qt::LeftButton);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("打印日期：{date}"));
    QCOMPARE(Find<QLineEdit>(open.designer, "编辑_文字")->text(), QStringLiteral("打印日期：{date}"));
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_重做"), Qt::LeftButton);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("制表日期：{date}"));

    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_保存"), Qt::LeftButton);
    QVERIFY(open.shop.messages.shown.isEmpty());
    QVERIFY(!open.designer->isModified());
    const std::optional<ReportTemplate> saved = ParseReportTemplate(fileBytes(path));
    QVERIFY(saved);
    QCOMPARE(ReportTemplateJson(*saved), ReportTemplateJson(open.designer->layout()));
    const QString page = printedPage(open.shop.folder());
    QVERIFY2(page.contains(QStringLiteral("制表日期：2026年5月15日")), qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("打印日期")));

    // Opened again, the designer shows the saved text.
    QVERIFY(open.designer->openTemplate(QStringLiteral("kc.grf")));
    QVERIFY(open.designer->openTemplate(QStringLiteral("bj.grf")));
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("制表日期：{date}"));
    QCOMPARE(open.designer->undoStack()->count(), 0);
}

void DesignerTest::addedAndDeletedItemsAndColumnsUndo()
{
    OpenDesigner open(QStringLiteral("bj.grf"));
    const ReportTemplate before = open.designer->layout();
    DesignerScene *scene = open.designer->scene();

    scene->selectItem(DateLabel);
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_添加方框"), Qt::LeftButton);
    const ItemRef frame{BandKind::ReportHeader, int(before.reportHeader.items.size())};
    QCOMPARE(FindItem(open.designer->layout(), frame)->kind, ItemKind::Rect);
    QCOMPARE(scene->selectedItem(), std::optional<ItemRef>(frame));
    QVERIFY(scene->itemFor(frame));

    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_删除"), Qt::LeftButton);
    QVERIFY(!FindItem(open.designer->layout(), frame));
    QVERIFY(!scene->itemFor(frame));

    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_添加列"), Qt::LeftButton);
    const int column = int(before.grid.columns.size());
    QCOMPARE(scene->selectedColumn(), column);
    auto *field = Find<QLineEdit>(open.designer, "编辑_列字段");
    field->setText(QStringLiteral("售价*库存量"));
    emit field->editingFinished();
    QCOMPARE(open.designer->layout().grid.columns.value(column).field, QStringLiteral("售价*库存量"));
    Find<QDoubleSpinBox>(open.designer, "编辑_列宽")->setValue(25);
    QCOMPARE(open.designer->layout().grid.columns.value(column).width, 25.0);

    while (open.designer->undoStack()->canUndo())
        open.designer->undoStack()->undo();
    QCOMPARE(ReportTemplateJson(open.designer->layout()), ReportTemplateJson(before));
    QCOMPARE(scene->itemFor({BandKind::ReportHeader, 3}) != nullptr, true);
    QVERIFY(!scene->itemFor(frame));
    while (open.designer->undoStack()->canRedo())
        open.designer->undoStack()->redo();
    QCOMPARE(open.designer->layout().grid.columns.size(), column + 1);
    QCOMPARE(open.designer->layout().reportHeader.items.size(), before.reportHeader.items.size());
}

void DesignerTest::aFailedSaveLeavesTheFileAndTheChanges()
{
    OpenDesigner open(QStringLiteral("bj.grf"));
    const QString path = ProgramFile(QStringLiteral("bj.grf"));
    const QByteArray original = fileBytes(path);
    open.designer->scene()->selectItem(DateLabel);
    open.setText(QStringLiteral("改过的文字"));

    // A disk that takes no more than a few bytes: the new file beside the
    // old one cannot be written whole (root may write anywhere, so a
    // folder's permissions would not stop these tests).
    bool saved = true;
    {
        FileSizeLimit full(64);
        saved = open.designer->saveTemplate();
    }

    QVERIFY(!saved);
    QCOMPARE(open.shop.messages.shown.size(), 1);
    QCOMPARE(open.shop.messages.shown[0].flags, 16);
    QVERIFY(open.shop.messages.lastText().startsWith(QStringLiteral("报表模板“bj.grf”没有保存")));
    QCOMPARE(fileBytes(path), original);
    QVERIFY(open.designer->isModified());
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("改过的文字"));
    QCOMPARE(QDir(open.shop.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("bj.grf")),
             QStringList{QStringLiteral("bj.grf")});
}

void DesignerTest::onlySystemTemplatesInTheProgramFolder()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    for (const QString name : {"../kc.grf", "/tmp/kc.grf", "other.grf", "missing.grf"}) {
        open.shop.messages.clear();
        QVERIFY(!open.designer->openTemplate(name));
        QCOMPARE(open.shop.messages.shown.size(), 1);
        QCOMPARE(open.designer->templateName(), QStringLiteral("kc.grf"));
    }
    QVERIFY(!SystemTemplatePath(QStringLiteral("../kc.grf")));
    QCOMPARE(*SystemTemplatePath(QStringLiteral("xs.grf")), ProgramFile(QStringLiteral("xs.grf")));

    // A damaged template is reported and what is open stays.
    QFile damaged(ProgramFile(QStringLiteral("jh.grf")));
    damaged.open(QIODevice::WriteOnly);
    damaged.write("{\"page\": ");
    damaged.close();
    open.shop.messages.clear();
    QVERIFY(!open.designer->openTemplate(QStringLiteral("jh.grf")));
    QCOMPARE(open.shop.messages.shown.size(), 1);
    QCOMPARE(open.designer->templateName(), QStringLiteral("kc.grf"));
}

void DesignerTest::closingWithChangesAsksToSave_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("save") << Answer::Yes;
    QTest::newRow("discard") << Answer::No;
}

void DesignerTest::closingWithChangesAsksToSave()
{
    QFETCH(Answer, answer);
    OpenDesigner open(QStringLiteral("bj.grf"));
    open.designer->scene()->selectItem(DateLabel);
    open.setText(QStringLiteral("新的文字"));
    open.shop.messages.answer({answer});
    QVERIFY(open.window->close());
    QCOMPARE(open.shop.messages.texts(), QStringList{QStringLiteral("报表模板“bj.grf”已修改，是否保存？")});
    const std::optional<ReportTemplate> onFile = ReadReportTemplate(ProgramFile(QStringLiteral("bj.grf")), nullptr);
    QCOMPARE(FindItem(*onFile, DateLabel)->text,
             answer == Answer::Yes ? QStringLiteral("新的文字") : QStringLiteral("打印日期：{date}"));
}

void DesignerTest::menuOpensOneModelessWindowBesideTheSalesOutWindow()
{
    StartedShop started([](TestShop &shop) { shop.installTemplates(); });
    QVERIFY(started.sales());
    QAction *menu = Find<QAction>(&started.main, "菜单_修改模板");
    QCOMPARE(menu->text(), QStringLiteral("修改模板(&B)"));

    menu->trigger(); // returns at once: no modal loop to answer
    QList<TemplateDesignerWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<TemplateDesignerWindow *>(widget); window && window->isVisible())
            windows << window;
    }
    QCOMPARE(windows.size(), 1);
    QVERIFY(!windows[0]->parentWidget());
    QVERIFY(!windows[0]->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(started.sales());
    QVERIFY(started.main.isEnabled());

    menu->trigger(); // the open one comes forward
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<TemplateDesignerWindow *>(widget) && widget->isVisible();
    QCOMPARE(shown, 1);
    QVERIFY(started.shop.messages.shown.isEmpty());
}

QTEST_MAIN(DesignerTest)
#include "tst_designer.moc"
