/*
 * Edits one template file from the program folder: a DesignerScene shows m_layout, and a property
 * page shows the selected item or column. Every change goes through edit, which copies m_layout,
 * changes the copy and pushes both versions as a TemplateChange. The push runs redo, which calls
 * applyLayout to install the copy and sync the scene. Undo and redo swap whole copies, the undo
 * stack's clean state stands for the saved file, and saveTemplate writes m_layout and marks the
 * stack clean. m_showing guards the controls that showProperties fills, so those writes record no
 * edit.
 */
#include "reports/designer/ReportDesigner.h"

#include "app/Messages.h"
#include "reports/designer/DesignerScene.h"
#include "reports/designer/TemplatePreviewWindow.h"
#include "reports/engine/ReportTemplateFile.h"
#include "ui_ReportDesigner.h"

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

// 96 pixels per inch divided by 25.4 mm gives about 3.78 pixels for each millimetre of the sheet.
constexpr double ScreenPixelsPerMm = 96 / 25.4;
// These are command ids for QUndoStack merging: consecutive steps with the same id fold into one,
// and NoMerge (-1) never merges.
enum MergeKey { NoMerge = -1, MergeBox = 1, MergeFontSize, MergeColumnWidth };

const Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

// Maps an alignment to its index in Alignments, which both alignment combos use. Centre is tested
// before right, and an alignment with neither flag reads as left.
int alignIndex(Qt::Alignment align)
{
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
    TemplateChange(ReportDesigner *designer, ReportTemplate before, ReportTemplate after, const QString &text,
                   int mergeKey, int target)
        : QUndoCommand(text), m_designer(designer), m_before(std::move(before)), m_after(std::move(after)),
          m_mergeKey(mergeKey), m_target(target)
    {
    }

    // Both directions install a whole copy through applyLayout, which also syncs the scene and the
    // property page.
    void undo() override { m_designer->applyLayout(m_before); }
    void redo() override { m_designer->applyLayout(m_after); }
    int id() const override { return m_mergeKey; }
    // QUndoStack offers only the command just pushed with the same id. A step on another target
    // stays separate. For the same target, the older before and the newer after make one step, so
    // ten arrow presses on one item undo at once.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const TemplateChange *>(other);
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

// Writes only a real change and reports it, so edit drops a step that would change nothing, such
// as leaving a text box without typing.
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
    ui->设计区->scale(ScreenPixelsPerMm, ScreenPixelsPerMm);
    ui->分隔条->setStretchFactor(0, 1);
    ui->布局_设计器->setStretchFactor(ui->分隔条, 1);
    ui->标签_状态->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(ui->选择_模板, &QComboBox::activated, this, &ReportDesigner::OnTemplateChosen);
    connect(ui->按钮_保存, &QPushButton::clicked, this, &ReportDesigner::saveTemplate);
    connect(ui->按钮_撤销, &QPushButton::clicked, m_undo, &QUndoStack::undo);
    connect(ui->按钮_重做, &QPushButton::clicked, m_undo, &QUndoStack::redo);
    connect(ui->按钮_预览, &QPushButton::clicked, this, &ReportDesigner::OnPreview);
    connect(ui->按钮_添加文字, &QPushButton::clicked, this, [this] { OnAddItem(ItemKind::Label); });
    connect(ui->按钮_添加线条, &QPushButton::clicked, this, [this] { OnAddItem(ItemKind::Line); });
    connect(ui->按钮_添加方框, &QPushButton::clicked, this, [this] { OnAddItem(ItemKind::Rect); });
    connect(ui->按钮_添加列, &QPushButton::clicked, this, &ReportDesigner::OnAddColumn);
    connect(ui->按钮_删除, &QPushButton::clicked, this, &ReportDesigner::OnDelete);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &ReportDesigner::saveTemplate);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, m_undo, &QUndoStack::undo);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, m_undo, &QUndoStack::redo);
    // Delete is limited to the design view and its children, so in the property text boxes the key
    // still deletes characters.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, ui->设计区, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, &ReportDesigner::OnDelete);

    connect(m_scene, &DesignerScene::itemBoxEdited, this, &ReportDesigner::OnItemBoxEdited);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &ReportDesigner::showProperties);
    // Both signals feed updateState, so the buttons and the modified mark follow each push, undo,
    // redo and save.
    connect(m_undo, &QUndoStack::cleanChanged, this, &ReportDesigner::updateState);
    connect(m_undo, &QUndoStack::indexChanged, this, &ReportDesigner::updateState);
    connectProperties();
    updateState();
}

