#pragma once
// What the designer knows of each system template: the report it lays out,
// and the rows its window would show, so that the designer can name the
// template, list the fields it may use and preview it with real data.

#include "core/reports/engine/Report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the previews read, handed in by the window that opens the designer.
struct TemplateData {
    QString connection; // the reporting connection; empty: sample rows only
    QString companyName;
    int alarmThreshold = 0;
    QDate today;
};

// "库存明细表 (kc.grf)": the report a template lays out, and its file.
QString TemplateCaption(const QString &file);

// The fields the rows of the template's report carry, as its statement
// gives them; empty when the database cannot be read.
QStringList TemplateFields(const QString &file, const TemplateData &data);

// Fills the report (its layout set) as its window would: the title memo
// and the statement's rows, or a few sample rows when there are none.
void FillTemplatePreview(reports::Report &report, const QString &file, const TemplateData &data);
