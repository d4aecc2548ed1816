/*
 * Runs FirstShortProductQuery with the threshold; any returned row means a shortage.
 */
#include "core/shell/StockWatch.h"

#include "core/store/Database.h"

bool HasShortProduct(const store::Database &db, int threshold)
{
    return !db.query(FirstShortProductQuery, {threshold}).isEof();
}
