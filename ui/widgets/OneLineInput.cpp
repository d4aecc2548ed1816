#include "ui/widgets/OneLineInput.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace {
bool BreaksTheLine(QChar c)
{
    switch (c.unicode()) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// A validator that puts the text on one line first and then hands it to
// the box's own validator, if it has one. A validator sees every change
// of the text before the box takes it, however the change came.
class OneLineValidator : public QValidator {
    Q_OBJECT
public:
    explicit OneLineValidator(QObject *parent) : QValidator(parent) {}

    void wrap(const QValidator *own) { m_own = own; }

    State validate(QString &input, int &pos) const override
    {
        input = OneLine(input, &pos);
        return m_own ? m_own->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (m_own)
            m_own->fixup(input);
    }

private:
    QPointer<const QValidator> m_own;
};

void HoldToOneLine(QLineEdit *box)
{
    const QValidator *current = box->validator();
    if (qobject_cast<const OneLineValidator *>(current))
        return;
    // A spin box checks its own text as a number, which no line break
    // passes.
    if (qobject_cast<QAbstractSpinBox *>(box->parent()))
        return;
    // One per box: a validator set on the box since is wrapped in turn.
    auto *holder = box->findChild<OneLineValidator *>(QString(), Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = new OneLineValidator(box);
    holder->wrap(current);
    box->setValidator(holder);
    // A validator checks changes only: what the window wrote before (a
    // stored text with a break, filled in by its constructor) is joined
    // now, or saving would write it back as it was.
    const QString text = box->text();
    if (const QString line = OneLine(text); line != text)
        box->setText(line);
}

// Catches each box as it is first polished and again whenever input may
// come (a validator set in the meantime is wrapped too). An editable combo
// box hands keys and focus to its edit field directly, past any filter.
class OneLineWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                HoldToOneLine(box);
            else if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->lineEdit())
                HoldToOneLine(combo->lineEdit());
            break;
        default:
            break;
        }
        return false;
    }
};
} // namespace

QString OneLine(const QString &text, int *caret)
{
    if (std::none_of(text.cbegin(), text.cend(), BreaksTheLine))
        return text;
    QString line;
    line.reserve(text.size());
    bool blankDue = false; // a run of breaks after some text
    int movedCaret = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (BreaksTheLine(text.at(i))) {
            blankDue = !line.isEmpty();
        } else {
            if (blankDue)
                line += QLatin1Char(' ');
            blankDue = false;
            line += text.at(i);
        }
        // A caret after a run of breaks stands after its blank.
        if (caret && i + 1 == *caret)
            movedCaret = int(line.size()) + (blankDue ? 1 : 0);
    }
    if (caret)
        *caret = std::min(movedCaret, int(line.size()));
    return line;
}

void KeepTextBoxesOnOneLine()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<OneLineWatch *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new OneLineWatch(app));
}

#include "OneLineInput.moc"
