/*
 * Hosts the report template designer: a template combo, the design scene in the view 设计区, property
 * pages for the selected item, column or page, and a QUndoStack. The open template lives only in
 * m_layout. Every user change goes through edit(): it copies m_layout, applies a change function
 * to the copy, checks it with TemplateProblem and pushes a TemplateChange. That command's redo
 * calls applyLayout, which installs the copy, syncs the scene and refills the controls. Controls
 * write back through signal handlers that skip values showProperties sets while m_showing is true.
 * The undo stack's clean state marks the template as modified; saving or discarding resets it.
 */
#include "ui/reports/designer/ReportDesigner.h"

#include "core/base/Messages.h"
#include "core/reports/engine/ReportTemplateFile.h"
#include "ui/reports/designer/DesignerScene.h"
#include "ui/reports/designer/TemplatePreviewWindow.h"
#include "ui_ReportDesigner.h"

#include <QEvent>
#include <QFileInfo>
#include <QShortcut>
#include <QUndoStack>

using namespace reports;

namespace {

const QString WarningTitle = QStringLiteral("警告！");
const QString CannotOpenText = QStringLiteral("无法打开报表模板“%1”：%2");
const QString CannotSaveText = QStringLiteral("报表模板“%1”没有保存：%2\n原来的模板文件没有改动。");
const QString SaveChangesText = QStringLiteral("报表模板“%1”已修改，是否保存？");
const QString NoTemplateText = QStringLiteral("程序文件夹中没有可修改的报表模板。");
const QString ModifiedMark = QStringLiteral("（已修改）");
const QString BeyondLimitsText = QStringLiteral("这个值超出了报表模板允许的范围，没有修改：%1。");
const QString OverflowText = QStringLiteral("明细表比可打印宽度宽 %1 毫米，超出的部分打印不出来。");
const QString FitZoom = QStringLiteral("适合宽度");
const QString HelpText = QStringLiteral(
    "<p><b>文字中可用的占位符</b><br>{date} 打印日期<br>{page} 页号<br>{pages} 总页数<br>"
    "{count} 明细行数<br>{sum:字段} 合计列的合计，如 {sum:总金额}</p>"
    "<p><b>本报表的字段</b><br>%1</p>"
    "<p><b>列的格式</b><br>空：原样<br>0：整数<br>0.00：两位小数（最多 %2 位）<br>"
    "#,##0.00：带千位分隔<br>yyyy年M月d日：日期</p>"
    "<p>列的字段可以是两个字段的乘积，如 进价*库存量。</p>");
const QString NoFieldsText = QStringLiteral("（读不到数据库，无法列出）");

// 96 pixels per inch over 25.4 mm per inch is about 3.78 pixels per millimetre, the 100% zoom.
constexpr double ScreenPixelsPerMm = 96 / 25.4;
// These become QUndoCommand ids. NoMerge (-1) is the id Qt never merges. MergePage is only a
// start: connectPageProperties counts upwards from it, one id per page spin box.
enum MergeKey { NoMerge = -1, MergeBox = 1, MergeFontSize, MergeColumnWidth, MergePage };

struct Paper {
    QString name;
    QSizeF size; // upright
};
// Sizes are in millimetres and upright. CustomPaper is the combo index just past these entries.
const Paper Papers[] = {{QStringLiteral("A4"), {210, 297}}, {QStringLiteral("A5"), {148, 210}}};
constexpr int CustomPaper = 2;

// The choices of the grid's title fill; the first is none.
const QString HeaderFills[] = {QString(), QStringLiteral("#eeeeee"), QStringLiteral("#d9d9d9"),
                               QStringLiteral("#dde8f5"), QStringLiteral("#fff4c8")};

// Either orientation matches, so 297 by 210 gives the A4 index 0; any other size gives
// CustomPaper.
int paperIndex(const QSizeF &size)
{
    for (int i = 0; i < int(std::size(Papers)); ++i) {
        if (size == Papers[i].size || size == Papers[i].size.transposed())
            return i;
    }
    return CustomPaper;
}

const Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

int alignIndex(Qt::Alignment align)
{
    // HCenter is tested before Right, and anything else, left included, maps to index 0.
    if (align & Qt::AlignHCenter)
        return 1;
    if (align & Qt::AlignRight)
        return 2;
    return 0;
}

// One undoable step: the template before and after it. Templates are a
// few dozen items, so whole copies are the simplest faithful record.
class TemplateChange : public QUndoCommand {
public:
    // Holds whole copies of the template before and after, so undo and redo need no inverse of
    // each change.
    TemplateChange(ReportDesigner *designer, ReportTemplate before, ReportTemplate after, const QString &text,
                   int mergeKey, int target)
        : QUndoCommand(text), m_designer(designer), m_before(std::move(before)), m_after(std::move(after)),
          m_mergeKey(mergeKey), m_target(target)
    {
    }

