"""Runs the Google Benchmark programs and picks out their figures."""
import json
import os
import subprocess


def run_benchmark(program, *arguments):
    """{benchmark name: its record} from one run of a Google Benchmark program."""
    completed = subprocess.run([program, "--benchmark_format=json", *arguments], check=True,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return {record["name"]: record for record in json.loads(completed.stdout)["benchmarks"]}


def find_rates(build, archive):
    """Entries searched per second and matches, by mode, over the catalogue of archive."""
    records = run_benchmark(os.path.join(build, "bench", "bench_find"), "--archive=" + archive)
    return {name.split("/", 1)[1]: (record["items_per_second"], record.get("matches", 0))
            for name, record in records.items()}


def detect_times(build):
    """Microseconds a call of getFileType_s in SignatureFirst mode, by sample file."""
    records = run_benchmark(os.path.join(build, "bench", "bench_detect"))
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
    return {name.split("/", 1)[1]: (record["real_time"] * scale[record["time_unit"]], record.get("found", 0))
            for name, record in records.items()}


def replace_times(build):
    """Milliseconds a call of Replace_s on 10,000,000 code units and the result's length, by case."""
    records = run_benchmark(os.path.join(build, "bench", "bench_replace"))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    return {name.split("/", 1)[1]: (record["real_time"] * scale[record["time_unit"]], int(record["result_units"]))
            for name, record in records.items()}
