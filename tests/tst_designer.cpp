// The template designer: a system template opened from the program folder,
// an item moved and its text changed with undo and redo, the template
// saved and read back by the report engine, a failed save that leaves the
// file alone, and the menu item that opens the designer beside the
// sales-out window.

#include "StartedShop.h"
#include "TestSupport.h"

#include "core/base/Platform.h"
#include "core/reports/engine/ReportPainter.h"
#include "core/reports/engine/ReportServices.h"
#include "core/reports/engine/ReportTemplateFile.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Settings.h"
#include "ui/reports/ReportWindow.h"
#include "ui/reports/designer/DesignItem.h"
#include "ui/reports/designer/DesignerPainting.h"
#include "ui/reports/designer/DesignerScene.h"
#include "ui/reports/designer/ReportDesigner.h"
#include "ui/reports/designer/TemplateDesignerWindow.h"
#include "ui/reports/viewer/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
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
    // Only the soft limit of RLIMIT_FSIZE is lowered, and the hard limit is kept, so the
    // destructor can raise it back without privilege. SIGXFSZ is ignored first. By default, a
    // write past the limit kills the process; with the signal ignored, the write instead fails
    // with EFBIG, and the save sees an ordinary error.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the previous SIGXFSZ handler, so later tests write files
    // normally.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    // Holds the limit that was in force before construction, put back by the destructor.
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
    // Templates are installed before the window is created, so the designer finds them in the
    // program folder. The window opens a template on its own, and openTemplate runs only when that
    // is not the one asked for.
    explicit OpenDesigner(const QString &name)
    {
        shop.installTemplates();
        window = new TemplateDesignerWindow;
        window->show();
        designer = window->designer();
        if (designer->templateName() != name)
            designer->openTemplate(name);
    }
    // If the window already deleted itself on close, the QPointer is null and this delete does
    // nothing.
    ~OpenDesigner() { delete window; }

    QGraphicsView *view() const { return Find<QGraphicsView>(designer, "设计区"); }
    // The box gets focus as for a user edit. QLineEdit::setText emits no editingFinished, so it is
    // emitted by hand, as when the user leaves the box.
    void setText(const QString &text) const
    {
        auto *box = Find<QLineEdit>(designer, "编辑_文字");
        box->setFocus();
        box->setText(text);
        emit box->editingFinished();
    }

    // Declared first, so the shop and its templates exist before the constructor body runs. The
    // shop also outlives the window, which the destructor deletes before members are destroyed.
    TestShop shop;
    // Turns null when the window deletes itself on close, which the close tests wait for.
    QPointer<TemplateDesignerWindow> window;
    ReportDesigner *designer = nullptr;
};

// The sheet as the view paints it, in scene millimetres from `area`.
QImage drawnSheet(DesignerScene *scene, const QRectF &area)
{
    // Renders at four pixels per millimetre: a 90 by 6 mm area gives a 360 by 24 image. The
    // scene's area is scaled onto the whole image.
    QImage image(QSize(int(area.width() * 4), int(area.height() * 4)), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(0, 0), image.size()), area);
    return image;
}

// The black pixels of the sheet in `area` (mm): what its text inks.
int inkIn(DesignerScene *scene, const QRectF &area)
{
    const QImage image = drawnSheet(scene, area);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A pixel counts as ink only when even its brightest channel is below 100, so coloured
            // pixels with one bright channel are not ink.
            ink += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 100;
        }
    }
    return ink;
}

bool isReddish(QRgb pixel)
{
    // Red must exceed both green and blue by more than 40. For example, (230, 150, 150) passes and
    // (200, 180, 180) does not.
    return qRed(pixel) > qGreen(pixel) + 40 && qRed(pixel) > qBlue(pixel) + 40;
}

void setNumber(ReportDesigner *designer, const char *name, double value)
{
    // setValue clamps to the box's range and emits valueChanged, reaching the designer as an edit
    // in the box does.
    Find<QDoubleSpinBox>(designer, name)->setValue(value);
}

void choose(ReportDesigner *designer, const char *name, const QString &text)
{
    auto *box = Find<QComboBox>(designer, name);
    // setCurrentIndex does not emit activated, so it is emitted by hand. A text not in the list
    // gives index -1.
    box->setCurrentIndex(box->findText(text));
    emit box->activated(box->currentIndex());
}

// The stock-shortage report painted into a PDF, its first page's text.
QString printedPage(const QString &folder)
{
    // Loads bj.grf from the program folder, so it prints what was last saved. A failed export
    // gives an empty string, and so does a PDF with no pages.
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
    void theSheetDrawsBoldAsPrinted_data();
    void theSheetDrawsBoldAsPrinted();
    void theTotalRowIsBoldAsPrinted();
    void closingWithChangesAsksToSave_data();
    void closingWithChangesAsksToSave();
    void menuOpensOneModelessWindowBesideTheSalesOutWindow();
    void aColumnWidthShowsOnTheSheetAtOnceAndItsOverflow();
    void pageBandAndGridEditsShowAndUndo_data();
    void pageBandAndGridEditsShowAndUndo();
    void aBandTheTemplateLeavesOutTakesAnItem();
    void nothingBeyondTheTemplateLimitsIsTaken();
    void templatesAreListedByTheirReports();
    void zoomAndHelp();
    void previewShowsTheWindowsRowsOrSamples();
    void closingAfterAnEditFreesNothingTwice();
    void changesSavedReachTheReportWindow();
};