    void undo() override { m_designer->applyLayout(m_before); }
    void redo() override { m_designer->applyLayout(m_after); }
    // QUndoStack only calls mergeWith when two consecutive commands have the same id, and never
    // for -1.
    int id() const override { return m_mergeKey; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const TemplateChange *>(other);
        // The target is the selection key at push time. Dragging one item several times makes one
        // step, but moving a different item starts a new step. A merged step keeps the first
        // before and the last after.
        if (next->m_target != m_target)
            return false;
        m_after = next->m_after;
        return true;
    }

private:
    ReportDesigner *m_designer;
    ReportTemplate m_before;
    ReportTemplate m_after;
    int m_mergeKey;
    int m_target;
};

// Returns whether anything changed, so a change function that writes the same value makes edit()
// push no step.
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

ReportDesigner::ReportDesigner(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::ReportDesigner>()), m_scene(new DesignerScene(this)),
      m_undo(new QUndoStack(this))
{
    ui->setupUi(this);
    ui->设计区->setScene(m_scene);
    ui->设计区->setRenderHint(QPainter::Antialiasing);
    ui->设计区->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The starting scale; onZoomChosen at the end of the constructor sets the transform again from
    // the zoom combo.
    ui->设计区->scale(ScreenPixelsPerMm, ScreenPixelsPerMm);
    ui->分隔条->setStretchFactor(0, 1);
    ui->布局_设计器->setStretchFactor(ui->分隔条, 1);
    ui->标签_状态->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->标签_状态->setWordWrap(true);
    ui->分隔条_属性->setSizes({3, 2}); // the help keeps room to be read
    ui->选择_缩放->setCurrentText(QStringLiteral("100%"));
    ui->设计区->installEventFilter(this);
    // The fill combo's entries must line up with HeaderFills one for one; the first entry's empty
    // string means no fill.
    for (int i = 0; i < ui->选择_表头底色->count(); ++i)
        ui->选择_表头底色->setItemData(i, HeaderFills[i]);

    // Nothing beyond the template limits can be entered.
    auto range = [](QDoubleSpinBox *box, double low, double high) { box->setRange(low, high); };
    for (QDoubleSpinBox *box : {ui->编辑_纸宽, ui->编辑_纸高})
        range(box, limits::MinPageSide, limits::MaxPageSide);
    for (QDoubleSpinBox *box : {ui->编辑_左边距, ui->编辑_上边距, ui->编辑_右边距, ui->编辑_下边距})
        range(box, 0, limits::MaxPageSide);
    for (QDoubleSpinBox *box : {ui->编辑_报表头高, ui->编辑_页眉高, ui->编辑_汇总高, ui->编辑_页脚高, ui->编辑_表头高,
                                ui->编辑_左, ui->编辑_上, ui->编辑_宽, ui->编辑_高})
        range(box, 0, limits::MaxLength);
    for (QDoubleSpinBox *box : {ui->编辑_字号, ui->编辑_表格字号, ui->编辑_表头字号})
        range(box, limits::MinFontSize, limits::MaxFontSize);
    range(ui->编辑_列宽, limits::MinColumnWidth, limits::MaxLength);
    range(ui->编辑_行高, limits::MinRowHeight, limits::MaxLength);
    for (QLineEdit *box : {ui->编辑_文字, ui->编辑_名称, ui->编辑_列标题, ui->编辑_列字段, ui->编辑_合计文字})
        box->setMaxLength(limits::MaxTextLength);
    ui->编辑_列格式->setMaxLength(limits::MaxFormatLength);

    connect(ui->选择_模板, &QComboBox::activated, this, &ReportDesigner::onTemplateChosen);
    connect(ui->按钮_保存, &QPushButton::clicked, this, &ReportDesigner::saveTemplate);
    connect(ui->按钮_撤销, &QPushButton::clicked, m_undo, &QUndoStack::undo);
    connect(ui->按钮_重做, &QPushButton::clicked, m_undo, &QUndoStack::redo);
    connect(ui->按钮_预览, &QPushButton::clicked, this, &ReportDesigner::onPreview);
    connect(ui->按钮_添加文字, &QPushButton::clicked, this, [this] { onAddItem(ItemKind::Label); });
    connect(ui->按钮_添加线条, &QPushButton::clicked, this, [this] { onAddItem(ItemKind::Line); });
    connect(ui->按钮_添加方框, &QPushButton::clicked, this, [this] { onAddItem(ItemKind::Rect); });
    connect(ui->按钮_添加列, &QPushButton::clicked, this, &ReportDesigner::onAddColumn);
    connect(ui->按钮_插入列, &QPushButton::clicked, this, &ReportDesigner::onInsertColumn);
    connect(ui->按钮_列左移, &QPushButton::clicked, this, [this] { onMoveColumn(-1); });
    connect(ui->按钮_列右移, &QPushButton::clicked, this, [this] { onMoveColumn(1); });
    connect(ui->选择_缩放, &QComboBox::activated, this, &ReportDesigner::onZoomChosen);
    connect(ui->按钮_删除, &QPushButton::clicked, this, &ReportDesigner::onDelete);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &ReportDesigner::saveTemplate);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, m_undo, &QUndoStack::undo);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, m_undo, &QUndoStack::redo);
    // Bound to the view and its children only, so Delete pressed in a text box deletes text, not
    // the selection.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, ui->设计区, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, &ReportDesigner::onDelete);

    connect(m_scene, &DesignerScene::itemBoxEdited, this, &ReportDesigner::onItemBoxEdited);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &ReportDesigner::showProperties);
    // A sheet that grows or shrinks is fitted again when fit-width zoom is chosen.
    connect(m_scene, &QGraphicsScene::sceneRectChanged, this, [this] {
        if (ui->选择_缩放->currentText() == FitZoom)
            onZoomChosen();
    });
    // Both signals change what undo, redo and the modified mark should show.
    connect(m_undo, &QUndoStack::cleanChanged, this, &ReportDesigner::updateState);
    connect(m_undo, &QUndoStack::indexChanged, this, &ReportDesigner::updateState);
    connectProperties();
    connectPageProperties();
    onZoomChosen();
    updateState();
}

