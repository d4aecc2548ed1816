// Writes the database a new shop starts with, unless a database is there
// already: a shop's data is never overwritten by a build.

#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_delivered_db <path of kq.mdb>\n";
        return 2;
    }
    if (const QString problem = store::SettingsProblem(); !problem.isEmpty()) {
        err << problem << "\n";
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    if (!store::CreateDeliveredDatabase(path, store::DatabasePassword(), store::AdminDefaultPassword())) {
        err << "could not write the delivered database " << path << "\n";
        return 1;
    }
    return 0;
}
