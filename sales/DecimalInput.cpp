#include "sales/DecimalInput.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void AllowDecimalInputOnly(QLineEdit *box)
{
    // ASCII digits only: full-width digits would look like a number and be worth 0.
    static const QRegularExpression decimal(QStringLiteral("-?[0-9]*\\.?[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(decimal, box));
}