ReportDesigner::~ReportDesigner()
{
    // The undo stack and the scene outlive this body (the stack is deleted
    // with the children, the scene clears its selection as it goes): what
    // they still signal must not reach the controls being taken down.
    m_undo->disconnect(this);
    m_scene->disconnect(this);
    // The scene's items read the template: they go first.
    ui->设计区->setScene(nullptr);
    delete m_scene;
}

bool ReportDesigner::openFirstTemplate()
{
    ui->选择_模板->clear();
    // Only system templates whose file exists are offered; each entry shows the caption and
    // carries the name as its data.
    for (const QString &name : SystemTemplateNames()) {
        if (QFileInfo::exists(*SystemTemplatePath(name)))
            ui->选择_模板->addItem(TemplateCaption(name), name);
    }
    if (ui->选择_模板->count() == 0) {
        ui->标签_状态->setText(NoTemplateText);
        return false;
    }
    return openTemplate(ui->选择_模板->itemData(0).toString());
}

bool ReportDesigner::openTemplate(const QString &name)
{
    const std::optional<QString> path = SystemTemplatePath(name);
    QString error;
    // An unknown name gives no path, and the message then has an empty reason.
    std::optional<ReportTemplate> layout = path ? ReadReportTemplate(*path, &error) : std::nullopt;
    if (!layout) {
        Msg(CannotOpenText.arg(name, path ? error : QString()), Box::Error, WarningTitle);
        // The combo goes back to the template that is still open.
        ui->选择_模板->setCurrentIndex(ui->选择_模板->findData(m_name));
        return false;
    }
    // Cleared before the swap so no selection refers to the old template's items. The undo stack
    // holds copies of the old template, which undo would install over the new one.
    m_scene->clearSelection();
    m_undo->clear();
    m_name = name;
    m_layout = std::move(*layout);
    // The scene keeps a pointer to the member m_layout, which stays valid while later templates
    // are assigned into it.
    m_scene->setTemplate(&m_layout);
    m_refusal.clear();
    // A name not listed by openFirstTemplate is added, so the combo can still show what is open.
    if (ui->选择_模板->findData(name) < 0)
        ui->选择_模板->addItem(TemplateCaption(name), name);
    ui->选择_模板->setCurrentIndex(ui->选择_模板->findData(name));
    if (ui->选择_缩放->currentText() == FitZoom)
        onZoomChosen();
    showHelp();
    showProperties();
    return true;
}

bool ReportDesigner::saveTemplate()
{
    const std::optional<QString> path = SystemTemplatePath(m_name);
    if (!path)
        return false;
    QString error;
    if (!SaveReportTemplate(m_layout, *path, &error)) {
        Msg(CannotSaveText.arg(m_name, error), Box::Error, WarningTitle);
        return false;
    }
    // The saved state becomes the clean index; cleanChanged then drops the modified mark.
    m_undo->setClean();
    return true;
}

bool ReportDesigner::isModified() const
{
    return !m_undo->isClean();
}

// Returns whether the caller may close or switch templates. Saving must succeed. Answering No
// marks the changes clean without undoing them, so the template the caller opens next replaces
// them.
bool ReportDesigner::mayLeaveTemplate()
{
    if (!isModified())
        return true;
    switch (Msg(SaveChangesText.arg(m_name), Box::QuestionYesNoCancel, WarningTitle)) {
    case Answer::Yes:
        return saveTemplate();
    case Answer::No:
        m_undo->setClean();
        return true;
    default: // cancelled: the template stays open with its changes
        return false;
    }
}

