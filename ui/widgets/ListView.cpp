/*
 * Sets the model first, since the header's sections come from it, then fixes the column order and
 * gives column i the width columns[i].width.
 */
#include "ui/widgets/ListView.h"

#include <QHeaderView>
#include <QTreeView>

void ShowList(QTreeView *view, QAbstractItemModel *model, const QList<ListColumn> &columns)
{
    view->setModel(model);
    view->header()->setSectionsMovable(false);
    for (int i = 0; i < columns.size(); ++i)
        view->header()->resizeSection(i, columns[i].width);
}