ReportDesigner::~ReportDesigner()
{
    // The scene's items read the template: they go first.
    ui->设计区->setScene(nullptr);
    delete m_scene;
}

// Lists only the system templates whose file exists and opens the first of them. If there are
// none, the status label says so and nothing is opened.
bool ReportDesigner::openFirstTemplate()
{
    ui->选择_模板->clear();
    for (const QString &name : SystemTemplateNames()) {
        if (QFileInfo::exists(*SystemTemplatePath(name)))
            ui->选择_模板->addItem(name);
    }
    if (ui->选择_模板->count() == 0) {
        ui->标签_状态->setText(NoTemplateText);
        return false;
    }
    return openTemplate(ui->选择_模板->itemText(0));
}

bool ReportDesigner::openTemplate(const QString &name)
{
    const std::optional<QString> path = SystemTemplatePath(name);
    QString error;
    std::optional<ReportTemplate> layout = path ? ReadReportTemplate(*path, &error) : std::nullopt;
    if (!layout) {
        // With no path the name is not a system template, and the message then gives no reason.
        // The open template stays as it was, and the combo goes back to its name.
        Msg(CannotOpenText.arg(name, path ? error : QString()), 16, WarningTitle);
        ui->选择_模板->setCurrentText(m_name);
        return false;
    }
    m_scene->clearSelection();
    // The history is dropped because its copies hold the previous template, and undoing into them
    // would swap that layout in under the new name.
    m_undo->clear();
    m_name = name;
    m_layout = std::move(*layout);
    m_scene->setTemplate(&m_layout);
    // A name that is not listed yet is added so that the combo can show it.
    if (ui->选择_模板->findText(name) < 0)
        ui->选择_模板->addItem(name);
    ui->选择_模板->setCurrentText(name);
    showProperties();
    updateState();
    return true;
}

// Only a successful write marks the stack clean. A failed write keeps the modified mark and
// reports the error, and a name without a path returns false silently.
bool ReportDesigner::saveTemplate()
{
    const std::optional<QString> path = SystemTemplatePath(m_name);
    if (!path)
        return false;
    QString error;
    if (!SaveReportTemplate(m_layout, *path, &error)) {
        Msg(CannotSaveText.arg(m_name, error), 16, WarningTitle);
        return false;
    }
    m_undo->setClean();
    return true;
}

bool ReportDesigner::isModified() const
{
    return !m_undo->isClean();
}

// Asks only when the template is modified. No discards the changes by marking the stack clean,
// though they stay in m_layout until another template opens. Any other answer saves, and a failed
// save keeps the user on this template.
bool ReportDesigner::mayLeaveTemplate()
{
    if (!isModified())
        return true;
    if (Msg(SaveChangesText.arg(m_name), 36, WarningTitle) == Answer::No) {
        m_undo->setClean();
        return true;
    }
    return saveTemplate();
}

void ReportDesigner::OnTemplateChosen(int index)
{
    const QString name = ui->选择_模板->itemText(index);
    // Choosing the open template again does nothing, and a refusal to leave puts the combo back.
    if (name == m_name)
        return;
    if (!mayLeaveTemplate()) {
        ui->选择_模板->setCurrentText(m_name);
        return;
    }
    openTemplate(name);
}

// The scene points at m_layout, so assigning in place is enough for sync to see the new version.
void ReportDesigner::applyLayout(const ReportTemplate &layout)
{
    m_layout = layout;
    m_scene->sync();
    showProperties();
}

// Gives a number for what is selected, which mergeWith compares. An item gives band×100000+index,
// so band 2, item 3 gives 200003. Column c gives -1-c, so column 0 gives -1. With nothing selected
// the result is -1-(-1), which is 0.
int ReportDesigner::selectionKey() const
{
    if (const std::optional<ItemRef> ref = m_scene->selectedItem())
        return int(ref->band) * 100000 + ref->index;
    return -1 - m_scene->selectedColumn();
}

// No step is made while no template is open, or when change reports no difference. Otherwise push
// runs the command's redo at once. The target is taken from the selection the edit was made on.
void ReportDesigner::edit(const QString &what, const std::function<bool(ReportTemplate &)> &change, int mergeKey)
{
    if (m_name.isEmpty())
        return;
    ReportTemplate after = m_layout;
    if (!change(after))
        return;
    m_undo->push(new TemplateChange(this, m_layout, std::move(after), what, mergeKey, selectionKey()));
}

