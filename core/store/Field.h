#pragma once
// One value read from the current row of a record set, with its kind.
// Reading a value as a kind it cannot be (a text where a number, a Yes/No or
// a date is expected, or nothing where a number or Yes/No is expected) is a
// fault of the data, reported through the data-fault handler.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace store {

enum class FieldKind { Empty, Text, Number, Boolean, Date, Bytes };

class Field {
public:
    Field() = default;
    Field(FieldKind kind, QVariant value, QString column)
        : m_kind(kind), m_value(std::move(value)), m_column(std::move(column))
    {
    }

    FieldKind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == FieldKind::Empty; }

    // Any kind as text: numbers without a needless fractional part, dates as
    // year-month-day, nothing as empty text.
    QString text() const;
    double number() const;
    // Truncated toward zero.
    qint64 whole() const;
    bool yes() const;
    QDate date() const;

private:
    double numberOrFault(FieldKind expected) const;
    void reportWrongKind(FieldKind expected) const;

    FieldKind m_kind = FieldKind::Empty;
    QVariant m_value;
    QString m_column;
};

// The data store's faults end the program after they are reported; tests
// replace the handler to observe them (SetDataFaultHandler, below).
// The message names the column and the kinds; it holds no data values.
void ReportDataFault(const QString &message);
// A statement met a damaged page of the file: a data fault whose message
// sends the user to the restore of a backup.
void ReportDamagedFile();

// A value of the wrong kind in the database (a damaged store); the message
// names the column and the kinds, never a value. Default: logged only. The
// program shows it and ends; a test collects the messages.
using DataFaultHandler = std::function<void(const QString &message)>;
void SetDataFaultHandler(DataFaultHandler handler);
} // namespace store
