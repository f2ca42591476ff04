#include "support/menu/menu_with.h"

#include "functions/menu_table.h"

namespace kq::test {

MenuTable menu_with(const MenuFunctions& functions) {
    MenuTable table = main_menu_table();
    for (auto& entry : table) {
        const auto function = functions.find(entry.key);
        entry.function = function == functions.end() ? nullptr : function->second;
    }
    return table;
}

}  // namespace kq::test