void ReportDesigner::editItem(const QString &what, const std::function<bool(ReportItem &)> &change, int mergeKey)
{
    const std::optional<ItemRef> ref = m_scene->selectedItem();
    if (!ref)
        return;
    // The lambda captures ref and change by reference; edit calls it before returning, so both are
    // still alive.
    edit(what, [&](ReportTemplate &layout) { return change(*FindItem(layout, *ref)); }, mergeKey);
}

void ReportDesigner::editColumn(const QString &what, const std::function<bool(GridColumn &)> &change, int mergeKey)
{
    const int column = m_scene->selectedColumn();
    if (column < 0)
        return;
    edit(what, [&](ReportTemplate &layout) { return change(layout.grid.columns[column]); }, mergeKey);
}

void ReportDesigner::OnItemBoxEdited(const ItemRef &ref, const QRectF &box)
{
    // The reported item may not be the selected one, so it is selected first, because editItemBox
    // edits the selection.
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
    // SetItemBox decides the stored box and whether anything changed; steps that change one item's
    // box merge under MergeBox.
    edit(QStringLiteral("移动"), [&](ReportTemplate &layout) { return SetItemBox(layout, *ref, box); }, MergeBox);
}

void ReportDesigner::OnAddItem(ItemKind kind)
{
    // Into the band of the selected item, else the first band with room.
    std::optional<BandKind> band;
    if (const std::optional<ItemRef> ref = m_scene->selectedItem())
        band = ref->band;
    // The first band with height is taken only if no selection chose one; if no band has height,
    // nothing is added.
    for (const BandKind candidate : AllBands) {
        if (!band && TemplateBand(m_layout, candidate).height > 0)
            band = candidate;
    }
    if (!band)
        return;
    ItemRef added;
    edit(QStringLiteral("添加"), [&](ReportTemplate &layout) {
        added = AddItem(layout, *band, kind);
        return true;
    });
    // The push has already rebuilt the scene, since the item count changed, so the reference that
    // AddItem returned now has an item to select.
    m_scene->selectItem(added);
    // Focus goes to the view so that the arrow keys move the new item at once.
    ui->设计区->setFocus();
}

void ReportDesigner::OnAddColumn()
{
    int added = -1;
    edit(QStringLiteral("添加列"), [&](ReportTemplate &layout) {
        added = AddColumn(layout);
        return true;
    });
    m_scene->selectColumn(added);
    // Focus goes to the title box with its text selected, so typing replaces the new column's
    // title.
    ui->编辑_列标题->setFocus();
    ui->编辑_列标题->selectAll();
}

void ReportDesigner::OnDelete()
{
    const std::optional<ItemRef> ref = m_scene->selectedItem();
    const int column = m_scene->selectedColumn();
    // Clearing first stops rebuild from restoring the removed reference, which would select
    // whichever item moved into its index.
    m_scene->clearSelection();
    if (ref)
        edit(QStringLiteral("删除"), [&](ReportTemplate &layout) { return RemoveItem(layout, *ref); });
    else if (column >= 0)
        edit(QStringLiteral("删除列"), [&](ReportTemplate &layout) { return RemoveColumn(layout, column); });
}

void ReportDesigner::OnPreview()
{
    // This is a modal preview of the layout as it stands, whether it has been saved or not.
    TemplatePreviewWindow preview(m_layout, this);
    preview.exec();
}

