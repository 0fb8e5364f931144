#!/usr/bin/env python3
"""Times the cases of cases.py and the micro-benchmarks, and writes RESULTS.md."""
import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cases as case_table  # noqa: E402
import micro  # noqa: E402
import processes  # noqa: E402
import report  # noqa: E402


def log(text):
    print(text, file=sys.stderr, flush=True)


def harness_figures(samples):
    """The key/value pairs that a harness printed on its last run."""
    words = samples.output.split()
    return {words[i]: int(words[i + 1]) for i in range(0, len(words) - 1, 2)}


def case_notes(case, samples):
    if case.kind == "compress":
        sizes = {side: os.path.getsize(path) for side, path in case.outputs.items()}
        return ["%s: archive sizes ours %s, theirs %s" % (
            case.title, report.mebibytes(sizes["ours"]), report.mebibytes(sizes["theirs"]))]
    if case.kind == "list":
        items = harness_figures(samples["load harness"])["items"]
        above = samples["load harness"].peak - samples["7z l"].peak
        return ["%s: the loaded catalogue takes %.0f bytes per item above the engine tool's listing "
                "(%d items)" % (case.title, above / items, items)]
    if case.kind == "window":
        figures = harness_figures(samples["window harness"])
        return ["%s: %d ms from opening to the first painted rows (%d top-level rows), measured in the "
                "process on its last run" % (case.title, figures["first_rows_ms"], figures["top_rows"])]
    if case.kind == "map":
        figures = harness_figures(samples["Extract to map"])
        unpacked, baseline = figures["unpacked"], samples["7z t"].peak
        allowed = 1.15 * unpacked + baseline
        peak = samples["Extract to map"].peak
        return ["%s: %d files, %s unpacked; peak %s against 1.15 × unpacked + the engine's baseline "
                "(`7z t` peak %s) = %s: %s" % (
                    case.title, figures["files"], report.mebibytes(unpacked), report.mebibytes(peak),
                    report.mebibytes(baseline), report.mebibytes(allowed),
                    "met" if peak <= allowed else "**missed**")]
    return []


def time_zone_notes(results):
    """What the listing would cost with the zone named once (see cases.TZ_SET), against the engine
    tool in the environment as it comes: the two runs of each archive measure it together."""
    by_title = {case.title: samples for case, samples in results}
    notes = []
    for name in ("many.zip", "many.7z"):
        as_is = by_title.get("list %s into the catalogue (environment as it comes)" % name)
        zone_set = by_title.get("list %s into the catalogue (TZ set)" % name)
        if not as_is or not zone_set:
            continue
        for label in ("load harness", "arcbridge list --flat"):
            notes.append("%s, `%s` with TZ=%s against `7z l` in the environment as it comes: %s / %s = %.2f" % (
                name, label, case_table.TZ_SET, report.seconds(zone_set[label].median),
                report.seconds(as_is["7z l"].median), zone_set[label].median / as_is["7z l"].median))
    return notes


# What each case of bench_replace replaces, for the table.
REPLACE_CASES = {
    "slashes": "`/` -> `\\` in paths",
    "shrinking_cascade": "`ab` -> nothing in 5 M `a` then 5 M `b`",
    "shrinking_by_one": "`ab` -> `b` in 5 M `a` then 5 M `b`",
    "step_limit": "`ab` -> `ba` in 5 M `a` then 5 M `b` (step limit, then one pass)",
    "long_search": "a 1,000-unit search text in 10 M `a`",
}


def micro_lines(build, corpus_folder):
    lines = ["| benchmark | figure | goal |", "|---|---|---|"]
    for mode, (rate, matches) in micro.find_rates(build, os.path.join(corpus_folder, "many.zip")).items():
        goal = ("≥ 20 M/s " + ("met" if rate >= 20e6 else "**missed**")) if mode == "by_name" else ""
        lines.append("| `find` %s over many.zip (%d matches) | %.1f M entries/s | %s |" % (
            mode, matches, rate / 1e6, goal))
    for sample, (micros, found) in micro.detect_times(build).items():
        lines.append("| `getFileType_s` SignatureFirst, %s file%s | %.2f µs a call | ≤ 10 µs %s |" % (
            sample, "" if found else " (no format)", micros, "met" if micros <= 10 else "**missed**"))
    for case, (millis, units) in micro.replace_times(build).items():
        lines.append("| `Replace_s` %s, 10 M code units (result %d units) | %.1f ms a call |  |" % (
            REPLACE_CASES.get(case, case), units, millis))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--results", required=True, help="the markdown file to write")
    parser.add_argument("--only", default="", help="run only the cases whose title this regular expression finds")
    options = parser.parse_args()

    with open(os.path.join(options.corpus, "corpus.json")) as summary:
        corpus = json.load(summary)
    load_at_start = report.load_average()
    results, notes = [], []
    for case in case_table.make_cases(options.corpus, options.build):
        if not re.search(options.only, case.title):
            continue
        log("case: " + case.title)
        samples = processes.interleaved(case.commands, options.runs, log)
        results.append((case, samples))
        notes += case_notes(case, samples)
    notes += time_zone_notes(results)
    log("micro-benchmarks")
    text = report.document(corpus, options.runs, results, notes, micro_lines(options.build, options.corpus),
                           load_at_start)
    with open(options.results, "w") as output:
        output.write(text)
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