void DesignerTest::templatesRoundTripThroughTheirFile()
{
    TestShop shop;
    shop.installTemplates();
    // Every system template is read, written as JSON, parsed and written again. Equal texts from
    // the two writes show that writing and reading lose nothing.
    for (const QString name :
         {"kc.grf", "jh.grf", "bj.grf", "jr.grf", "xs.grf", "sj.grf", "sjtd.grf", "fp.grf", "fptd.grf"}) {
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
        // The rule under the title still names the item it follows.
        QStringList underlined;
        for (const ReportItem &item : again->reportHeader.items)
            underlined << item.under;
        underlined.removeAll(QString());
        QVERIFY2(!underlined.isEmpty(), qPrintable(name));
        for (const QString &under : underlined)
            QVERIFY(std::any_of(again->reportHeader.items.cbegin(), again->reportHeader.items.cend(),
                                [&](const ReportItem &item) { return item.name == under; }));
    }
}

void DesignerTest::opensTheFirstSystemTemplateInAWindowSizedToTheScreen()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    TemplateDesignerWindow *window = open.window;
    QCOMPARE(window->windowTitle(), QStringLiteral("修改系统报表"));
    QVERIFY(!window->parentWidget());
    QVERIFY(!window->isModal());
    // The window fills the screen's width and the screen's height less 25 pixels.
    const QRect screen = window->screen()->geometry();
    QCOMPARE(window->width(), screen.width());
    QCOMPARE(window->height(), screen.height() - 25);
    QVERIFY(window->minimumWidth() >= 599 && window->minimumHeight() >= 392);
    QCOMPARE(open.designer->objectName(), QStringLiteral("报表设计器1"));
    QCOMPARE(open.designer->templateName(), QStringLiteral("kc.grf"));
    auto *choice = Find<QComboBox>(open.designer, "选择_模板");
    // Only templates present as files count. At least four must be present, and the chooser lists
    // exactly those.
    int present = 0;
    for (const QString &name : SystemTemplateNames())
        present += QFile::exists(ProgramFile(name));
    QVERIFY(present >= 4);
    QCOMPARE(choice->count(), present);
    // Every item of the template stands on the sheet.
    const ReportTemplate &layout = open.designer->layout();
    // Every item of every band has a matching item on the scene.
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

    // Each arrow press moves the item 0.5 mm, so two Rights and a Down take the box from (0, 15)
    // to (1, 15.5).
    QTest::keyClick(open.view(), Qt::Key_Right);
    QTest::keyClick(open.view(), Qt::Key_Right);
    QTest::keyClick(open.view(), Qt::Key_Down);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box, start.translated(1, 0.5));
    QCOMPARE(scene->itemFor(DateLabel)->bandBox(), start.translated(1, 0.5));
    // Held arrow keys make one step of the undo stack.
    QCOMPARE(open.designer->undoStack()->count(), 1);
    QCOMPARE(Find<QDoubleSpinBox>(open.designer, "编辑_左")->value(), 1.0);

    // Shift with an arrow resizes instead of moving: the width grows 0.5 mm, from 90 to 90.5.
    QTest::keyClick(open.view(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box.size(), start.size() + QSizeF(0.5, 0));

    // The band's foot stops it: 22 - 6 = 16 at most from the top.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(open.view(), Qt::Key_Down);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box.y(), 16.0);

    open.designer->undoStack()->undo();
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->box, start);
    QCOMPARE(scene->itemFor(DateLabel)->bandBox(), start);
    // Undoing back to the opened state clears the modified flag.
    QVERIFY(!open.designer->isModified());
}

void DesignerTest::aDragEndsAsOneUndoableMove()
{
    OpenDesigner open(QStringLiteral("bj.grf"));
    DesignerScene *scene = open.designer->scene();
    QGraphicsView *view = open.view();
    // Lets pending events run so the view has its geometry before points are mapped to it.
    QTest::qWait(0);
    DesignItem *item = scene->itemFor(DateLabel);
    const QRectF start = item->bandBox();
    // These points lie 10 mm and 30 mm into the item at mid-height, giving a 20 mm drag to the
    // right.
    const QPoint from = view->mapFromScene(item->mapToScene(QPointF(10, 3)));
    const QPoint to = view->mapFromScene(item->mapToScene(QPointF(30, 3)));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // QTest::mouseMove sends no held button, so this move is built by hand with the left button
    // held, which makes the scene treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);

    QCOMPARE(scene->selectedItem(), std::optional<ItemRef>(DateLabel));
    const QRectF moved = FindItem(open.designer->layout(), DateLabel)->box;
    // The item must end within half a millimetre of 20 mm further right, which allows for rounding
    // to whole view pixels; y must not change.
    QVERIFY2(qAbs(moved.x() - (start.x() + 20)) < 0.5, qPrintable(QString::number(moved.x())));
    QCOMPARE(moved.y(), start.y());
    // The whole drag is a single undo step.
    QCOMPARE(open.designer->undoStack()->count(), 1);
    open.designer->undoStack()->undo();
    QCOMPARE(scene->itemFor(DateLabel)->bandBox(), start);
}

