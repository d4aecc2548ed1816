#pragma once
// Line entry from the keyboard: Enter in a field of the line moves the
// focus to the next field, and choosing an item from a combo's list moves
// on at once. Every Enter step except the first one, out of the customer or
// supplier combo, happens only while a product name stands in the window's
// product combo; without one the focus stays where it is. The sales and the
// purchase window each build one chain over their own controls.

#include <QHash>
#include <QObject>
#include <functional>

class EntryComboBox;
class QComboBox;
class QWidget;

class EnterChain : public QObject {
    Q_OBJECT
public:
    explicit EnterChain(QComboBox *productCombo, QObject *parent = nullptr);

    // A product name stands in the combo; one blank counts as a name.
    bool productNamed() const;

    // Enter in `field` moves the focus to `next` while a product is named.
    void link(QWidget *field, QWidget *next);
    // As above, with the next field chosen when Enter comes (nullptr: the
    // focus stays) and `after` run once the focus has moved or stayed.
    void link(QWidget *field, std::function<QWidget *()> next, std::function<void()> after = {});
    // The first step: Enter in the customer or supplier combo moves on while
    // that combo holds a name of its own.
    void linkPartner(EntryComboBox *partner, QWidget *next);
    // Choosing an item of `combo`'s list moves the focus to `next`, whether
    // or not a product is named.
    void linkChoice(EntryComboBox *combo, QWidget *next);
    // Enter on `button` runs `action` (the last step: save or post the line).
    void onEnter(QWidget *button, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Step {
        QWidget *field = nullptr;
        std::function<bool()> may; // empty: always
        std::function<QWidget *()> next;
        std::function<void()> after;
        std::function<void()> action; // a button's step
    };
    void add(QWidget *field, Step step);
    void run(const Step &step) const;

    QComboBox *m_product;
    QHash<QObject *, Step> m_steps; // fields that take Enter as a key
};
