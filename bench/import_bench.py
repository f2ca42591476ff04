#!/usr/bin/env python3
"""The import's reading of a 1,000,000-line AAVSO data download against cut over the same
file: the median of run_bench.RUNS whole-process runs each, in rounds, with the peak
resident memory. Called by bench/run_import_bench."""

import argparse
import sys
from pathlib import Path

import run_bench

MIB = 1024 * 1024
LINES = 1_000_000
# The memory the issue allows: 16 MiB, and 16 bytes per estimate taken.
BASE_BYTES = 16 * MIB
BYTES_PER_ESTIMATE = 16


def counted_estimates(output):
    words = output.split()
    return int(words[words.index("estimates") + 1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--measure", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--before", help="an earlier kq_bench_import, its whole import timed "
                        "in the same rounds")
    arguments = parser.parse_args()
    run_bench.MEASURE = str(Path(arguments.measure).resolve())
    tool = str(Path(arguments.tool).resolve())
    folder = Path(arguments.work).resolve()
    folder.mkdir(parents=True, exist_ok=True)
    run_bench.subprocess.run([tool, "generate", str(folder), str(LINES)], check=True)
    size = (folder / "aavsodata.txt").stat().st_size
    counts = run_bench.subprocess.run([tool, "count", str(folder)], check=True,
                                      capture_output=True, text=True).stdout
    estimates = counted_estimates(counts)

    suite = run_bench.Suite()
    runs = {
        "cut": suite.add(["cut", "-d,", "-f1,2,5,6,18", "aavsodata.txt"], folder,
                         stdout=folder / "cut.txt"),
        "count": suite.add([tool, "count", str(folder)], folder),
        "map-pass": suite.add([tool, "map-pass", str(folder)], folder),
        "import": suite.add([tool, "import", str(folder)], folder),
    }
    if arguments.before:
        before = str(Path(arguments.before).resolve())
        runs["before"] = suite.add([before, "import", str(folder)], folder)
    suite.run()
    result = {key: run_bench.Suite.result(entry) for key, entry in runs.items()}
    cut = result["cut"]
    print(f"AAVSO download of {LINES:,} lines ({size:,} bytes), {estimates:,} estimates taken; "
          f"median of {run_bench.RUNS} runs")
    print(f"  {counts.strip()}")
    print(f"  cut -d, -f1,2,5,6,18: {cut.seconds * 1000:.1f} ms")
    limit = BASE_BYTES + BYTES_PER_ESTIMATE * estimates
    for key, name in (("count", "counting pass: reading, mapping, spooling"),
                      ("map-pass", "reading and mapping alone, nothing spooled"),
                      ("import", "whole import: counting pass + writing pass"),
                      ("before", "whole import, the earlier build")):
        if key not in result:
            continue
        run = result[key]
        ratio = run.seconds / cut.seconds
        print(f"  {name}: {run.seconds * 1000:.1f} ms, {ratio:.2f} x cut "
              f"({'met' if ratio < 3 else 'MISSED'} < 3 x), peak RSS "
              f"{run.peak_rss_bytes / MIB:.2f} MiB (limit {limit / MIB:.2f} MiB: "
              f"{'met' if run.peak_rss_bytes < limit else 'MISSED'})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
