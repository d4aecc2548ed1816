/*
 * True when FirstShortProductQuery, run with the threshold, yields at least one row.
 */
#include "app/StockWatch.h"

#include "store/Database.h"

bool HasShortProduct(const store::Database &db, int threshold)
{
    return !db.query(FirstShortProductQuery, {threshold}).isEof();
}