void DesignerTest::textEditsUndoRedoSaveAndPrint()
{
    OpenDesigner open(QStringLiteral("bj.grf"));
    const QString path = ProgramFile(QStringLiteral("bj.grf"));
    const QByteArray original = fileBytes(path);
    // The template as installed prints its own date caption.
    QVERIFY(printedPage(open.shop.folder()).contains(QStringLiteral("打印日期")));

    open.designer->scene()->selectItem(DateLabel);
    open.setText(QStringLiteral("制表日期：{date}"));
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("制表日期：{date}"));
    QVERIFY(open.designer->isModified());
    QCOMPARE(fileBytes(path), original); // nothing written before 保存

    // Undo refills the text box as well as the model.
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_撤销"), Qt::LeftButton);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("打印日期：{date}"));
    QCOMPARE(Find<QLineEdit>(open.designer, "编辑_文字")->text(), QStringLiteral("打印日期：{date}"));
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_重做"), Qt::LeftButton);
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("制表日期：{date}"));

    // A successful save shows no message and clears the modified flag, and the file then holds the
    // same JSON as the layout.
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_保存"), Qt::LeftButton);
    QVERIFY(open.shop.messages.shown.isEmpty());
    QVERIFY(!open.designer->isModified());
    const std::optional<ReportTemplate> saved = ParseReportTemplate(fileBytes(path));
    QVERIFY(saved);
    QCOMPARE(ReportTemplateJson(*saved), ReportTemplateJson(open.designer->layout()));
    const QString page = printedPage(open.shop.folder());
    // The printed page shows the saved caption with {date} replaced by a date, and the old caption
    // is gone.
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
    // The frame is appended to the selected item's band, at the index equal to the old item count,
    // and is selected at once.
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_添加方框"), Qt::LeftButton);
    const ItemRef frame{BandKind::ReportHeader, int(before.reportHeader.items.size())};
    QCOMPARE(FindItem(open.designer->layout(), frame)->kind, ItemKind::Rect);
    QCOMPARE(scene->selectedItem(), std::optional<ItemRef>(frame));
    QVERIFY(scene->itemFor(frame));

    // Deleting removes both the layout item and its scene item.
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_删除"), Qt::LeftButton);
    QVERIFY(!FindItem(open.designer->layout(), frame));
    QVERIFY(!scene->itemFor(frame));

    // A new column goes after the last one and is selected. Its field and width are then set
    // through the column boxes.
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_添加列"), Qt::LeftButton);
    const int column = int(before.grid.columns.size());
    QCOMPARE(scene->selectedColumn(), column);
    auto *field = Find<QLineEdit>(open.designer, "编辑_列字段");
    field->setText(QStringLiteral("售价*库存量"));
    emit field->editingFinished();
    QCOMPARE(open.designer->layout().grid.columns.value(column).field, QStringLiteral("售价*库存量"));
    Find<QDoubleSpinBox>(open.designer, "编辑_列宽")->setValue(25);
    QCOMPARE(open.designer->layout().grid.columns.value(column).width, 25.0);

    // Undoing every step restores the opened layout JSON for JSON, with the original items still
    // on the sheet.
    while (open.designer->undoStack()->canUndo())
        open.designer->undoStack()->undo();
    QCOMPARE(ReportTemplateJson(open.designer->layout()), ReportTemplateJson(before));
    QCOMPARE(scene->itemFor({BandKind::ReportHeader, 3}) != nullptr, true);
    QVERIFY(!scene->itemFor(frame));
    // After redoing all steps the column stays. The frame was added and deleted, so the item count
    // is as before.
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
        // The limit lasts only for the save: the block ends before the file is read back.
        FileSizeLimit full(64);
        saved = open.designer->saveTemplate();
    }

    // The failed save returns false, reports one error naming the template, and leaves the file's
    // bytes as they were.
    QVERIFY(!saved);
    QCOMPARE(open.shop.messages.shown.size(), 1);
    QCOMPARE(open.shop.messages.shown[0].flags, Box::Error);
    QVERIFY(open.shop.messages.lastText().startsWith(QStringLiteral("报表模板“bj.grf”没有保存")));
    QCOMPARE(fileBytes(path), original);
    // The edit survives in the designer, still marked modified, so it can be saved later.
    QVERIFY(open.designer->isModified());
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("改过的文字"));
    // Only bj.grf itself matches in the folder, hidden files included, so no partly written file
    // is left beside it.
    QCOMPARE(QDir(open.shop.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("bj.grf")),
             QStringList{QStringLiteral("bj.grf")});
}

void DesignerTest::onlySystemTemplatesInTheProgramFolder()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    // Parent paths, absolute paths, unknown names and missing files are each refused with one
    // message, and kc.grf stays open.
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
    // Overwrites jh.grf with a cut-off JSON text.
    damaged.open(QIODevice::WriteOnly);
    damaged.write("{\"page\": ");
    damaged.close();
    open.shop.messages.clear();
    QVERIFY(!open.designer->openTemplate(QStringLiteral("jh.grf")));
    QCOMPARE(open.shop.messages.shown.size(), 1);
    QCOMPARE(open.designer->templateName(), QStringLiteral("kc.grf"));
}

void DesignerTest::theSheetDrawsBoldAsPrinted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("band");    // an item's band; -1: a column's title
    QTest::addColumn<int>("index");   // the item's or the column's
    QTest::addColumn<QString>("box"); // the 粗体 check box that turns it over
    QTest::addColumn<double>("size"); // an item's size set first; 0: as the template has it

    const int header = int(BandKind::ReportHeader);
    QTest::newRow("bold memo [单位]") << "kc.grf" << header << 0 << "选项_粗体" << 0.0;
    QTest::newRow("regular label ticked") << "bj.grf" << header << DateLabel.index << "选项_粗体" << 0.0;
    QTest::newRow("column title") << "kc.grf" << -1 << 1 << "选项_表头粗体" << 0.0;
    // Drawn from outlines by Qt at this size.
    QTest::newRow("memo at 60 pt") << "kc.grf" << header << 0 << "选项_粗体" << 60.0;
}

