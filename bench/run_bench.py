#!/usr/bin/env python3
"""Whole-program benchmarks of KQ against its baselines, in one run on the same files.

Every figure is the median of RUNS whole-process runs (wall time) made in interleaved
rounds, printed with its spread (the fastest and the slowest run), and the peak resident
memory of the process (its maximum over the runs). The floors are built with the
benchmarks: a hello world linked only to libc and libstdc++, and C programs that do the
least the export and the light curve must do. Called by script/bench.
"""

import argparse
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

RUNS = 7
STARTUP_REPEATS = 5
PROFILE = ("Star Friends\r\nAnn Observer\r\n1 Main St\r\nSpringfield\r\nIL\r\nUSA\r\n"
           "62701\r\nXYZ\r\n10x50 binoculars\r\n")
MIB = 1024 * 1024


class Measured:
    def __init__(self, seconds, peak_rss_bytes, fastest=None, slowest=None):
        self.seconds = seconds
        self.peak_rss_bytes = peak_rss_bytes
        self.fastest = seconds if fastest is None else fastest
        self.slowest = seconds if slowest is None else slowest

    def spread_text(self):
        """The spread of the rounds beside the median: the fastest and the slowest run."""
        return f"{self.fastest * 1000:.1f}-{self.slowest * 1000:.1f}"


MEASURE = None  # the launcher that times a process and reads its peak memory


def run_once(command, cwd, stdout=None):
    """Runs one process to its end; gives wall seconds, its peak RSS and its status."""
    launcher = [MEASURE] + (["--stdout", str(stdout)] if stdout else [])
    result = subprocess.run(launcher + [str(part) for part in command], cwd=cwd,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            check=True)
    seconds, rss_kib, status = result.stderr.split()
    return float(seconds), int(rss_kib) * 1024, int(status)


class Suite:
    """Every run of the benchmarks, made in rounds: each round runs every command once,
    so that KQ and its baselines meet the same load on a shared machine."""

    def __init__(self):
        self.entries = []

    def add(self, command, cwd, prepare=None, stdout=None, expect=(0,)):
        entry = {"command": command, "cwd": cwd, "prepare": prepare, "stdout": stdout,
                 "expect": expect, "times": [], "peak": 0}
        self.entries.append(entry)
        return entry

    def run(self):
        for _ in range(RUNS):
            for entry in self.entries:
                if entry["prepare"]:
                    entry["prepare"]()
                # Nothing another run wrote is left to go to the disk: a run that syncs
                # its own output waits for that alone.
                os.sync()
                seconds, rss, status = run_once(entry["command"], entry["cwd"], entry["stdout"])
                if status not in entry["expect"]:
                    sys.exit(f"bench: {' '.join(map(str, entry['command']))} ended with "
                             f"status {status}")
                entry["times"].append(seconds)
                entry["peak"] = max(entry["peak"], rss)

    @staticmethod
    def result(entry):
        if "times_of" in entry:
            parts = entry["times_of"]
            entry = {"times": [t for part in parts for t in part["times"]],
                     "peak": max(part["peak"] for part in parts)}
        return Measured(statistics.median(entry["times"]), entry["peak"], min(entry["times"]),
                        max(entry["times"]))


def durable_copy(source, target):
    """Copies a file and syncs it: its writeback then falls on no measured run (a run that
    syncs its own output would otherwise wait for it too)."""
    shutil.copyfile(source, target)
    with open(target, "rb") as copy:
        os.fsync(copy.fileno())


def merged(entries):
    """One figure of several entries of the suite: all their runs together."""
    return {"times_of": entries}


def write_keys(folder, name, keys):
    path = folder / name
    path.write_bytes(keys.encode("latin-1"))
    return name


def make_folder(path):
    path.mkdir(parents=True, exist_ok=True)
    (path / "Observer.dat").write_bytes(PROFILE.encode())
    return path


def settle(path):
    """Puts a generated file in the state of a file read from the disk: synced, dropped
    from the page cache and read through once, so the system's readahead holds it as it
    holds any file it has read (the pages of a file just written are kept in smaller
    pieces, which every reader of it then pays for in the kernel's copy)."""
    descriptor = os.open(path, os.O_RDONLY)
    try:
        os.fsync(descriptor)
        os.posix_fadvise(descriptor, 0, 0, os.POSIX_FADV_DONTNEED)
        while os.read(descriptor, 1 << 20):
            pass
    finally:
        os.close(descriptor)


