#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every benchmark program and prints one table of figures and targets.

Each program writes Google Benchmark's JSON; its peak resident memory comes
from wait4. Usage: bench_table.py <folder of benchmark programs>
"""
import json
import os
import subprocess
import sys
import tempfile

EXAM_BYTES = 32769 * 3637  # the largest exam: header and 32768 questions
GIFT_BYTES = 15083836  # interchange_bench's generated GIFT bank of 32768 questions
MIB = 1024 * 1024

# A benchmark timed as interleaved pairs with its floor (bench/PairedTiming.h)
# reports its own ratio, the median of the pairs'.
PAIRED = "paired"

# (program, benchmark, what is measured, target in ms, or the benchmark it is
#  compared with, or PAIRED, and the largest ratio allowed)
ROWS = [
    ("load_bench", "BM_LoadExam", "load 32768 questions vs raw read", ("BM_RawRead", 1.5)),
    ("draw_bench", "BM_DrawNearlyAllOfTheLargestExam", "draw 32767 of 32768", 10.0),
    ("history_bench", "BM_HistoryViewer/100000", "history viewer, 100,000 records", 100.0),
    ("progress_bench", "BM_ProgressChart/100000", "progress chart, 100,000 records", 250.0),
    ("results_bench", "BM_ResultsWindow/32767", "results window, 32767 questions", 100.0),
    ("editor_bench", "BM_OpenEditor/32768", "editor opens on 32768 questions", 500.0),
    ("editor_bench", "BM_OpenEditor/32767", "editor opens on 32767 questions", 500.0),
    ("editor_bench", "BM_AddAtEnd", "Add at the end (32767 -> 32768)", 50.0),
    ("editor_bench", "BM_SavePairs", "Save 32768 vs new file + rename", (PAIRED, 2.0)),
    ("topicswindow_bench", "BM_OpenTopicsWindow", "File > Topics..., 32768 in 1000 topics",
     100.0),
    ("interchange_bench", "BM_ImportGiftPairs", "GIFT import 32768 vs read + safe write",
     (PAIRED, 2.0)),
    ("interchange_bench", "BM_ExportGiftPairs", "GIFT export 32768 vs read + safe write",
     (PAIRED, 2.0)),
    ("interchange_bench", "BM_ImportMoodleXmlPairs", "XML import 32768 vs XML read + write",
     (PAIRED, 1.5)),
    ("interchange_bench", "BM_ImportQtiPairs", "QTI 2.1 import 32768 vs XML read + write",
     (PAIRED, 2.0)),
    ("interchange_bench", "BM_ExportQtiPairs", "QTI 2.1 export 32768 vs read + safe write",
     (PAIRED, 2.0)),
    ("interchange_bench", "BM_ExportCanvasQtiPairs", "Canvas export 32768 vs read + safe write",
     (PAIRED, 2.0)),
    ("memory_bench", "BM_RecordRun/100", "memory: record a run of 100", 30.0),
    ("memory_bench", "BM_RecordRun/32767", "memory: record a run of 32767", 400.0),
    ("memory_bench", "BM_RecordRunWithPredictions/32767",
     "memory: record a Run of 32767 with its forecasts", 400.0),
    ("memory_bench", "BM_RecallMemory", "memory: read 32768 questions", 40.0),
    ("memory_bench", "BM_PracticeDraw", "Practice draw 32767 of 32768", 10.0),
    ("memory_bench", "BM_KeysOf", "memory: keys of 32768 questions", 200.0),
    ("memory_bench", "BM_RebuildStates", "memory: rebuild from 10^5 reviews", 200.0),
    ("forecast_bench", "BM_Forecast/100", "forecast: 32768 remembered, N 100", 20.0),
    ("forecast_bench", "BM_Forecast/32767", "forecast: 32768 remembered, N 32767", 20.0),
    ("forecast_bench", "BM_BlueprintForecast/1", "forecast: blueprint, 1000 nodes, N 1000", 20.0),
    ("forecast_bench", "BM_BlueprintForecast/10", "forecast: blueprint, 1000 nodes, N 10000",
     20.0),
    ("forecast_bench", "BM_BlueprintForecast/32", "forecast: blueprint, 1000 nodes, N 32000",
     20.0),
    ("forecast_bench", "BM_ForecastChart", "forecast chart: 30 days, 32768", 100.0),
    ("forecast_bench", "BM_BlueprintForecastChart", "forecast chart: 30 days, blueprint of 1000",
     100.0),
    ("forecast_bench", "BM_Calibration", "calibration of 10^6 forecasts", 100.0),
    ("fit_bench", "BM_FitWeights", "fit the weights to 10^5 reviews", 2000.0),
    ("statistics_bench", "BM_OpenStatistics",
     "statistics window open, 32768, 10^6 forecasts", 150.0),
    ("statistics_bench", "BM_ShowCalibration",
     "statistics: Calibration tab, 10^6 forecasts", 150.0),
    ("statistics_bench", "BM_SortStatistics/TextUp", "statistics: sort by Text, up", 150.0),
    ("statistics_bench", "BM_SortStatistics/TextDown", "statistics: sort by Text, down", 150.0),
    ("statistics_bench", "BM_SortStatistics/MissedUp", "statistics: sort by Missed, up", 150.0),
    ("statistics_bench", "BM_SortStatistics/MissedDown", "statistics: sort by Missed, down",
     150.0),
    ("statistics_bench", "BM_SortStatistics/RecallUp", "statistics: sort by Recall, up", 150.0),
    ("exit_bench", "BM_ProgramEndsAfterItsWindowCloses", "program ends after its window closes",
     300.0),
    ("exit_bench", "BM_ProgramEndsOnAnXDesktop", "program ends, X desktop with D-Bus", 300.0),
]
# Benchmarks that skip themselves where a tool they need is missing (Xvfb,
# dbus-daemon): shown as skipped then, not failed.
MAY_SKIP = {("exit_bench", "BM_ProgramEndsOnAnXDesktop")}
# Figures a benchmark reports as a counter rather than as its time:
# (program, benchmark, counter, what is measured, unit, largest allowed value).
COUNTER_ROWS = [
    ("statistics_bench", "BM_OpenStatisticsPeak", "peak_growth_MiB",
     "statistics window open: peak growth", "MiB", 64.0),
]
# Shown for comparison, with no target: the save against overwriting the
# bytes in place, which no save that cannot tear the file can match.
INFO_ROWS = [
    ("editor_bench", "BM_Save", "Save 32768 vs in-place write", "BM_WriteFileOnce"),
]
# Peak memory targets: one load, in a process of its own, stays within the
# file plus 64 MB.
# One GIFT import stays within the exam plus three times the bank plus 64 MB.
# One import of a QTI 2.1 package of 32768 items stays within 250 MiB.
PEAK_RUNS = [("load_bench", ["--peak-child"], "one load of 32768 questions",
              EXAM_BYTES + 64 * MIB),
             ("interchange_bench", ["--peak-child"], "one GIFT import (+ 3 x bank)",
              EXAM_BYTES + 3 * GIFT_BYTES + 64 * MIB),
             ("interchange_bench", ["--peak-qti"], "one QTI 2.1 package import",
              250 * MIB)]


def run(program):
    """Runs one benchmark program; returns its times and its counters by name, the
    reasons of those that skipped themselves, and its peak RSS."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    proc = subprocess.Popen(
        [program, "--benchmark_out=" + path, "--benchmark_out_format=json",
         "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    stderr = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{program} failed:\n{stderr}")
    with open(path) as f:
        data = json.load(f)
    os.unlink(path)
    times, counters, skipped = {}, {}, {}
    for b in data["benchmarks"]:
        name = "/".join(part for part in b.get("run_name", b["name"]).split("/")
                        if part not in ("real_time", "manual_time") and ":" not in part)
        # A benchmark that skipped itself reports no time worth reading.
        if b.get("error_occurred"):
            skipped[name] = b.get("error_message", "")
            continue
        if b.get("aggregate_name", "mean") != "mean":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        times[name] = b["real_time"] * scale
        counters[name] = b  # user counters sit beside the times
    return times, counters, skipped, usage.ru_maxrss * 1024