// A text inks visibly more on the sheet in bold than in regular weight, as
// it does on the printed page.
void DesignerTest::theSheetDrawsBoldAsPrinted()
{
    QFETCH(QString, name);
    QFETCH(int, band);
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(double, size);
    OpenDesigner open(name);
    DesignerScene *scene = open.designer->scene();
    const ReportTemplate &layout = open.designer->layout();
    QRectF area;
    bool bold = false;
    // A column title's area starts at its cell's corner and is as tall as the grid's title row,
    // and its weight comes from the title font. An item's area is its position and size in its
    // band.
    if (band < 0) {
        scene->selectColumn(index);
        const QRectF cell = scene->columnCell(index)->rect();
        area = QRectF(cell.x(), cell.y(), cell.width(), layout.grid.headerHeight);
        bold = layout.grid.headerFont.bold;
    } else {
        const ItemRef ref{BandKind(band), index};
        scene->selectItem(ref);
        // The larger font size is set first, so the measurement happens at that size.
        if (size > 0)
            setNumber(open.designer, "编辑_字号", size);
        const DesignItem *shown = scene->itemFor(ref);
        area = QRectF(shown->pos(), shown->bandBox().size());
        bold = FindItem(layout, ref)->font.bold;
    }
    area.adjust(0.5, 0.5, -0.5, -0.5); // the text, not the outline around it
    const int before = inkIn(scene, area);
    // The click toggles bold, and the same area is measured again.
    Find<QCheckBox>(open.designer, box)->click();
    const int after = inkIn(scene, area);
    QVERIFY(open.designer->isModified());
    // A row may start bold or regular, so the bold count is whichever state was bold. Bold must
    // ink more than a quarter more than regular: with 200 regular pixels it needs over 250.
    // Regular must ink over 20 pixels, so that some text was drawn at all.
    const int boldInk = bold ? before : after;
    const int regularInk = bold ? after : before;
    QVERIFY2(regularInk > 20 && boldInk > regularInk * 1.25,
             qPrintable(QStringLiteral("bold %1, regular %2").arg(boldInk).arg(regularInk)));
}

// The total row prints in bold whatever the grid's font; so the sheet
// shows it, against the same caption set in regular weight.
void DesignerTest::theTotalRowIsBoldAsPrinted()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    DesignerScene *scene = open.designer->scene();
    const DetailGrid &grid = open.designer->layout().grid;
    QVERIFY(!grid.font.bold);
    QCOMPARE(grid.totalText, QStringLiteral("合计"));
    const QRectF cell = scene->columnCell(0)->rect();
    // The total row is the grid's third row, below the title row and one data row, each rowHeight
    // tall.
    const QRectF total(cell.x(), cell.y() + grid.headerHeight + grid.rowHeight, cell.width(), grid.rowHeight);
    const QRectF area = total.adjusted(0.5, 0.5, -0.5, -0.5);

    // The same caption is drawn in the grid's regular font on white paper of the same pixel size.
    // Scaling by 4 and shifting by the area's corner puts every millimetre on the same pixels as
    // drawnSheet does.
    QImage regular(drawnSheet(scene, area).size(), QImage::Format_RGB32);
    regular.fill(Qt::white);
    {
        QPainter painter(&regular);
        painter.scale(4, 4);
        painter.translate(-area.topLeft());
        DrawSheetText(painter, total, grid.totalText, grid.font, Qt::AlignHCenter);
    }
    int regularInk = 0;
    for (int y = 0; y < regular.height(); ++y) {
        for (int x = 0; x < regular.width(); ++x)
            regularInk += qGray(regular.pixel(x, y)) < 100;
    }
    // The sheet's total row must ink more than a quarter more than the regular caption.
    const int sheetInk = inkIn(scene, area);
    QVERIFY2(regularInk > 20 && sheetInk > regularInk * 1.25,
             qPrintable(QStringLiteral("sheet %1, regular %2").arg(sheetInk).arg(regularInk)));
}

void DesignerTest::closingWithChangesAsksToSave_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("save") << Answer::Yes;
    QTest::newRow("discard") << Answer::No;
    QTest::newRow("stay") << Answer::Cancel;
}

void DesignerTest::closingWithChangesAsksToSave()
{
    QFETCH(Answer, answer);
    OpenDesigner open(QStringLiteral("bj.grf"));
    open.designer->scene()->selectItem(DateLabel);
    open.setText(QStringLiteral("新的文字"));
    // The case's answer is queued for the next question. Close must then ask once, with Yes, No
    // and Cancel.
    open.shop.messages.answer({answer});
    const bool closed = open.window->close();
    QCOMPARE(open.shop.messages.described(),
             QStringList{QStringLiteral("报表模板“bj.grf”已修改，是否保存？|QuestionYesNoCancel|警告！")});
    const std::optional<ReportTemplate> onFile = ReadReportTemplate(ProgramFile(QStringLiteral("bj.grf")), nullptr);
    // Only Yes writes the new text; No and Cancel leave the file as installed.
    QCOMPARE(FindItem(*onFile, DateLabel)->text,
             answer == Answer::Yes ? QStringLiteral("新的文字") : QStringLiteral("打印日期：{date}"));
    // close returns false only for Cancel.
    QCOMPARE(closed, answer != Answer::Cancel);
    if (answer != Answer::Cancel) {
        QTRY_VERIFY(!open.window); // deleted on close
        return;
    }
    // Cancelled: the designer stays open on the changed template, and a
    // second close asks again.
    QVERIFY(open.window->isVisible());
    QVERIFY(open.designer->isModified());
    QCOMPARE(FindItem(open.designer->layout(), DateLabel)->text, QStringLiteral("新的文字"));
    // The second close is answered No and closes; a message count of two shows that it asked
    // again.
    open.shop.messages.answer({Answer::No});
    QVERIFY(open.window->close());
    QCOMPARE(open.shop.messages.shown.size(), 2);
}

void DesignerTest::menuOpensOneModelessWindowBesideTheSalesOutWindow()
{
    StartedShop started([](TestShop &shop) { shop.installTemplates(); });
    QVERIFY(started.sales());
    QAction *menu = Find<QAction>(&started.main, "菜单_修改模板");
    QCOMPARE(menu->text(), QStringLiteral("修改模板(&B)"));

    menu->trigger(); // returns at once: no modal loop to answer
    // Counts the visible designer windows among the top-level widgets.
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

    // A second trigger brings forward the window already open, so exactly one stays visible and no
    // message appears.
    menu->trigger(); // the open one comes forward
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<TemplateDesignerWindow *>(widget) && widget->isVisible();
    QCOMPARE(shown, 1);
    QVERIFY(started.shop.messages.shown.isEmpty());
}

