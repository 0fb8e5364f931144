#!/usr/bin/env python3
"""Scores the name detection on the set of labelled_set.py, through the command-line tool.

    python3 score.py SET_FOLDER path/to/arcbridge

An archive is right when every one of its names is exactly right after NFC normalisation. Prints
a Markdown table by group and size class, the controls, and the share right with the true
encoding set (--name-encoding).
"""

import collections
import json
import subprocess
import sys
import unicodedata
from concurrent.futures import ThreadPoolExecutor


def names_of(tool, archive, encoding=None):
    command = [tool, "list", "--json", archive] + (["--name-encoding", encoding] if encoding else [])
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        return None
    entries = json.loads(done.stdout.decode("utf-8", errors="surrogateescape"))["entries"]
    return sorted(unicodedata.normalize("NFC", e["path"]) for e in entries if not e["isDir"] and not e["implicit"])


def judge(tool, fields):
    archive, page, group, size_class = fields[:4]
    expected = sorted(unicodedata.normalize("NFC", n) for n in fields[4:])
    detected = names_of(tool, archive) == expected
    given = None if group == "Control" else names_of(tool, archive, page) == expected
    return group, size_class, detected, given


def main():
    folder, tool = sys.argv[1], sys.argv[2]
    with open(folder + "/manifest.tsv", encoding="utf-8") as manifest:
        rows = [line.rstrip("\n").split("\t") for line in manifest]
    with ThreadPoolExecutor(4) as pool:
        results = list(pool.map(lambda fields: judge(tool, fields), rows))
    table = collections.defaultdict(lambda: [0, 0])
    sizes = ["1", "2-5", "10-50", "200+", "pair"]
    given = [0, 0]
    for group, size_class, detected, known in results:
        for key in [(group, size_class), (group, "all"), ("all", size_class)] + (
                [("all", "all")] if group != "Control" else []):
            table[key][0] += detected
            table[key][1] += 1
        if known is not None:
            given[0] += known
            given[1] += 1
    share = lambda key: "%d %% (%d/%d)" % (100 * table[key][0] // table[key][1], *table[key]) if table[key][1] else "-"
    groups = sorted({r[0] for r in results if r[0] != "Control"})
    print("| group | " + " | ".join(sizes) + " | all |")
    print("|---" * (len(sizes) + 2) + "|")
    for group in groups + ["all"]:
        print("| %s | " % group + " | ".join(share((group, s)) for s in sizes) + " | %s |" % share((group, "all")))
    print()
    print("Controls: %s. With the true encoding set: %d %% (%d/%d)." % (
        share(("Control", "all")), 100 * given[0] // max(1, given[1]), *given))


main()
