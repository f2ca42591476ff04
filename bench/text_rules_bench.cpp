// The text rules run for every line KQ reads or writes: a star file of a lifetime of
// observations is read whole by every graph and by the report.
#include <benchmark/benchmark.h>

#include <string>

#include "text/file_field.h"
#include "text/number_format.h"
#include "text/number_reading.h"

namespace {

const char* const OBSERVATION_TEMPLATE = "##/##/####  ##:##  #######.####  ##.# ##.#     ##.#  & &";

void format_observation_line(benchmark::State& state) {
    const kq::Template parsed(OBSERVATION_TEMPLATE);
    const std::vector<kq::TemplateValue> values = {12.0,
                                                   11.0,
                                                   2001.0,
                                                   21.0,
                                                   5.0,
                                                   2452226.378472222,
                                                   11.2,
                                                   11.8,
                                                   10.6,
                                                   std::string("A       "),
                                                   std::string("clouds              ")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(parsed.format(values));
    }
}
BENCHMARK(format_observation_line);

void read_star_file_fields(benchmark::State& state) {
    const std::string line =
        "12/11/2001  21: 5  2452226.3785  11.2 11.8     10.6  A        clouds              \r\n";
    std::string file;
    for (int i = 0; i < state.range(0); ++i) {
        file += line;
    }
    for (auto _ : state) {
        kq::FieldReader reader(file);
        double sum = 0;
        while (!reader.at_end()) {
            const std::string field = reader.read_field();
            sum += kq::parse_number(field.substr(19, 13));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(read_star_file_fields)->Arg(10000);

}  // namespace
