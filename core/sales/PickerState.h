#pragma once
// What the product pickers remember between keystrokes and picks. It
// belongs to the run, not to a window: closing and reopening the sales or
// purchase window keeps it.

#include <QString>

// Per window: whether the filter has rebuilt the product list, and whether
// a lookup has shown the variant list. Enter in exact mode reads and clears
// them.
struct ProductListFlags {
    bool ListFiltered = false;
    bool VariantListShown = false;
};

struct PickerState {
    // The product picked last in the sales window: saving a line takes its
    // key, checks the quantity against its stock and costs the line with
    // its purchase price.
    qint32 PickedProductId = 0;
    QString PickedProductName;  // 商品名称: a line naming another product is refused
    QString PickedProductStock; // 库存量 as text at the moment of the pick
    QString PickedProductCost;  // 进价 as read

    // The pick no longer stands for the line being entered (the product
    // text was typed in since, or the order has left stock): the next line
    // needs a new pick.
    void ForgetPick() { PickedProductName.clear(); }

    ProductListFlags SalesList;
    ProductListFlags PurchaseList;
};
