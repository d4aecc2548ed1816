#pragma once
// The customer picker of the sales window and the supplier picker of the
// purchase window: the names kept in their table, narrowed by input code
// on every change of the typed text. The user may pick a listed name or
// type a new one.

#include "core/sales/PartnerNames.h"

#include <QObject>

class EntryComboBox;
class QStringListModel;

class PartnerPicker : public QObject {
    Q_OBJECT
public:
    PartnerPicker(EntryComboBox *combo, const PartnerTable &table, QObject *parent);

    // LoadCustomerList, LoadSupplierList: every name again.
    void Load();

private:
    // FilterCustomerList, FilterSupplierList: on every change by typing.
    void Filter();

    EntryComboBox *m_combo;
    PartnerTable m_table;
    QStringListModel *m_model;
};