def generate(generator, work):
    """The star files: 1,000,000 and 100,000 observations, and 1,000 files of 1,000."""
    pages = {}
    for label, count, seed in (("1m", 1_000_000, 1), ("100k", 100_000, 2)):
        folder = make_folder(work / label)
        output = subprocess.run([generator, "star", str(folder / "star.var"), str(count),
                                 str(seed)], check=True, capture_output=True, text=True)
        light_curve_waits, show_waits = map(int, output.stdout.split())
        pages[label] = (light_curve_waits, show_waits)
    # The 1M star file again, beside a NAME.aav of 1,000,000 other observers' estimates
    # over about the same years, for the light curve with its grey estimates.
    others = make_folder(work / "1m_aav")
    os.link(work / "1m" / "star.var", others / "star.var")
    subprocess.run([generator, "star", str(others / "star.aav"), "1000000", "3"], check=True,
                   capture_output=True)
    report = make_folder(work / "report")
    subprocess.run([generator, "report", str(report), "1000", "1000", "3"], check=True)
    report_3000 = make_folder(work / "report3000")
    subprocess.run([generator, "report", str(report_3000), "3000", "1000", "3"], check=True)
    nights = make_folder(work / "nights")
    subprocess.run([generator, "nights", str(nights / "star.var"), "1000000", "5"], check=True)
    for folder in (work / "1m", work / "100k", others, report, report_3000, nights):
        for path in folder.iterdir():
            settle(path)
    return pages


