#pragma once
// Outside programs while the object lives: what the program would start or
// open is recorded instead, and answered as started or not.

#include "core/base/OutsidePrograms.h"

#include <QList>
#include <QStringList>
#include <QUrl>

struct RecordingPrograms : OutsidePrograms {
    RecordingPrograms() { SetOutsidePrograms(this); }
    ~RecordingPrograms() override { SetOutsidePrograms(nullptr); }
    RecordingPrograms(const RecordingPrograms &) = delete;
    RecordingPrograms &operator=(const RecordingPrograms &) = delete;

    bool startDetached(const QString &program) override
    {
        started << program;
        return succeed;
    }
    bool openLink(const QUrl &link) override
    {
        opened << link;
        return succeed;
    }

    QStringList started;
    QList<QUrl> opened;
    bool succeed = true;
};
