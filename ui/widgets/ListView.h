#pragma once
// Puts a list model behind a report-style view with its column widths.

#include "core/models/RowTableModel.h"

class QAbstractItemModel;
class QTreeView;

void ShowList(QTreeView *view, QAbstractItemModel *model, const QList<ListColumn> &columns);