void DesignerTest::aColumnWidthShowsOnTheSheetAtOnceAndItsOverflow()
{
    OpenDesigner open(QStringLiteral("kc.grf")); // eight columns, exactly the printable 180 mm
    DesignerScene *scene = open.designer->scene();
    const QRectF name = scene->columnCell(1)->rect();
    const QRectF spec = scene->columnCell(2)->rect();
    QCOMPARE(scene->gridOverflow(), 0.0);
    // This area spans 185 to 205 mm across, starting 1 mm below the title row's top and 3 mm high,
    // right of the 180 mm printable edge.
    const QRectF beyond(185, name.y() + 1, 20, 3); // right of the printable edge, in the title row
    QImage before = drawnSheet(scene, beyond);
    QScrollBar *across = open.view()->horizontalScrollBar();
    const int scrolledBefore = across->maximum();
    QVERIFY(!isReddish(before.pixel(before.width() / 2, before.height() / 2)));

    scene->selectColumn(1);
    // Widening column 1 by 25 mm moves the later cells 25 mm right, so the grid runs to 205 mm, 25
    // past the edge.
    setNumber(open.designer, "编辑_列宽", name.width() + 25);
    QCOMPARE(open.designer->layout().grid.columns[1].width, name.width() + 25);
    // What the sheet draws: the cell wider, the cells after it moved on.
    QCOMPARE(scene->columnCell(1)->rect().width(), name.width() + 25);
    QCOMPARE(scene->columnCell(2)->rect().x(), spec.x() + 25);
    QCOMPARE(scene->selectedColumn(), 1);
    // Past the page edge, marked in red, and said under the sheet.
    QCOMPARE(scene->gridOverflow(), 25.0);
    QVERIFY(scene->sceneRect().right() >= 205);
    // The view scrolls to the grid's end, 10 mm past the paper's edge.
    QVERIFY2(qAbs(across->maximum() - scrolledBefore - 10 * 96 / 25.4) <= 1,
             qPrintable(QString::number(across->maximum())));
    const QImage after = drawnSheet(scene, beyond);
    QVERIFY(isReddish(after.pixel(after.width() / 2, after.height() / 2)));
    QVERIFY(
        Find<QLabel>(open.designer, "标签_状态")->text().contains(QStringLiteral("明细表比可打印宽度宽 25.0 毫米")));

    // One undo restores the cell, the overflow and the status text.
    open.designer->undoStack()->undo();
    QCOMPARE(scene->columnCell(1)->rect(), name);
    QCOMPARE(scene->gridOverflow(), 0.0);
    QVERIFY(!Find<QLabel>(open.designer, "标签_状态")->text().contains(QStringLiteral("明细表")));
}

// Each value names one edit made through the designer's controls, one test row each.
enum class Step {
    A5,
    Landscape,
    Width,
    Margin,
    BandHeight,
    GridFont,
    RowHeight,
    HeaderFill,
    TotalText,
    GridPreprinted,
    MoveRight,
    MoveLeft,
    Insert
};

void DesignerTest::pageBandAndGridEditsShowAndUndo_data()
{
    QTest::addColumn<Step>("step");
    QTest::newRow("paper A5") << Step::A5;
    QTest::newRow("landscape") << Step::Landscape;
    QTest::newRow("custom width") << Step::Width;
    QTest::newRow("left margin") << Step::Margin;
    QTest::newRow("report header height") << Step::BandHeight;
    QTest::newRow("grid font") << Step::GridFont;
    QTest::newRow("row height") << Step::RowHeight;
    QTest::newRow("title fill") << Step::HeaderFill;
    QTest::newRow("total caption") << Step::TotalText;
    QTest::newRow("grid pre-printed") << Step::GridPreprinted;
    QTest::newRow("column right") << Step::MoveRight;
    QTest::newRow("column left") << Step::MoveLeft;
    QTest::newRow("column inserted") << Step::Insert;
}

