#include "sales/DecimalInput.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void SetDecimalInput(QLineEdit *edit)
{
    static const QRegularExpression decimal(QStringLiteral("-?[0-9]*\\.?[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(decimal, edit));
}
