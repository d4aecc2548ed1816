#pragma once
// Writing a template back to its file, and which files are the system's
// templates. A template is only ever written inside the program folder,
// under one of the system's own template names.

#include "core/reports/engine/ReportTemplate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace reports {

// The template as the JSON text ParseReportTemplate reads back.
QByteArray ReportTemplateJson(const ReportTemplate &layout);

// The file names of the system's templates, in a fixed order.
const QStringList &SystemTemplateNames();
// The path of a system template in the program folder; nothing for any
// other name.
std::optional<QString> SystemTemplatePath(const QString &name);

// Reads a template file; nothing (and why in `error`) when it cannot be
// read or is damaged.
std::optional<ReportTemplate> ReadReportTemplate(const QString &path, QString *error);

// Writes the template into a new file beside `path` and puts it in place
// only when it is whole: a failure leaves the old file as it was. False,
// with the reason in `error`, on failure.
bool SaveReportTemplate(const ReportTemplate &layout, const QString &path, QString *error);

} // namespace reports
