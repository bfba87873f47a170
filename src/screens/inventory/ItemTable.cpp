/*
 * Turns the item list into one constant table and finds its rows by item or by name.
 */
#include "screens/inventory/ItemTable.h"

namespace vantrel {

namespace {

constexpr ItemPlacement CLOSE_UP{160, 30, 392, 392};
constexpr ItemPlacement WIDE_CLOSE_UP{110, 30, 512, 392};

constexpr std::array<ItemInfo, ITEM_COUNT> ITEMS{{
#define VANTREL_ITEM_ROW(KEY, SMALL, DETAIL, WIDE, TEXT) \
    {Item::KEY, "item_" #KEY, SMALL, DETAIL, WIDE ? WIDE_CLOSE_UP : CLOSE_UP, TEXT},
    VANTREL_ITEMS(VANTREL_ITEM_ROW)
#undef VANTREL_ITEM_ROW
}};

} // namespace

const std::array<ItemInfo, ITEM_COUNT>& itemTable() { return ITEMS; }

// The enum value is the row index, so Item::Chains, value 3, reads ITEMS[3]; the argument must be
// a listed item.
const ItemInfo& itemInfo(Item item) { return ITEMS[static_cast<std::size_t>(item)]; }

std::optional<Item> itemNamed(std::string_view name) {
    for (const ItemInfo& row : ITEMS)
        if (row.name == name) return row.item;
    return std::nullopt;
}

} // namespace vantrel