void DesignerTest::pageBandAndGridEditsShowAndUndo()
{
    QFETCH(Step, step);
    OpenDesigner open(QStringLiteral("kc.grf"));
    ReportDesigner *designer = open.designer;
    DesignerScene *scene = designer->scene();
    const ReportTemplate before = designer->layout();
    const QByteArray original = ReportTemplateJson(before);
    const ItemRef footerItem{BandKind::PageFooter, 0};
    // The first page-footer item's position measures how far the bands below the grid move.
    const double footerTop = scene->itemFor(footerItem)->pos().y();
    // Column 2 is selected so that the move and insert steps act on it.
    scene->selectColumn(2);

    switch (step) {
    case Step::A5:
        choose(designer, "选择_纸张", QStringLiteral("A5"));
        QCOMPARE(designer->layout().page.size, QSizeF(148, 210));
        // A5 is 148 mm wide. With 30 mm of side margins the sheet is 118 mm, so the 180 mm grid
        // overflows by 62.
        QCOMPARE(scene->sheetRect().width(), 148 - 30.0); // the printable width
        QCOMPARE(scene->gridOverflow(), 180 - 118.0);
        break;
    case Step::Landscape:
        choose(designer, "选择_方向", QStringLiteral("横向"));
        QCOMPARE(designer->layout().page.size, QSizeF(297, 210));
        // Landscape A4 is 297 by 210, so the sheet is 267 mm wide and the paper is still named A4.
        QCOMPARE(scene->sheetRect().width(), 297 - 30.0);
        QCOMPARE(Find<QComboBox>(designer, "选择_纸张")->currentText(), QStringLiteral("A4"));
        break;
    case Step::Width:
        setNumber(designer, "编辑_纸宽", 241);
        // A width that matches no paper keeps the height of 297 and names the paper custom; the
        // sheet is 241 - 30 = 211 mm.
        QCOMPARE(designer->layout().page.size, QSizeF(241, 297));
        QCOMPARE(Find<QComboBox>(designer, "选择_纸张")->currentText(), QStringLiteral("自定义"));
        QCOMPARE(scene->sheetRect().width(), 211.0);
        break;
    case Step::Margin:
        setNumber(designer, "编辑_左边距", 25);
        QCOMPARE(designer->layout().page.margins.left(), 25.0);
        // A 25 mm left margin and 15 on the right leave 170 mm of the 210 mm page, 10 less than
        // the grid.
        QCOMPARE(scene->gridOverflow(), 10.0);
        break;
    case Step::BandHeight:
        setNumber(designer, "编辑_报表头高", 32);
        QCOMPARE(designer->layout().reportHeader.height, 32.0);
        // Everything below the report header moves down on the sheet.
        QCOMPARE(scene->columnCell(0)->rect().y(), before.reportHeader.height + 10);
        QCOMPARE(scene->itemFor(footerItem)->pos().y(), footerTop + 10);
        break;
    case Step::GridFont:
        setNumber(designer, "编辑_表格字号", 11);
        QCOMPARE(designer->layout().grid.font.size, 11.0);
        break;
    case Step::RowHeight:
        setNumber(designer, "编辑_行高", 9);
        QCOMPARE(designer->layout().grid.rowHeight, 9.0);
        // A cell covers the title row and two rows of 9 mm each. The footer moves down twice the
        // change in row height; for example, rows going from 7 to 9 move it 4 mm.
        QCOMPARE(scene->columnCell(0)->rect().height(), before.grid.headerHeight + 18);
        QCOMPARE(scene->itemFor(footerItem)->pos().y(), footerTop + 2 * (9 - before.grid.rowHeight));
        break;
    case Step::HeaderFill:
        choose(designer, "选择_表头底色", QStringLiteral("浅黄"));
        QCOMPARE(designer->layout().grid.headerFill, QColor("#fff4c8"));
        break;
    case Step::TotalText: {
        auto *total = Find<QLineEdit>(designer, "编辑_合计文字");
        total->setText(QStringLiteral("本页合计"));
        emit total->editingFinished();
        QCOMPARE(designer->layout().grid.totalText, QStringLiteral("本页合计"));
        break;
    }
    case Step::GridPreprinted:
        QTest::mouseClick(Find<QCheckBox>(designer, "选项_表格套打"), Qt::LeftButton);
        QVERIFY(designer->layout().grid.preprinted != before.grid.preprinted);
        break;
    case Step::MoveRight:
    case Step::MoveLeft: {
        const bool right = step == Step::MoveRight;
        QTest::mouseClick(Find<QPushButton>(designer, right ? "按钮_列右移" : "按钮_列左移"), Qt::LeftButton);
        // Moving right swaps column 2 with 3, and moving left swaps it with 1; the selection
        // follows the column to its new place.
        const int to = right ? 3 : 1;
        QCOMPARE(designer->layout().grid.columns[to].title, before.grid.columns[2].title);
        QCOMPARE(designer->layout().grid.columns[2].title, before.grid.columns[to].title);
        QCOMPARE(scene->selectedColumn(), to);
        // The sheet draws the moved column in its new place.
        QCOMPARE(scene->columnCell(to)->rect().width(), before.grid.columns[2].width);
        break;
    }
    case Step::Insert:
        QTest::mouseClick(Find<QPushButton>(designer, "按钮_插入列"), Qt::LeftButton);
        QCOMPARE(designer->layout().grid.columns.size(), before.grid.columns.size() + 1);
        QCOMPARE(designer->layout().grid.columns[2].title, QStringLiteral("新列"));
        QCOMPARE(designer->layout().grid.columns[3].title, before.grid.columns[2].title);
        QCOMPARE(scene->selectedColumn(), 2);
        // The eight columns of kc.grf become nine, so cell 8 now exists.
        QVERIFY(scene->columnCell(8));
        break;
    }
    const QByteArray changed = ReportTemplateJson(designer->layout());
    QVERIFY(changed != original);
    // Every step is one undo step. Undo restores the JSON, the 180 mm sheet and the footer's
    // place, and redo brings back the same change.
    QCOMPARE(designer->undoStack()->count(), 1);
    QTest::mouseClick(Find<QPushButton>(designer, "按钮_撤销"), Qt::LeftButton);
    QCOMPARE(ReportTemplateJson(designer->layout()), original);
    QCOMPARE(scene->sheetRect().width(), 180.0);
    QCOMPARE(scene->itemFor(footerItem)->pos().y(), footerTop);
    QTest::mouseClick(Find<QPushButton>(designer, "按钮_重做"), Qt::LeftButton);
    QCOMPARE(ReportTemplateJson(designer->layout()), changed);
}