void ReportDesigner::connectProperties()
{
    // Each control writes its value into the selected item or column as one
    // step; the program's own writes (m_showing) are no edits.
    auto onText = [this](QLineEdit *box, const std::function<void(const QString &)> &store) {
        // Using editingFinished gives one step per finished text, not one per keystroke.
        connect(box, &QLineEdit::editingFinished, this, [this, box, store] {
            if (!m_showing)
                store(box->text());
        });
    };
    auto onNumber = [this](QDoubleSpinBox *box, const std::function<void(double)> &store) {
        // valueChanged fires on every spin step; font size, column width and the box fields rely
        // on their merge keys to make one undo step.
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
        editItem(QStringLiteral("字号"), [&](ReportItem &item) { return assign(item.font.size, size); },
                 MergeFontSize);
    });
    connect(ui->选项_粗体, &QCheckBox::clicked, this, [this](bool bold) {
        editItem(QStringLiteral("粗体"), [&](ReportItem &item) { return assign(item.font.bold, bold); });
    });
    connect(ui->选择_对齐, &QComboBox::activated, this, [this](int index) {
        editItem(QStringLiteral("对齐"), [&](ReportItem &item) { return assign(item.align, Alignments[index]); });
    });
    connect(ui->选项_套打不印, &QCheckBox::clicked, this, [this](bool preprinted) {
        editItem(QStringLiteral("套打"), [&](ReportItem &item) { return assign(item.preprinted, preprinted); });
    });
    // The four fields are read together as one rectangle, so a change to one side resends the
    // other three unchanged.
    for (QDoubleSpinBox *side : {ui->编辑_左, ui->编辑_上, ui->编辑_宽, ui->编辑_高}) {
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
        editColumn(QStringLiteral("列宽"), [&](GridColumn &column) { return assign(column.width, width); },
                   MergeColumnWidth);
    });
    connect(ui->选择_列对齐, &QComboBox::activated, this, [this](int index) {
        editColumn(QStringLiteral("列对齐"), [&](GridColumn &column) { return assign(column.align, Alignments[index]); });
    });
    connect(ui->选项_列合计, &QCheckBox::clicked, this, [this](bool sum) {
        editColumn(QStringLiteral("合计"), [&](GridColumn &column) { return assign(column.sum, sum); });
    });
}

void ReportDesigner::showProperties()
{
    m_showing = true;
    const std::optional<ItemRef> ref = m_scene->selectedItem();
    const int column = m_scene->selectedColumn();
    // Shows the page for the selected item, or else for the selected column, or else the empty
    // page. The column index is also checked against the grid.
    if (const ReportItem *item = ref ? FindItem(m_layout, *ref) : nullptr) {
        const bool text = item->kind == ItemKind::Label || item->kind == ItemKind::Memo;
        ui->属性页->setCurrentWidget(ui->页_项目);
        ui->编辑_文字->setText(item->literalText ? QString() : item->text);
        ui->编辑_名称->setText(item->name);
        ui->编辑_字号->setValue(item->font.size);
        ui->选项_粗体->setChecked(item->font.bold);
        ui->选择_对齐->setCurrentIndex(alignIndex(item->align));
        // Text, size, bold and alignment apply only to labels and memos. For other kinds these
        // controls are disabled but still show the item's values.
        for (QWidget *control : {static_cast<QWidget *>(ui->编辑_文字), static_cast<QWidget *>(ui->编辑_字号),
                                 static_cast<QWidget *>(ui->选项_粗体), static_cast<QWidget *>(ui->选择_对齐)})
            control->setEnabled(text);
        ui->编辑_左->setValue(item->box.x());
        ui->编辑_上->setValue(item->box.y());
        ui->编辑_宽->setValue(item->box.width());
        ui->编辑_高->setValue(item->box.height());
        ui->选项_套打不印->setChecked(item->preprinted);
    } else if (column >= 0 && column < m_layout.grid.columns.size()) {
        const GridColumn &shown = m_layout.grid.columns[column];
        ui->属性页->setCurrentWidget(ui->页_列);
        ui->编辑_列标题->setText(shown.title);
        ui->编辑_列字段->setText(shown.field);
        ui->编辑_列宽->setValue(shown.width);
        ui->选择_列对齐->setCurrentIndex(alignIndex(shown.align));
        ui->编辑_列格式->setText(shown.format);
        ui->选项_列合计->setChecked(shown.sum);
    } else {
        ui->属性页->setCurrentWidget(ui->页_无选择);
    }
    // Every setter above ran while the flag was set, so none of them recorded an edit.
    m_showing = false;
    updateState();
}

// Runs after each push, undo, save and selection change. Save, preview and the add buttons need an
// open template, Delete needs a selection, and the status shows the modified mark while the stack
// is not clean.
void ReportDesigner::updateState()
{
    const bool open = !m_name.isEmpty();
    ui->按钮_保存->setEnabled(open);
    ui->按钮_撤销->setEnabled(m_undo->canUndo());
    ui->按钮_重做->setEnabled(m_undo->canRedo());
    for (QPushButton *button : {ui->按钮_预览, ui->按钮_添加文字, ui->按钮_添加线条, ui->按钮_添加方框, ui->按钮_添加列})
        button->setEnabled(open);
    ui->按钮_删除->setEnabled(m_scene->selectedItem() || m_scene->selectedColumn() >= 0);
    if (open)
        ui->标签_状态->setText(isModified() ? m_name + ModifiedMark : m_name);
}
