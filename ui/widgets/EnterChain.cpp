/*
 * Routes Enter from each registered widget to a Step: entry combos through their enterPressed
 * signal, other widgets through this object's event filter and the m_steps hash. run settles each
 * step in a fixed order: a button's action first, else the step's condition, else the focus move
 * followed by `after`. Choosing an item in a combo's list moves the focus through a direct
 * connection, outside the steps.
 */
#include "ui/widgets/EnterChain.h"

#include "ui/widgets/EntryComboBox.h"

#include <QKeyEvent>

EnterChain::EnterChain(QComboBox *productCombo, QObject *parent) : QObject(parent), m_product(productCombo)
{
}

bool EnterChain::productNamed() const
{
    return !m_product->currentText().isEmpty();
}

void EnterChain::link(QWidget *field, QWidget *next)
{
    link(field, [next] { return next; });
}

void EnterChain::link(QWidget *field, std::function<QWidget *()> next, std::function<void()> after)
{
    // Field steps are gated on productNamed, which is read again at each Enter rather than when
    // the field is linked.
    add(field, {field, [this] { return productNamed(); }, std::move(next), std::move(after), {}});
}

void EnterChain::linkPartner(EntryComboBox *partner, QWidget *next)
{
    add(partner, {partner, [partner] { return !partner->currentText().isEmpty(); }, [next] { return next; }, {}, {}});
}

void EnterChain::linkChoice(EntryComboBox *combo, QWidget *next)
{
    // `next` is the connection's context object, so the connection ends when that widget is
    // destroyed.
    connect(combo, &EntryComboBox::itemChosen, next, [next] { next->setFocus(Qt::OtherFocusReason); });
}

void EnterChain::onEnter(QWidget *button, std::function<void()> action)
{
    add(button, {button, {}, {}, {}, std::move(action)});
}

void EnterChain::add(QWidget *field, Step step)
{
    // An entry combo reports Enter itself, also while its list is open.
    if (auto *combo = qobject_cast<EntryComboBox *>(field)) {
        connect(combo, &EntryComboBox::enterPressed, this, [this, step = std::move(step)] { run(step); });
        return;
    }
    field->installEventFilter(this);
    // Registering the same plain widget again replaces its step here, whereas an entry combo would
    // gain a second connection and run both steps.
    m_steps.insert(field, step);
}

void EnterChain::run(const Step &step) const
{
    if (step.action) {
        step.action();
        return;
    }
    if (step.may && !step.may()) {
        step.field->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *next = step.next ? step.next() : nullptr;
    (next ? next : step.field)->setFocus(Qt::OtherFocusReason);
    if (step.after)
        step.after();
}

// Enter is taken here, whatever the modifiers, and goes no further: neither
// a dialog's default button nor a combo's own item insertion sees it.
bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const auto step = m_steps.constFind(watched);
    if (step == m_steps.constEnd())
        return false;
    run(*step);
    return true;
}