void DesignerTest::aBandTheTemplateLeavesOutTakesAnItem()
{
    OpenDesigner open(QStringLiteral("kc.grf")); // no page header, no summary
    ReportDesigner *designer = open.designer;
    QCOMPARE(designer->layout().summary.height, 0.0);
    // Picking the summary band and adding text creates its first item, and the band grows at least
    // to that item's height.
    choose(designer, "选择_区域", QStringLiteral("汇总"));
    QTest::mouseClick(Find<QPushButton>(designer, "按钮_添加文字"), Qt::LeftButton);
    const ItemRef added{BandKind::Summary, 0};
    QVERIFY(FindItem(designer->layout(), added));
    QVERIFY(designer->layout().summary.height >= FindItem(designer->layout(), added)->box.height());
    QVERIFY(designer->scene()->itemFor(added));
    // The band is given more room and the item can move down in it.
    setNumber(designer, "编辑_汇总高", 20);
    designer->scene()->selectItem(added);
    setNumber(designer, "编辑_上", 12);
    QCOMPARE(FindItem(designer->layout(), added)->box.y(), 12.0);
    QCOMPARE(designer->scene()->itemFor(added)->bandBox().y(), 12.0);
    // After the save, the file holds the 20 mm band and its single item.
    QVERIFY(designer->saveTemplate());
    const std::optional<ReportTemplate> saved = ReadReportTemplate(ProgramFile(QStringLiteral("kc.grf")), nullptr);
    QCOMPARE(saved->summary.height, 20.0);
    QCOMPARE(saved->summary.items.size(), 1);
}

void DesignerTest::nothingBeyondTheTemplateLimitsIsTaken()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    ReportDesigner *designer = open.designer;
    const QByteArray original = ReportTemplateJson(designer->layout());
    // The boxes go no further than a template may.
    for (const char *name : {"编辑_纸宽", "编辑_纸高", "编辑_报表头高", "编辑_列宽", "编辑_左边距"}) {
        // Each box is given 100000 and holds no more than MaxPageSide.
        setNumber(designer, name, 100000);
        QVERIFY2(Find<QDoubleSpinBox>(designer, name)->value() <= limits::MaxPageSide, name);
    }
    // A tiny row height is raised to MinRowHeight, and the clamped values leave the template
    // without a problem.
    setNumber(designer, "编辑_行高", 1e-9);
    QCOMPARE(designer->layout().grid.rowHeight, limits::MinRowHeight);
    QVERIFY(TemplateProblem(designer->layout()).isEmpty());
    while (designer->undoStack()->canUndo())
        designer->undoStack()->undo();
    QCOMPARE(ReportTemplateJson(designer->layout()), original);

    // What a box cannot hold back is refused and said.
    designer->scene()->selectColumn(4);
    auto *format = Find<QLineEdit>(designer, "编辑_列格式");
    // The format has one more decimal place than MaxDecimals allows, so it is refused: the layout
    // is unchanged, the box reverts to the column's format and the status says why.
    format->setText(QStringLiteral("0.") + QString(limits::MaxDecimals + 1, QLatin1Char('0')));
    emit format->editingFinished();
    QCOMPARE(ReportTemplateJson(designer->layout()), original);
    QCOMPARE(format->text(), designer->layout().grid.columns[4].format);
    QVERIFY(Find<QLabel>(designer, "标签_状态")->text().contains(QStringLiteral("超出了报表模板允许的范围")));
    setNumber(designer, "编辑_左边距", 200); // with 15 on the right, no room is left
    QCOMPARE(ReportTemplateJson(designer->layout()), original);
    // The refused margin is reset to 15 in the box.
    QCOMPARE(Find<QDoubleSpinBox>(designer, "编辑_左边距")->value(), 15.0);
    QVERIFY(Find<QLabel>(designer, "标签_状态")->text().contains(QStringLiteral("左右边距共 215 毫米")));
    // A report header that would run into the page footer, and why.
    setNumber(designer, "编辑_报表头高", 270);
    QCOMPARE(ReportTemplateJson(designer->layout()), original);
    QVERIFY2(Find<QLabel>(designer, "标签_状态")
                 ->text()
                 .contains(QStringLiteral("报表头 270 毫米、页眉 0 毫米和页脚 9 毫米")),
             qPrintable(Find<QLabel>(designer, "标签_状态")->text()));

    // No more columns than a grid may have.
    ReportTemplate full = designer->layout();
    // Columns are copied from the last one until there are MaxColumns, and the result is applied
    // as a whole layout. Adding and inserting then both leave the count unchanged.
    while (full.grid.columns.size() < limits::MaxColumns)
        full.grid.columns.append(full.grid.columns.last());
    designer->applyLayout(full);
    designer->scene()->selectColumn(0);
    QTest::mouseClick(Find<QPushButton>(designer, "按钮_添加列"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(designer, "按钮_插入列"), Qt::LeftButton);
    QCOMPARE(designer->layout().grid.columns.size(), limits::MaxColumns);
}

void DesignerTest::templatesAreListedByTheirReports()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    auto *choice = Find<QComboBox>(open.designer, "选择_模板");
    // Chooser items give the report title followed by the file name in brackets.
    QCOMPARE(choice->currentText(), QStringLiteral("库存明细表 (kc.grf)"));
    QVERIFY(choice->findText(QStringLiteral("库存缺货明细表 (bj.grf)")) >= 0);
    QVERIFY(choice->findText(QStringLiteral("收据（套打） (sjtd.grf)")) >= 0);
    choice->setCurrentIndex(choice->findText(QStringLiteral("进货明细表 (jh.grf)")));
    // Choosing an item through activated opens its template.
    emit choice->activated(choice->currentIndex());
    QCOMPARE(open.designer->templateName(), QStringLiteral("jh.grf"));
}