void ReportDesigner::onTemplateChosen(int index)
{
    const QString name = ui->选择_模板->itemData(index).toString();
    // Picking the open template again changes nothing.
    if (name == m_name)
        return;
    if (!mayLeaveTemplate()) {
        ui->选择_模板->setCurrentIndex(ui->选择_模板->findData(m_name));
        return;
    }
    openTemplate(name);
}

void ReportDesigner::setTemplateData(const TemplateData &data)
{
    m_data = data;
    showHelp();
}

// Called from TemplateChange undo and redo. sync() then decides between a full rebuild and moving
// the existing items.
void ReportDesigner::applyLayout(const ReportTemplate &layout)
{
    m_layout = layout;
    m_scene->sync();
    showProperties();
}

// Items give band times 100000 plus their index, so band 2, item 3 gives 200003. Columns give -1
// minus their index, so column 0 gives -1 and column 3 gives -4.
int ReportDesigner::selectionKey() const
{
    if (const std::optional<ItemRef> ref = m_scene->selectedItem())
        return int(ref->band) * 100000 + ref->index;
    return -1 - m_scene->selectedColumn();
}

void ReportDesigner::edit(const QString &what, const std::function<bool(ReportTemplate &)> &change, int mergeKey)
{
    // With no template open there is nothing to edit.
    if (m_name.isEmpty())
        return;
    ReportTemplate after = m_layout;
    // The change works on a copy; false means nothing changed, and no step is pushed.
    if (!change(after))
        return;
    // A refused copy leaves m_layout as it was. showProperties resets the controls, and
    // updateState puts the reason in the status line.
    if (const QString problem = TemplateProblem(after); !problem.isEmpty()) {
        m_refusal = BeyondLimitsText.arg(problem);
        showProperties(); // the controls go back to what the template holds
        return;
    }
    m_refusal.clear();
    // push runs redo at once, which installs the copy. The selection key is read before that,
    // while the selection is still the one the edit was made on.
    m_undo->push(new TemplateChange(this, m_layout, std::move(after), what, mergeKey, selectionKey()));
}

void ReportDesigner::editItem(const QString &what, const std::function<bool(ReportItem &)> &change, int mergeKey)
{
    const std::optional<ItemRef> ref = m_scene->selectedItem();
    if (!ref)
        return;
    // The lambda takes ref by reference; that is sound because edit() runs it before returning.
    edit(
        what, [&](ReportTemplate &layout) { return change(*FindItem(layout, *ref)); }, mergeKey);
}

void ReportDesigner::editColumn(const QString &what, const std::function<bool(GridColumn &)> &change, int mergeKey)
{
    const int column = m_scene->selectedColumn();
    if (column < 0)
        return;
    edit(
        what, [&](ReportTemplate &layout) { return change(layout.grid.columns[column]); }, mergeKey);
}

void ReportDesigner::onItemBoxEdited(const ItemRef &ref, const QRectF &box)
{
    // The item that was dragged is made the selected one, since editItemBox and selectionKey both
    // work on the selection.
    if (m_scene->selectedItem() != ref)
        m_scene->selectItem(ref);
    editItemBox(box);
    // A drag kept inside the band may still differ from the stored box
    // only by nothing: put the item back where the template has it.
    m_scene->sync();
}

void ReportDesigner::editItemBox(const QRectF &box)
{
    const std::optional<ItemRef> ref = m_scene->selectedItem();
    if (!ref)
        return;
    edit(
        QStringLiteral("移动"), [&](ReportTemplate &layout) { return SetItemBox(layout, *ref, box); }, MergeBox);
}

void ReportDesigner::onAddItem(ItemKind kind)
{
    // Into the band chosen beside the buttons, which follows the selected
    // item; a band the template leaves out grows to take it.
    const BandKind band = AllBands[std::max(0, ui->选择_区域->currentIndex())];
    ItemRef added;
    edit(QStringLiteral("添加"), [&](ReportTemplate &layout) {
        // Adding an item changes a band's item count, so the scene is rebuilt during the push and
        // selectItem below finds the new item.
        added = AddItem(layout, band, kind);
        return true;
    });
    m_scene->selectItem(added);
    ui->设计区->setFocus();
}

void ReportDesigner::onAddColumn()
{
    int added = -1;
    edit(QStringLiteral("添加列"), [&](ReportTemplate &layout) {
        // Inserts at the end; a negative result means no column was added and the step is dropped.
        added = InsertColumn(layout, int(layout.grid.columns.size()));
        return added >= 0;
    });
    if (added < 0)
        return;
    m_scene->selectColumn(added);
    // Switches to the property tab so the new column's title can be typed at once.
    ui->属性表->setCurrentWidget(ui->属性页);
    ui->编辑_列标题->setFocus();
    ui->编辑_列标题->selectAll();
}

