#pragma once
// The report designer (报表设计器1): opens one of the system's templates
// from the program folder, shows it on a design sheet, lets its paper,
// bands, items and grid be edited, each step undoable, previews it with
// the rows its window would show, and saves it back to its file. Nothing
// beyond the template limits can be entered.

#include "core/reports/engine/TemplateEdits.h"
#include "ui/reports/designer/TemplateCatalog.h"

#include <QWidget>
#include <functional>
#include <memory>

class DesignerScene;
class QUndoStack;
namespace Ui {
class ReportDesigner;
}

class ReportDesigner : public QWidget {
    Q_OBJECT
public:
    explicit ReportDesigner(QWidget *parent = nullptr);
    ~ReportDesigner() override;

    // What previews and the field list read.
    void setTemplateData(const TemplateData &data);

    // Lists the system templates present in the program folder and opens
    // the first; false when there is none.
    bool openFirstTemplate();
    // Opens a system template by its file name; says why and keeps what is
    // open when it cannot be read.
    bool openTemplate(const QString &name);
    // Writes the template back to its file; says why on failure.
    bool saveTemplate();
    // Before the template is left: asks whether to save unsaved changes
    // (yes, no, or cancel to stay). False when the user stays, or when the
    // changes should have been saved and could not be.
    bool mayLeaveTemplate();

    QString templateName() const { return m_name; }
    bool isModified() const;
    const reports::ReportTemplate &layout() const { return m_layout; }
    DesignerScene *scene() const { return m_scene; }
    QUndoStack *undoStack() const { return m_undo; }

    // Takes the template as the undo stack hands it back.
    void applyLayout(const reports::ReportTemplate &layout);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Records one change of the template as an undoable step. Steps with
    // the same merge key on the same target (an item, a column) join into
    // one, as arrow keys held down do.
    void edit(const QString &what, const std::function<bool(reports::ReportTemplate &)> &change, int mergeKey = -1);
    void editItem(const QString &what, const std::function<bool(reports::ReportItem &)> &change, int mergeKey = -1);
    void editColumn(const QString &what, const std::function<bool(reports::GridColumn &)> &change, int mergeKey = -1);
    void editItemBox(const QRectF &box);
    void editPageSize(const QSizeF &size);

    void onTemplateChosen(int index);
    void onItemBoxEdited(const reports::ItemRef &ref, const QRectF &box);
    void onAddItem(reports::ItemKind kind);
    void onAddColumn();
    void onInsertColumn();
    void onMoveColumn(int step);
    void onDelete();
    void onPreview();
    void onZoomChosen();

    void connectProperties();
    void connectPageProperties();
    void showProperties();
    void showPageProperties();
    void showHelp();
    void updateState();
    int selectionKey() const;

    std::unique_ptr<Ui::ReportDesigner> ui;
    DesignerScene *m_scene = nullptr;
    QUndoStack *m_undo = nullptr;
    reports::ReportTemplate m_layout;
    QString m_name;
    TemplateData m_data;
    QString m_refusal;      // why the last change was not made, until the next one
    bool m_showing = false; // the program is writing the property controls
};
