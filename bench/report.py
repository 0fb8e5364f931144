"""Formats the measurements as the table of bench/RESULTS.md."""
import datetime
import os
import platform
import subprocess


def load_average():
    return " ".join("%.2f" % value for value in os.getloadavg())


def machine(load_at_start):
    model = "unknown"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as info:
        memory = int(info.readline().split()[1]) * 1024
    glibc = subprocess.run(["ldd", "--version"], stdout=subprocess.PIPE, text=True).stdout.splitlines()[0]
    engine = subprocess.run(["7z"], stdout=subprocess.PIPE, text=True).stdout.strip().splitlines()[0]
    return [
        ("date", datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")),
        ("cores", "%d (%s)" % (os.cpu_count(), model)),
        ("memory", mebibytes(memory)),
        ("system", "%s %s, %s" % (platform.system(), platform.release(), glibc)),
        ("engine", engine),
        ("TZ as it came", repr(os.environ["TZ"]) if "TZ" in os.environ else "unset"),
        ("load average (1, 5, 15 min)", "%s at the start, %s at the end" % (load_at_start, load_average())),
    ]


def mebibytes(count):
    return "%.1f MiB" % (count / (1 << 20))


def seconds(value):
    return "%.3f s" % value if value >= 0.1 else "%.1f ms" % (value * 1e3)


def verdict(ratio, goal):
    if goal is None:
        return ""
    return "≤ %.2f %s" % (goal, "met" if ratio <= goal else "**missed**")


def peak_text(peak, goal):
    if goal is None:
        return mebibytes(peak)
    return "%s (≤ %.0f MiB %s)" % (mebibytes(peak), goal, "met" if peak <= goal * (1 << 20) else "**missed**")


def process_table(results):
    lines = ["| case | ours | reference | our median | their median | ratio | goal | our peak | their peak |",
             "|---|---|---|---|---|---|---|---|---|"]
    for case, samples in results:
        for row in case.rows:
            ours, theirs = samples[row.subject], samples[row.reference]
            ratio = ours.median / theirs.median
            lines.append("| %s | `%s` | `%s` | %s | %s | %.2f | %s | %s | %s |" % (
                case.title, row.subject, row.reference, seconds(ours.median), seconds(theirs.median), ratio,
                verdict(ratio, row.goal), peak_text(ours.peak, row.peak_goal), mebibytes(theirs.peak)))
    return lines


def document(corpus, runs, results, notes, micro_lines, load_at_start):
    lines = ["# Benchmark results", "",
             "Made by `bench/run%s`; every figure below comes from that run." % (
                 " --quick" if corpus["scale"] == "quick" else ""), "", "## Machine", ""]
    lines += ["- %s: %s" % item for item in machine(load_at_start)]
    lines += ["", "## Corpus", "",
              "- mixed tree: %s in %d small text files and 4 large files (2 text, 2 random, %s each)" % (
                  mebibytes(corpus["tree_bytes"]), corpus["small_files"], mebibytes(corpus["large_size"])),
              "- many.zip: %d stored entries with DOS times only; many.7z: %d entries" % (
                  corpus["zip_entries"], corpus["sevenzip_entries"]),
              "", "## Whole processes", "",
              "Medians of %d interleaved runs (A B A B ...) after one warm-up run of each; ratio = ours / "
              "reference; peak = peak resident memory (GNU time, maxrss)." % runs, ""]
    lines += process_table(results)
    lines += [""] + ["- " + note for note in notes]
    lines += ["", "## Micro-benchmarks (Google Benchmark)", ""] + micro_lines + [""]
    return "\n".join(lines)
