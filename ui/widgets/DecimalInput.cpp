#include "ui/widgets/DecimalInput.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

// ASCII digits only: full-width digits would look like a number and be worth 0.

void AllowDecimalInputOnly(QLineEdit *box)
{
    static const QRegularExpression decimal(QStringLiteral("-?[0-9]*\\.?[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(decimal, box));
}

void AllowDigitsOnly(QLineEdit *box)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(digits, box));
}