void ReportDesigner::onInsertColumn()
{
    const int column = m_scene->selectedColumn();
    if (column < 0)
        return;
    int added = -1;
    edit(QStringLiteral("插入列"), [&](ReportTemplate &layout) {
        added = InsertColumn(layout, column);
        return added >= 0;
    });
    if (added < 0)
        return;
    m_scene->selectColumn(added);
    ui->编辑_列标题->setFocus();
    ui->编辑_列标题->selectAll();
}

void ReportDesigner::onMoveColumn(int step)
{
    const int column = m_scene->selectedColumn();
    if (column < 0)
        return;
    bool moved = false;
    edit(QStringLiteral("移动列"),
         [&](ReportTemplate &layout) { return moved = MoveColumn(layout, column, column + step); });
    if (moved)
        m_scene->selectColumn(column + step);
    updateState();
}

void ReportDesigner::onDelete()
{
    const std::optional<ItemRef> ref = m_scene->selectedItem();
    const int column = m_scene->selectedColumn();
    // Cleared before removing. Otherwise the selection restored after sync would land on whatever
    // item or column takes the removed one's index.
    m_scene->clearSelection();
    if (ref)
        edit(QStringLiteral("删除"), [&](ReportTemplate &layout) { return RemoveItem(layout, *ref); });
    else if (column >= 0)
        edit(QStringLiteral("删除列"), [&](ReportTemplate &layout) { return RemoveColumn(layout, column); });
}

void ReportDesigner::onPreview()
{
    // The modal preview shows the template as it stands in m_layout, saved or not.
    TemplatePreviewWindow preview(m_layout, m_name, m_data, this);
    preview.exec();
}

void ReportDesigner::onZoomChosen()
{
    const QString choice = ui->选择_缩放->currentText();
    double scale = ScreenPixelsPerMm;
    if (choice == FitZoom) {
        const QRectF sheet = m_scene->sceneRect();
        // Fit-width example: 800 pixels of room on a 252 mm wide scene gives about 3.17 pixels per
        // millimetre.
        const int room = ui->设计区->viewport()->width() - 4;
        if (sheet.width() > 0 && room > 0)
            scale = room / sheet.width();
    } else {
        // A choice such as 150% gives 1.5 times the 100% scale of about 3.78 pixels per
        // millimetre.
        scale *= QString(choice).remove(QLatin1Char('%')).toDouble() / 100;
    }
    ui->设计区->setTransform(QTransform::fromScale(scale, scale));
}

bool ReportDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the view fits the sheet again while fit-width zoom is chosen.
    if (watched == ui->设计区 && event->type() == QEvent::Resize && ui->选择_缩放->currentText() == FitZoom)
        onZoomChosen();
    return QWidget::eventFilter(watched, event);
}

