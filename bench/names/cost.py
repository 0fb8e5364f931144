#!/usr/bin/env python3
"""The cost of reading legacy names: `arcbridge list --flat` against `7z l` on archives of the
labelled set (labelled_set.py), by size class: medians of interleaved runs, start-up included.

    python3 cost.py SET_FOLDER path/to/arcbridge [RUNS]
"""

import collections
import statistics
import subprocess
import sys
import time


def seconds(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def main():
    folder, tool = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with open(folder + "/manifest.tsv", encoding="utf-8") as manifest:
        rows = [line.rstrip("\n").split("\t") for line in manifest]
    by_size = collections.defaultdict(list)
    for fields in rows:
        size_class = "UTF-8 control" if fields[3] == "control" and fields[1] == "UTF-8" else fields[3]
        by_size[size_class].append(fields[0])
    print("| entries | archives | arcbridge list --flat | 7z l | ratio |")
    print("|---|---|---|---|---|")
    for size_class in ["1", "2-5", "10-50", "200+", "UTF-8 control"]:
        ours, theirs = [], []
        for archive in by_size[size_class][:24]:
            for _ in range(runs // 5 + 1):
                ours.append(seconds([tool, "list", "--flat", archive]))
                theirs.append(seconds(["7z", "l", archive]))
        a, b = statistics.median(ours), statistics.median(theirs)
        print("| %s | %d | %.1f ms | %.1f ms | %.2f |" % (size_class, len(by_size[size_class][:24]), a * 1e3, b * 1e3,
                                                           a / b))


main()
