/*
 * Fills an entry combo from a string list model of m_table's names: Load sets every name, and each
 * textTyped signal runs Filter, which sets the names ReadPartnerNames gives for the typed text and
 * drops the list down.
 */
#include "ui/sales/PartnerPicker.h"

#include "core/session/AppState.h"
#include "ui/widgets/EntryComboBox.h"

#include <QStringListModel>

PartnerPicker::PartnerPicker(EntryComboBox *combo, const PartnerTable &table, QObject *parent)
    : QObject(parent), m_combo(combo), m_table(table), m_model(new QStringListModel(this))
{
    m_combo->setModel(m_model);
    m_combo->setCurrentIndex(-1);
    connect(m_combo, &EntryComboBox::textTyped, this, &PartnerPicker::Filter);
}

void PartnerPicker::Load()
{
    m_combo->rebuildKeepingText([this] { m_model->setStringList(ReadPartnerNames(App().Database, m_table)); });
}

void PartnerPicker::Filter()
{
    const QString typed = m_combo->currentText();
    m_combo->rebuildKeepingText([&] { m_model->setStringList(ReadPartnerNames(App().Database, m_table, typed)); });
    m_combo->dropDown();
}