void ReportDesigner::connectProperties()
{
    // Each control writes its value into the selected item or column as one
    // step; the program's own writes (m_showing) are no edits.
    auto onText = [this](QLineEdit *box, const std::function<void(const QString &)> &store) {
        // editingFinished comes on Enter or loss of focus, so typing a text makes one step, not
        // one per key.
        connect(box, &QLineEdit::editingFinished, this, [this, box, store] {
            if (!m_showing)
                store(box->text());
        });
    };
    auto onNumber = [this](QDoubleSpinBox *box, const std::function<void(double)> &store) {
        // valueChanged also fires when showProperties sets a value; m_showing keeps those from
        // becoming edits.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, store](double value) {
            if (!m_showing)
                store(value);
        });
    };
    onText(ui->编辑_文字, [this](const QString &text) {
        editItem(QStringLiteral("文字"), [&](ReportItem &item) { return assign(item.text, text); });
    });
    onText(ui->编辑_名称, [this](const QString &text) {
        editItem(QStringLiteral("名称"), [&](ReportItem &item) { return assign(item.name, text.trimmed()); });
    });
    onNumber(ui->编辑_字号, [this](double size) {
        editItem(
            QStringLiteral("字号"), [&](ReportItem &item) { return assign(item.font.size, size); }, MergeFontSize);
    });
    connect(ui->选项_粗体, &QCheckBox::clicked, this, [this](bool bold) {
        editItem(QStringLiteral("粗体"), [&](ReportItem &item) { return assign(item.font.bold, bold); });
    });
    connect(ui->选择_对齐, &QComboBox::activated, this, [this](int index) {
        // The alignment combo's entries must follow Alignments: left, centre, right.
        editItem(QStringLiteral("对齐"), [&](ReportItem &item) { return assign(item.align, Alignments[index]); });
    });
    connect(ui->选项_套打不印, &QCheckBox::clicked, this, [this](bool preprinted) {
        editItem(QStringLiteral("套打"), [&](ReportItem &item) { return assign(item.preprinted, preprinted); });
    });
    for (QDoubleSpinBox *side : {ui->编辑_左, ui->编辑_上, ui->编辑_宽, ui->编辑_高}) {
        // Any of the four spin boxes sends the whole box from all four. MergeBox is also the key
        // that drags use, so consecutive changes to one item's box make one step.
        onNumber(side, [this](double) {
            editItemBox(QRectF(ui->编辑_左->value(), ui->编辑_上->value(), ui->编辑_宽->value(), ui->编辑_高->value()));
            showProperties(); // the band may have kept the box smaller
        });
    }

    onText(ui->编辑_列标题, [this](const QString &text) {
        editColumn(QStringLiteral("列标题"), [&](GridColumn &column) { return assign(column.title, text); });
    });
    onText(ui->编辑_列字段, [this](const QString &text) {
        editColumn(QStringLiteral("列字段"), [&](GridColumn &column) { return assign(column.field, text.trimmed()); });
    });
    onText(ui->编辑_列格式, [this](const QString &text) {
        editColumn(QStringLiteral("列格式"), [&](GridColumn &column) { return assign(column.format, text.trimmed()); });
    });
    onNumber(ui->编辑_列宽, [this](double width) {
        editColumn(
            QStringLiteral("列宽"), [&](GridColumn &column) { return assign(column.width, width); }, MergeColumnWidth);
    });
    connect(ui->选择_列对齐, &QComboBox::activated, this, [this](int index) {
        editColumn(QStringLiteral("列对齐"),
                   [&](GridColumn &column) { return assign(column.align, Alignments[index]); });
    });
    connect(ui->选项_列合计, &QCheckBox::clicked, this, [this](bool sum) {
        editColumn(QStringLiteral("合计"), [&](GridColumn &column) { return assign(column.sum, sum); });
    });
}