void DesignerTest::zoomAndHelp()
{
    OpenDesigner open(QStringLiteral("kc.grf"));
    QGraphicsView *view = open.view();
    // At 100% the view draws 96/25.4 pixels per millimetre, about 3.78; 200% doubles that and 50%
    // halves it.
    const double real = 96 / 25.4;
    QCOMPARE(view->transform().m11(), real);
    choose(open.designer, "选择_缩放", QStringLiteral("200%"));
    QCOMPARE(view->transform().m11(), 2 * real);
    choose(open.designer, "选择_缩放", QStringLiteral("50%"));
    QCOMPARE(view->transform().m11(), real / 2);
    // Fit to width scales the view so the sheet's width fills the viewport to within 10 pixels
    // without passing it.
    choose(open.designer, "选择_缩放", QStringLiteral("适合宽度"));
    const double sheetWidth = open.designer->scene()->sceneRect().width() * view->transform().m11();
    QVERIFY(sheetWidth <= view->viewport()->width() && sheetWidth > view->viewport()->width() - 10);

    // Every caption of the designer reads whole, on each page of its panel.
    // Each page is shown once, so that it is laid out at its real size.
    auto *tabs = Find<QTabWidget>(open.designer, "属性表");
    open.designer->scene()->selectColumn(0);
    QApplication::processEvents();
    // The pages are shown from the last to the first, ending on the first. A column and then an
    // item are selected, so both sets of controls have been shown before the captions are checked.
    for (int i = tabs->count() - 1; i >= 0; --i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
    }
    open.designer->scene()->selectItem(DateLabel);
    QApplication::processEvents();
    CheckTextsFit(open.window);

    // The help text names the placeholders and the number formats.
    const QString help = Find<QTextBrowser>(open.designer, "帮助")->toPlainText();
    for (const QString word : {"{date}", "{page}", "{pages}", "{count}", "{sum:字段}", "0.00", "#,##0.00"})
        QVERIFY2(help.contains(word), qPrintable(word));
}

void DesignerTest::previewShowsTheWindowsRowsOrSamples()
{
    TestShop shop;
    shop.installTemplates();
    shop.addProduct(QStringLiteral("博世电钻"), QStringLiteral("GSB550"), QStringLiteral("把"), 7);
    // The window built with this data previews from the test database: a connection string, a shop
    // name, 5 and a date.
    const TemplateData data{store::BuildConnectionString(shop.databasePath(), store::DatabasePassword()),
                            QStringLiteral("岚禾商店"), 5, QDate(2026, 5, 15)};
    TemplateDesignerWindow window(data);
    ReportDesigner *designer = window.designer();
    // With data given, the help text lists the data's field names.
    QVERIFY(Find<QTextBrowser>(designer, "帮助")->toPlainText().contains(QStringLiteral("库存量")));

    auto previewText = [&](const QString &name) {
        designer->openTemplate(name);
        QString text;
        // CheckModal is armed before the preview click opens its modal viewer. The callback
        // exports the shown report to PDF and keeps its text, with all pages joined.
        CheckModal([&](QWidget *modal) {
            auto *viewer = modal->findChild<ReportViewer *>(QStringLiteral("打印显示器1"));
            QVERIFY(viewer);
            const QString path = shop.folder() + QStringLiteral("/preview.pdf");
            QVERIFY(viewer->exportToPdfFile(path));
            text = PdfPages(path).join(QString());
        });
        QTest::mouseClick(Find<QPushButton>(designer, "按钮_预览"), Qt::LeftButton);
        return text;
    };
    // The stock list shows the shop's stock under its title.
    const QString stock = previewText(QStringLiteral("kc.grf"));
    QVERIFY2(stock.contains(QStringLiteral("岚禾商店库存明细表")), qPrintable(stock));
    QVERIFY(stock.contains(QStringLiteral("博世电钻")));
    // No sales today: sample rows stand in.
    const QString sales = previewText(QStringLiteral("jr.grf"));
    QVERIFY2(sales.contains(QStringLiteral("岚禾商店今日销售表")), qPrintable(sales));
    QVERIFY2(sales.contains(QStringLiteral("客户名称1")), qPrintable(sales));
}

void DesignerTest::closingAfterAnEditFreesNothingTwice()
{
    // Every close after an edit once read freed controls on the way out.
    OpenDesigner open(QStringLiteral("bj.grf"));
    // Adding a text item marks the template modified. The close question is answered No, and
    // QTRY_VERIFY waits for the deferred delete.
    QTest::mouseClick(Find<QPushButton>(open.designer, "按钮_添加文字"), Qt::LeftButton);
    QVERIFY(open.designer->isModified());
    open.shop.messages.answer({Answer::No});
    QVERIFY(open.window->close());
    QTRY_VERIFY(!open.window); // deleted on close
}

void DesignerTest::changesSavedReachTheReportWindow()
{
    TestShop shop;
    shop.installTemplates();
    shop.addProduct(QStringLiteral("螺丝"), QStringLiteral("M4"), QStringLiteral("盒"), 3);
    // The report window reads through App().ReportConnectionString, which points at the test
    // database here.
    App().ReportConnectionString = store::BuildConnectionString(shop.databasePath(), store::DatabasePassword());
    {
        // The designer lives in a block, so it is destroyed after the save and before the report
        // window opens; the report window sees only the saved file.
        TemplateDesignerWindow window;
        ReportDesigner *designer = window.designer();
        designer->openTemplate(QStringLiteral("kc.grf"));
        designer->scene()->selectColumn(1);
        setNumber(designer, "编辑_列宽", 55);
        choose(designer, "选择_纸张", QStringLiteral("A5"));
        choose(designer, "选择_方向", QStringLiteral("横向"));
        setNumber(designer, "编辑_报表头高", 30);
        QVERIFY(designer->saveTemplate());
    }
    ReportWindow report(ReportWindow::StockList);
    const Report &shown = *report.findChild<ReportViewer *>(QStringLiteral("打印显示器1"))->report();
    // A5 turned to landscape gives 210 by 148. The column width and band height are as saved, and
    // the one product gives one row.
    QCOMPARE(shown.layout().page.size, QSizeF(210, 148));
    QCOMPARE(shown.layout().grid.columns[1].width, 55.0);
    QCOMPARE(shown.layout().reportHeader.height, 30.0);
    QCOMPARE(shown.rowCount(), 1);
}

QTEST_MAIN(DesignerTest)
#include "tst_designer.moc"
