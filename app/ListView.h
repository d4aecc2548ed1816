#pragma once
// Puts a list model behind a report-style view with its column widths.

#include "app/RowTableModel.h"

class QAbstractItemModel;
class QTreeView;

void ShowList(QTreeView *view, QAbstractItemModel *model, const QList<ListColumn> &columns);