void ReportDesigner::connectPageProperties()
{
    // Each box's steps join into one, as its arrows held down make many.
    int mergeKey = MergePage;
    auto onNumber = [this, &mergeKey](QDoubleSpinBox *box, const std::function<bool(ReportTemplate &, double)> &store,
                                      const QString &what) {
        // key = mergeKey++ takes the value at connection time, so each spin box gets its own id in
        // turn: paper width MergePage, paper height MergePage + 1, then the four margins, and so
        // on. mergeKey itself is a local that is captured by reference only while this function
        // runs.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, store, what, key = mergeKey++](double value) {
            if (!m_showing)
                edit(
                    what, [&](ReportTemplate &layout) { return store(layout, value); }, key);
        });
    };
    onNumber(
        ui->编辑_纸宽, [](ReportTemplate &l, double v) { return assign(l.page.size.rwidth(), v); },
        QStringLiteral("纸宽"));
    onNumber(
        ui->编辑_纸高, [](ReportTemplate &l, double v) { return assign(l.page.size.rheight(), v); },
        QStringLiteral("纸高"));
    // Member function pointers let one loop connect all four margin boxes.
    const std::pair<QDoubleSpinBox *, void (QMarginsF::*)(qreal)> margins[] = {{ui->编辑_左边距, &QMarginsF::setLeft},
                                                                               {ui->编辑_上边距, &QMarginsF::setTop},
                                                                               {ui->编辑_右边距, &QMarginsF::setRight},
                                                                               {ui->编辑_下边距,
                                                                                &QMarginsF::setBottom}};
    for (const auto &margin : margins) {
        onNumber(
            margin.first,
            [setMargin = margin.second](ReportTemplate &l, double v) {
                // The margin is set on a copy so that assign compares the whole margins and
                // reports whether anything changed.
                QMarginsF m = l.page.margins;
                (m.*setMargin)(v);
                return assign(l.page.margins, m);
            },
            QStringLiteral("边距"));
    }
    const std::pair<QDoubleSpinBox *, BandKind> bandHeights[] = {{ui->编辑_报表头高, BandKind::ReportHeader},
                                                                 {ui->编辑_页眉高, BandKind::PageHeader},
                                                                 {ui->编辑_汇总高, BandKind::Summary},
                                                                 {ui->编辑_页脚高, BandKind::PageFooter}};
    for (const auto &bandHeight : bandHeights) {
        onNumber(
            bandHeight.first,
            [band = bandHeight.second](ReportTemplate &l, double v) {
                // Items stay inside their band: a lower band keeps them smaller.
                if (!assign(TemplateBand(l, band).height, v))
                    return false;
                // After a band's height changes, each of its items is fitted into the band again,
                // all within the same step.
                ReportBand &changed = TemplateBand(l, band);
                for (int i = 0; i < changed.items.size(); ++i)
                    changed.items[i].box = FitInBand(l, band, changed.items[i].box);
                return true;
            },
            QStringLiteral("区域高度"));
    }
    onNumber(
        ui->编辑_表格字号, [](ReportTemplate &l, double v) { return assign(l.grid.font.size, v); },
        QStringLiteral("表格字号"));
    onNumber(
        ui->编辑_表头字号, [](ReportTemplate &l, double v) { return assign(l.grid.headerFont.size, v); },
        QStringLiteral("标题字号"));
    onNumber(
        ui->编辑_行高, [](ReportTemplate &l, double v) { return assign(l.grid.rowHeight, v); }, QStringLiteral("行高"));
    onNumber(
        ui->编辑_表头高, [](ReportTemplate &l, double v) { return assign(l.grid.headerHeight, v); },
        QStringLiteral("标题行高"));

    // flag returns a reference into the template copy, so assign writes into the copy that edit()
    // checks.
    auto onCheck = [this](QCheckBox *box, const QString &what, const std::function<bool &(ReportTemplate &)> &flag) {
        connect(box, &QCheckBox::clicked, this, [this, what, flag](bool on) {
            edit(what, [&](ReportTemplate &layout) { return assign(flag(layout), on); });
        });
    };
    onCheck(ui->选项_表格粗体, QStringLiteral("表格粗体"),
            [](ReportTemplate &l) -> bool & { return l.grid.font.bold; });
    onCheck(ui->选项_表头粗体, QStringLiteral("标题粗体"),
            [](ReportTemplate &l) -> bool & { return l.grid.headerFont.bold; });
    onCheck(ui->选项_表格套打, QStringLiteral("表格套打"),
            [](ReportTemplate &l) -> bool & { return l.grid.preprinted; });
    connect(ui->编辑_合计文字, &QLineEdit::editingFinished, this, [this] {
        if (!m_showing)
            edit(QStringLiteral("合计文字"),
                 [&](ReportTemplate &l) { return assign(l.grid.totalText, ui->编辑_合计文字->text()); });
    });
    connect(ui->选择_表头底色, &QComboBox::activated, this, [this](int index) {
        // The first entry's empty string gives an invalid QColor, which the sheet draws as the
        // default grid fill.
        const QColor fill(ui->选择_表头底色->itemData(index).toString());
        edit(QStringLiteral("标题底色"), [&](ReportTemplate &l) { return assign(l.grid.headerFill, fill); });
    });

    // A paper and an orientation set both sides at once.
    connect(ui->选择_纸张, &QComboBox::activated, this, [this](int index) {
        // The custom entry sets nothing; such sizes are typed into the width and height boxes.
        if (index >= CustomPaper)
            return;
        const QSizeF upright = Papers[index].size;
        editPageSize(ui->选择_方向->currentIndex() == 1 ? upright.transposed() : upright);
    });
    connect(ui->选择_方向, &QComboBox::activated, this, [this](int index) {
        const QSizeF size = m_layout.page.size;
        // Landscape is judged from the current size, and a square page counts as upright; the
        // sides are only swapped when the choice differs.
        const bool landscape = size.width() > size.height();
        if (landscape != (index == 1))
            editPageSize(size.transposed());
    });
}

void ReportDesigner::editPageSize(const QSizeF &size)
{
    edit(QStringLiteral("纸张"), [&](ReportTemplate &layout) { return assign(layout.page.size, size); });
    // Refilled even when the edit was refused or changed nothing, so the paper and orientation
    // combos match the template.
    showProperties();
}

void ReportDesigner::showPageProperties()
{
    const PageSetup &page = m_layout.page;
    // The paper combo is derived from the size; a size matching no known paper shows the custom
    // entry.
    ui->选择_纸张->setCurrentIndex(paperIndex(page.size));
    ui->选择_方向->setCurrentIndex(page.size.width() > page.size.height() ? 1 : 0);
    ui->编辑_纸宽->setValue(page.size.width());
    ui->编辑_纸高->setValue(page.size.height());
    ui->编辑_左边距->setValue(page.margins.left());
    ui->编辑_上边距->setValue(page.margins.top());
    ui->编辑_右边距->setValue(page.margins.right());
    ui->编辑_下边距->setValue(page.margins.bottom());
    ui->编辑_报表头高->setValue(m_layout.reportHeader.height);
    ui->编辑_页眉高->setValue(m_layout.pageHeader.height);
    ui->编辑_汇总高->setValue(m_layout.summary.height);
    ui->编辑_页脚高->setValue(m_layout.pageFooter.height);

    const DetailGrid &grid = m_layout.grid;
    ui->编辑_表格字号->setValue(grid.font.size);
    ui->选项_表格粗体->setChecked(grid.font.bold);
    ui->编辑_表头字号->setValue(grid.headerFont.size);
    ui->选项_表头粗体->setChecked(grid.headerFont.bold);
    ui->编辑_行高->setValue(grid.rowHeight);
    ui->编辑_表头高->setValue(grid.headerHeight);
    ui->编辑_合计文字->setText(grid.totalText);
    ui->选项_表格套打->setChecked(grid.preprinted);
    // A fill of the template's own that is none of the choices is offered
    // as it is.
    const QString fill = grid.headerFill.isValid() ? grid.headerFill.name() : QString();
    if (ui->选择_表头底色->findData(fill) < 0)
        ui->选择_表头底色->addItem(fill, fill);
    ui->选择_表头底色->setCurrentIndex(ui->选择_表头底色->findData(fill));
}