def idle_cpu_percent(kq, work, seconds=10):
    """CPU of the window at the main menu on Xvfb, as a percentage of one core."""
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        return None
    display = ":97"
    server = subprocess.Popen([xvfb, display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        environment = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
        program = subprocess.Popen([kq], cwd=make_folder(work / "idle"), env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(2)  # start-up and the first frame

            def cpu_ticks():
                fields = Path(f"/proc/{program.pid}/stat").read_text().rsplit(")", 1)[1].split()
                return int(fields[11]) + int(fields[12])  # utime + stime

            before = cpu_ticks()
            time.sleep(seconds)
            used = cpu_ticks() - before
            return 100.0 * used / (seconds * os.sysconf("SC_CLK_TCK"))
        finally:
            program.send_signal(signal.SIGTERM)
            try:
                program.wait(timeout=5)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
    finally:
        server.terminate()
        server.wait()


class Table:
    def __init__(self):
        self.rows = []

    def add(self, name, kq, baseline_name=None, baseline=None, target=None, met=None):
        self.rows.append((name, kq, baseline_name, baseline, target, met))

    def print(self):
        print(f"{'figure':<46} {'KQ':>9} {'spread':>13} {'peak RSS':>9}  {'baseline':<24} "
              f"{'base':>8} {'spread':>13} {'ratio':>7}  target")
        for name, kq, baseline_name, baseline, target, met in self.rows:
            kq_text = f"{kq.seconds * 1000:8.1f}ms" if kq else ""
            kq_spread = kq.spread_text() if kq else ""
            rss_text = f"{kq.peak_rss_bytes / MIB:7.2f}Mi" if kq else ""
            base_text = f"{baseline.seconds * 1000:6.1f}ms" if baseline else ""
            base_spread = baseline.spread_text() if baseline else ""
            ratio_text = f"{kq.seconds / baseline.seconds:7.3f}" if kq and baseline else ""
            target_text = f"{target} {'met' if met else 'MISSED'}" if target else ""
            print(f"{name:<46} {kq_text:>9} {kq_spread:>13} {rss_text:>9}  "
                  f"{baseline_name or '':<24} {base_text:>8} {base_spread:>13} {ratio_text:>7}  "
                  f"{target_text}")


def print_figures(result, pages):
    """The table of every figure, and the peak memory, from the results of one kq."""
    table = Table()
    startup, cut_big, cut_small = result["startup"], result["cut_big"], result["cut_small"]
    gnuplot_big = result.get("gnuplot")
    export_big, export_small = result["export_big"], result["export_small"]
    light_curve_big, light_curve_small = result["light_curve_big"], result["light_curve_small"]
    phase, minimum, reorder, aavso, show, printout = (
        result[key] for key in ("phase", "minimum", "reorder", "aavso", "show", "print"))

    hello, floor_export, floor_light_curve = (result[key] for key in
                                              ("hello", "floor_export", "floor_light_curve"))
    aavso_3000 = result["aavso_3000"]
    table.add("start-up to the main menu and exit (XY)", startup, "hello world (libstdc++)",
              hello, "<= 1.5 x hello", startup.seconds <= 1.5 * hello.seconds)
    table.add("export, 1M observations", export_big, "cut -c20-32,47-51", cut_big,
              "<= 0.35 x cut", export_big.seconds <= 0.35 * cut_big.seconds)
    table.add("export, 1M observations", export_big, "C floor (scan, 2 columns)", floor_export)
    table.add("export, 100k observations", export_small, "cut -c20-32,47-51", cut_small)
    table.add(f"light curve, every window ({pages['1m'][0] + 1}), 1M", light_curve_big,
              "C floor (parse, plot)", floor_light_curve, "<= 1.6 x floor",
              light_curve_big.seconds <= 1.6 * floor_light_curve.seconds)
    table.add(f"light curve, every window ({pages['1m'][0] + 1}), 1M", light_curve_big,
              "cut -c20-32,47-51", cut_big, "<= cut", light_curve_big.seconds <= cut_big.seconds)
    table.add(f"light curve, every window ({pages['100k'][0] + 1}), 100k", light_curve_small,
              "cut -c20-32,47-51", cut_small)
    light_curve_others = result["light_curve_others"]
    table.add("light curve, 1M, with a 1M NAME.aav", light_curve_others,
              "light curve, 1M, without", light_curve_big)
    for name, run, times_faster in (("light curve, 1M", light_curve_big, 15),
                                    ("phase diagram, 1M", phase, 10),
                                    ("EA minimum, 1M", minimum, 10)):
        table.add(name, run, "gnuplot 640x480 PNG", gnuplot_big,
                  f">= {times_faster} x faster" if gnuplot_big else None,
                  gnuplot_big is not None and gnuplot_big.seconds >= times_faster * run.seconds)
    table.add("Reorder File, 1M", reorder, "cut -c20-32,47-51", cut_big)
    # One change: under twice Reorder File's time, and within 16 MiB plus the index's
    # 8 bytes an observation.
    change_peak = 16 * MIB + 8 * 1_000_000
    for name, key in (("index", "correct_index"), ("replace one line", "correct_replace"),
                      ("delete one line", "correct_delete"),
                      ("the screen's edit and replace (kq --keys)", "correct_screen_replace"),
                      ("the screen's deletion (kq --keys)", "correct_screen_delete")):
        run = result[key]
        table.add(f"Correct Observations: {name}, 1M", run, "Reorder File, 1M", reorder,
                  "< 2 x Reorder, peak < 23.6 MiB",
                  run.seconds < 2 * reorder.seconds and run.peak_rss_bytes < change_peak)
    table.add("Correct Observations: sort, 1M", result["correct_sort"], "Reorder File, 1M",
              reorder)
    table.add("AAVSO report, 1,000 files of 1,000", aavso, "cut over the files",
              result["cut_report"])
    table.add("AAVSO report, 3,000 files of 1,000", aavso_3000, target="peak < 16 MiB",
              met=aavso_3000.peak_rss_bytes < 16 * MIB)
    table.add(f"Show Observations to the end ({pages['100k'][1]} pages), 100k", show,
              "cut -c20-32,47-51", cut_small, "<= 3 x cut", show.seconds <= 3 * cut_small.seconds)
    table.add("Print File, 1M, to a file", printout, "cut -c20-32,47-51", cut_big)
    minima, reorder_nights = result["minima"], result["reorder_nights"]
    table.add("Times of Minima, every night of 1M estimates", minima,
              "Reorder File on it", reorder_nights, "< 3 x Reorder, peak < 32 MiB",
              minima.seconds < 3 * reorder_nights.seconds and minima.peak_rss_bytes < 32 * MIB)

    table.print()
    print()
    kq_runs = [startup, export_big, export_small, light_curve_big, light_curve_small,
               light_curve_others, phase, minimum, reorder, aavso, aavso_3000, show, printout,
               minima, reorder_nights]
    peak = max(run.peak_rss_bytes for run in kq_runs)
    pairs = ((export_big, export_small, "export"),
             (light_curve_big, light_curve_small, "light curve"),
             (light_curve_others, light_curve_big, "light curve with NAME.aav (against without)"))
    flat = all(abs(a.peak_rss_bytes - b.peak_rss_bytes) <= MIB for a, b, _ in pairs)
    print(f"peak RSS of every run: {peak / MIB:.2f} MiB (target < 16 MiB: "
          f"{'met' if peak < 16 * MIB else 'MISSED'})")
    for a, b, name in pairs:
        print(f"  {name}: {a.peak_rss_bytes / MIB:.2f} MiB against {b.peak_rss_bytes / MIB:.2f}"
              f" MiB, difference {(a.peak_rss_bytes - b.peak_rss_bytes) / MIB:.2f} MiB")
    print(f"  each pair within 1 MiB: {'met' if flat else 'MISSED'}")



def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kq", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--measure", required=True)
    parser.add_argument("--floors", required=True, help="the folder of the kq_floor_* programs")
    parser.add_argument("--before", help="an earlier kq, run beside each run of --kq in the "
                                         "same rounds, for before-and-after figures")
    parser.add_argument("--correct", required=True,
                        help="kq_bench_correct, one change of Correct Observations")
    arguments = parser.parse_args()
    global MEASURE
    MEASURE = str(Path(arguments.measure).resolve())
    kq = str(Path(arguments.kq).resolve())
    work = Path(arguments.work).resolve()
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)

    print(f"KQ benchmarks, {time.strftime('%Y-%m-%d %H:%M %Z')}, {platform.node()}, "
          f"{platform.processor() or platform.machine()}, {os.cpu_count()} CPUs, "
          f"load {os.getloadavg()[0]:.1f}; median of {RUNS} runs each, in rounds")
    pages = generate(arguments.generator, work)
    big, small, report = work / "1m", work / "100k", work / "report"
    big_with_others = work / "1m_aav"
    report_3000 = work / "report3000"
    floors = Path(arguments.floors).resolve()
    gnuplot = shutil.which("gnuplot")


    suite = Suite()

    before = str(Path(arguments.before).resolve()) if arguments.before else None
    twins = {}  # the entry of each run of kq: the same run of the earlier kq

    def kq_run(folder, keys, screenshot=None, expect=(0,), prepare=None):
        name = f"{len(suite.entries)}.keys"
        arguments_after = ["--keys", write_keys(folder, name, keys), "--printer", "printed.txt"]
        if screenshot:
            arguments_after += ["--screenshot", screenshot]
        entry = suite.add([kq] + arguments_after, folder, prepare=prepare, expect=expect)
        if before:
            twins[id(entry)] = suite.add([before] + arguments_after, folder, prepare=prepare,
                                         expect=expect)
        return entry

    def cut(folder, *names):
        return suite.add(["cut", "-c20-32,47-51", *names], folder, stdout=folder / "cut.txt")

    def remove(path):
        return lambda: path.unlink(missing_ok=True)

    correct = str(Path(arguments.correct).resolve())

    def fresh_copy(folder, name):
        def prepare():
            durable_copy(folder / "star.var", folder / f"{name}.var")
            (folder / f"{name}.bak").unlink(missing_ok=True)
        return prepare

    def correct_run(action):
        return suite.add([correct, action, "correct.var"], big,
                         prepare=fresh_copy(big, "correct"))

    # The same two columns (Julian Date, magnitude) that gnuplot draws into a 640 x 480 PNG.
    with open(big / "points.txt", "wb") as out:
        subprocess.run(["cut", "-c20-32,47-51", "star.var"], cwd=big, check=True, stdout=out)
    gnuplot_script = ("set terminal png size 640,480; set output 'gnuplot.png'; "
                      "plot 'points.txt' using 1:2 with points pt 7 ps 0.3 notitle")

    # Each KQ run stands next to its floor or baseline in the round, so that both meet
    # the same state of the machine (caches, load).
    # Start-up takes a few milliseconds: it runs five times a round, each time beside the
    # hello world, and the five count as five runs.
    startup_pairs = [(kq_run(big, "XY"), suite.add([floors / "kq_floor_hello"], big))
                     for _ in range(STARTUP_REPEATS)]
    runs = {
        "startup": merged([kq for kq, _ in startup_pairs]),
        "hello": merged([hello for _, hello in startup_pairs]),
        "cut_big": cut(big, "star.var"),
        "export_big": kq_run(big, "Ostar\rexport.txt\rMXY", prepare=remove(big / "export.txt")),
        "floor_export": suite.add([floors / "kq_floor_export", "star.var"], big,
                                  stdout=big / "floor_export.txt"),
        "light_curve_big": kq_run(big, "Gstar\r" + "M" * pages["1m"][0],
                                  screenshot="light_curve.png", expect=(3,)),
        "floor_light_curve": suite.add([floors / "kq_floor_light_curve", "star.var"], big,
                                       stdout=big / "floor_screen.raw"),
        "light_curve_others": kq_run(big_with_others, "Gstar\r" + "M" * pages["1m"][0],
                                     screenshot="light_curve.png", expect=(3,)),
        "cut_small": cut(small, "star.var"),
        "export_small": kq_run(small, "Ostar\rexport.txt\rMXY",
                               prepare=remove(small / "export.txt")),
        "light_curve_small": kq_run(small, "Gstar\r" + "M" * pages["100k"][0],
                                    screenshot="light_curve.png", expect=(3,)),
        "show": kq_run(small, "Sstar\r" + "C" * pages["100k"][1] + "XY"),
        "phase": kq_run(big, "Pstar\r1\r", screenshot="phase.png", expect=(3,)),
        "minimum": kq_run(big, "Vstar\r", screenshot="minimum.png", expect=(3,)),
        "reorder": kq_run(big, "Dreorder\rXY", prepare=lambda: durable_copy(big / "star.var",
                                                                         big / "reorder.var")),
        "correct_index": correct_run("index"),
        "correct_replace": correct_run("replace"),
        "correct_delete": correct_run("delete"),
        "correct_sort": correct_run("sort"),
        # The same changes through the screen: the listing, the line chosen, the edit with
        # every value kept (nine Enters) or the deletion, "Y", the list shown again.
        "correct_screen_replace": kq_run(big, "Ccorrect\r100000\re" + "\r" * 9 + "yM\rXY",
                                         prepare=fresh_copy(big, "correct")),
        "correct_screen_delete": kq_run(big, "Ccorrect\r100000\rdyM\rXY",
                                        prepare=fresh_copy(big, "correct")),
        "cut_report": cut(report, *sorted(p.name for p in report.glob("star*.var"))),
        "aavso": kq_run(report, "A1859\r5\rN\r1\rYMXY"),
        "aavso_3000": kq_run(report_3000, "A1859\r5\rN\r1\rYMXY"),
        "print": kq_run(big, "Rstar\rPMXY", prepare=remove(big / "printed.txt")),
        # Every night of a million estimates in nights of 20 to 60, timed and listed.
        "minima": kq_run(work / "nights", "Tstar\r", screenshot="minima.png", expect=(3,)),
        "reorder_nights": kq_run(work / "nights", "Dreorder\rXY",
                                 prepare=lambda: durable_copy(work / "nights" / "star.var",
                                                              work / "nights" / "reorder.var")),
    }
    if gnuplot:
        runs["gnuplot"] = suite.add([gnuplot, "-e", gnuplot_script], big)
    suite.run()
    if before:
        print("After (--kq):")
    print_figures({key: Suite.result(entry) for key, entry in runs.items()}, pages)
    if before:
        print()
        print(f"Before (--before {before}), in the same rounds:")

        def twin(entry):
            if "times_of" in entry:
                return merged([twins.get(id(part), part) for part in entry["times_of"]])
            return twins.get(id(entry), entry)

        print_figures({key: Suite.result(twin(entry)) for key, entry in runs.items()}, pages)
    idle = idle_cpu_percent(kq, work)
    if idle is None:
        print("idle CPU: Xvfb not found, not measured")
    else:
        print(f"idle CPU of the window at the main menu on Xvfb, 10 s: {idle:.2f} % of one core "
              f"(target < 1 %: {'met' if idle < 1 else 'MISSED'})")


if __name__ == "__main__":
    main()
