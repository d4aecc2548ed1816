#pragma once
// Clearing the books: the order tables dropped, the stock, purchases and
// sales (and on request the suppliers and customers) emptied; settings,
// company and users stay, and so does every counter of the file, so that
// the keys handed out go on where they stood.

#include "core/admin/DatabaseCopies.h"

#include <QByteArray>

namespace store {
class Database;
}

enum class ClearOutcome {
    Cleared,
    Unchanged,          // failed; the file is as it was
    ClearedNotReopened, // the cleared file is in place, but `db` could not open it again
};

// Clears the books of `db`, open with `key`, as a whole or not at all.
// The cleared file is written beside the live one as a new file (the kept
// tables' rows copied, the order tables left out) and renamed over it; `db`
// is then open on it. Dropping tens of thousands of tables one by one
// rewrites the schema each time; the new file costs as much at any age.
// A file with triggers, views or statistics of its own is cleared by the
// statements themselves in one transaction, so that they act as they would.
ClearOutcome ClearBooks(store::Database &db, const QByteArray &key, bool withPartners,
                        const CopyProgress &progress = {});

// Where the cleared file is written before it takes the live file's place.
QString ClearedFilePath(const QString &livePath);