void ReportDesigner::showHelp()
{
    // The field list needs both the open template's name and the data given through
    // setTemplateData.
    const QStringList fields = m_name.isEmpty() ? QStringList() : TemplateFields(m_name, m_data);
    ui->帮助->setHtml(
        HelpText.arg(fields.isEmpty() ? NoFieldsText : fields.join(QStringLiteral("、"))).arg(limits::MaxDecimals));
}

void ReportDesigner::showProperties()
{
    // While this is true, the value and text signals raised by the writes below make no edits.
    m_showing = true;
    showPageProperties();
    const std::optional<ItemRef> ref = m_scene->selectedItem();
    const int column = m_scene->selectedColumn();
    if (const ReportItem *item = ref ? FindItem(m_layout, *ref) : nullptr) {
        const bool text = item->kind == ItemKind::Label || item->kind == ItemKind::Memo;
        ui->属性页->setCurrentWidget(ui->页_项目);
        // An item with literalText set shows an empty text box.
        ui->编辑_文字->setText(item->literalText ? QString() : item->text);
        ui->编辑_名称->setText(item->name);
        ui->编辑_字号->setValue(item->font.size);
        ui->选项_粗体->setChecked(item->font.bold);
        ui->选择_对齐->setCurrentIndex(alignIndex(item->align));
        // Text, size, bold and alignment only apply to labels and memos, so they are disabled for
        // lines and frames.
        for (QWidget *control : {static_cast<QWidget *>(ui->编辑_文字), static_cast<QWidget *>(ui->编辑_字号),
                                 static_cast<QWidget *>(ui->选项_粗体), static_cast<QWidget *>(ui->选择_对齐)})
            control->setEnabled(text);
        ui->编辑_左->setValue(item->box.x());
        ui->编辑_上->setValue(item->box.y());
        ui->编辑_宽->setValue(item->box.width());
        ui->编辑_高->setValue(item->box.height());
        ui->选项_套打不印->setChecked(item->preprinted);
        ui->选择_区域->setCurrentIndex(int(ref->band));
    } else if (column >= 0 && column < m_layout.grid.columns.size()) {
        const GridColumn &shown = m_layout.grid.columns[column];
        ui->属性页->setCurrentWidget(ui->页_列);
        ui->编辑_列标题->setText(shown.title);
        ui->编辑_列字段->setText(shown.field);
        ui->编辑_列宽->setValue(shown.width);
        ui->选择_列对齐->setCurrentIndex(alignIndex(shown.align));
        ui->编辑_列格式->setText(shown.format);
        ui->选项_列合计->setChecked(shown.sum);
        ui->按钮_列左移->setEnabled(column > 0);
        ui->按钮_列右移->setEnabled(column + 1 < m_layout.grid.columns.size());
    } else {
        ui->属性页->setCurrentWidget(ui->页_无选择);
    }
    m_showing = false;
    updateState();
}

void ReportDesigner::updateState()
{
    const bool open = !m_name.isEmpty();
    ui->按钮_保存->setEnabled(open);
    ui->按钮_撤销->setEnabled(m_undo->canUndo());
    ui->按钮_重做->setEnabled(m_undo->canRedo());
    for (QPushButton *button :
         {ui->按钮_预览, ui->按钮_添加文字, ui->按钮_添加线条, ui->按钮_添加方框, ui->按钮_添加列})
        button->setEnabled(open);
    // Delete is enabled only while an item or a column is selected.
    ui->按钮_删除->setEnabled(m_scene->selectedItem() || m_scene->selectedColumn() >= 0);
    if (!open)
        return;
    // The status shows the name, the modified mark, and then either the refusal or the grid
    // overflow, the refusal taking precedence; an overflow of 12.34 mm shows as 12.3.
    QString status = isModified() ? m_name + ModifiedMark : m_name;
    if (!m_refusal.isEmpty())
        status += QStringLiteral("  ") + m_refusal;
    else if (const double over = m_scene->gridOverflow(); over > 0)
        status += QStringLiteral("  ") + OverflowText.arg(over, 0, 'f', 1);
    ui->标签_状态->setText(status);
}
