#include "functions/menu_table.h"

#include <stdexcept>

#include "app/observer_profile.h"
#include "entry/correct_observations.h"
#include "entry/make_new_file.h"
#include "entry/update_file.h"
#include "graphs/ea_minimum.h"
#include "graphs/find_period.h"
#include "graphs/light_curve.h"
#include "graphs/phase_diagram.h"
#include "graphs/times_of_minima.h"
#include "report/import_aavso_data.h"
#include "report/report_dialog.h"
#include "tools/export_for_analysis.h"
#include "tools/list_star_files.h"
#include "tools/print_file.h"
#include "tools/reorder_file.h"
#include "tools/show_help.h"
#include "tools/show_observations.h"

namespace kq {

// Row, key, hot letter and its column, the cyan pieces and their columns, the function.
// Most captions are the hot letter at column 25 and the rest from column 26; where the
// hot letter stands inside the word, the word is printed in two pieces around it.
const MenuTable& main_menu_table() {
    static const MenuTable table = {
        {7, 'H', 'H', 25, {"elp", nullptr}, {26, 0}, show_help},
        {7, 'C', 'C', 53, {"orrect Observations", nullptr}, {54, 0}, correct_observations},
        {8, 'M', 'M', 25, {"ake New File", nullptr}, {26, 0}, make_new_file},
        {8, 'T', 'T', 53, {"imes of Minima", nullptr}, {54, 0}, times_of_minima},
        {9, 'U', 'U', 25, {"pdate File", nullptr}, {26, 0}, update_file},
        {9, 'I', 'I', 53, {"mport AAVSO Data", nullptr}, {54, 0}, import_aavso_data},
        {10, 'L', 'L', 25, {"ist Files", nullptr}, {26, 0}, list_star_files},
        {11, 'S', 'S', 25, {"how Observations", nullptr}, {26, 0}, show_observations},
        {12, 'G', 'G', 25, {"raphic J.D./Mag", nullptr}, {26, 0}, draw_light_curve},
        {13, 'P', 'P', 25, {"hase Graphic", nullptr}, {26, 0}, draw_phase_diagram},
        {14, 'V', 'V', 25, {"ariable EA (minimum)", nullptr}, {26, 0}, draw_ea_minimum},
        {15, 'R', 'r', 26, {"P", "int File"}, {25, 27}, print_file},
        {16, 'A', 'A', 25, {"AVSO monthly report", nullptr}, {26, 0}, run_monthly_report},
        {17, 'O', 'O', 25, {"utput Data Analisys", nullptr}, {26, 0}, export_for_analysis},
        {18, 'D', 'd', 29, {"Reor", "er File"}, {25, 30}, reorder_file},
        {19, 'E', 'e', 26, {"R", "write Observer.dat File"}, {25, 27}, rewrite_profile},
        {20, EXIT_KEY, 'x', 26, {"E", "it"}, {25, 27}, nullptr},
        {21, 'F', 'F', 25, {"ind Period", nullptr}, {26, 0}, find_period},
    };
    return table;
}

char menu_key(void (*screen)(Session&)) {
    for (const MenuEntry& entry : main_menu_table()) {
        const auto* function = entry.function.target<void (*)(Session&)>();
        if (function != nullptr && *function == screen) {
            return entry.key;
        }
    }
    throw std::logic_error("menu_key: the screen has no entry in the main menu");
}

std::string menu_function_keys() {
    std::string keys;
    for (const MenuEntry& entry : main_menu_table()) {
        if (entry.function) {
            keys += entry.key;
        }
    }
    return keys;
}

}  // namespace kq
