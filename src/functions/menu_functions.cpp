#include "functions/menu_functions.h"

#include "app/observer_profile.h"
#include "entry/make_new_file.h"
#include "entry/update_file.h"
#include "graphs/ea_minimum.h"
#include "graphs/light_curve.h"
#include "graphs/phase_diagram.h"
#include "report/report_dialog.h"
#include "tools/export_for_analysis.h"
#include "tools/list_star_files.h"
#include "tools/print_file.h"
#include "tools/reorder_file.h"
#include "tools/show_help.h"
#include "tools/show_observations.h"

namespace kq {

MenuFunctions menu_functions() {
    return {
        {'H', show_help},          {'M', make_new_file},       {'U', update_file},
        {'L', list_star_files},    {'S', show_observations},   {'G', draw_light_curve},
        {'P', draw_phase_diagram}, {'V', draw_ea_minimum},     {'R', print_file},
        {'A', run_monthly_report}, {'O', export_for_analysis}, {'D', reorder_file},
        {'E', rewrite_profile},
    };
}

}  // namespace kq