def main():
    folder = sys.argv[1]
    results, counters, skipped, peaks = {}, {}, {}, {}
    for program in sorted({row[0] for row in ROWS + COUNTER_ROWS}):
        exe = os.path.join(folder, program)
        if not os.path.exists(exe):
            continue
        print(f"running {program} ...", file=sys.stderr)
        results[program], counters[program], skipped[program], peaks[program] = run(exe)

    header = f"{'figure':<36} {'measured':>12} {'target':>14} {'ratio':>7} {'peak MiB':>9}  verdict"
    print(header)
    print("-" * len(header))
    failed = False
    for program, name, label, target in ROWS:
        times = results.get(program)
        reason = skipped.get(program, {}).get(name)
        if reason is not None:
            print(f"{label:<36} {'(skipped)':>12}  {reason}")
            failed = failed or (program, name) not in MAY_SKIP
            continue
        paired = isinstance(target, tuple) and target[0] == PAIRED
        if (times is None or name not in times or
                (paired and "ratio" not in counters[program][name])):
            print(f"{label:<36} {'(missing)':>12}")
            failed = True
            continue
        ms = times[name]
        if isinstance(target, tuple):
            base, allowed = target
            if base == PAIRED:
                pair = counters[program][name]
                ms, base_ms, ratio = pair["op_ms"], pair["floor_ms"], pair["ratio"]
            else:
                base_ms = times[base]
                ratio = ms / base_ms
            shown_target = f"<= {allowed:g} x {base_ms:.1f} ms"
            ok = ratio <= allowed
            ratio_text = f"{ratio:.2f}"
            ratio_note = f" (vs {allowed:g})"
        else:
            ratio = ms / target
            shown_target = f"<= {target:g} ms"
            ok = ms <= target
            ratio_text = f"{ratio:.2f}"
            ratio_note = ""
        peak = peaks[program] / MIB
        print(f"{label:<36} {ms:>9.2f} ms {shown_target:>14} {ratio_text:>7} {peak:>9.1f}  "
              f"{'met' if ok else 'MISSED'}{ratio_note}")
        failed |= not ok
    for program, name, counter, label, unit, limit in COUNTER_ROWS:
        value = counters.get(program, {}).get(name, {}).get(counter)
        if value is None:
            print(f"{label:<36} {'(missing)':>12}")
            failed = True
            continue
        ok = value <= limit
        peak = peaks[program] / MIB
        print(f"{label:<36} {value:>8.2f} {unit:<3} {'<= ' + f'{limit:g} ' + unit:>14} "
              f"{value / limit:>7.2f} {peak:>9.1f}  {'met' if ok else 'MISSED'}")
        failed |= not ok
    for program, base, label in [(r[0], r[3], r[2]) for r in INFO_ROWS]:
        times = results.get(program, {})
        if "BM_Save" in times and base in times:
            print(f"{label:<36} {times['BM_Save']:>9.2f} ms {'(no target)':>14} "
                  f"{times['BM_Save'] / times[base]:>7.2f}  vs {times[base]:.1f} ms")
    print()
    for program, args, label, limit in PEAK_RUNS:
        exe = os.path.join(folder, program)
        if not os.path.exists(exe):
            continue
        proc = subprocess.Popen([exe] + args, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        peak = usage.ru_maxrss * 1024
        ok = os.waitstatus_to_exitcode(status) == 0 and peak <= limit
        print(f"peak memory, {label}: {peak / MIB:.1f} MiB, target <= {limit / MIB:.1f} MiB: "
              f"{'met' if ok else 'MISSED'}")
        failed |= not ok
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
