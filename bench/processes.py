"""Times whole processes: wall time and peak resident memory of each run.

Each command starts under GNU time, which reports its peak memory: Linux carries the peak of the
process image that execs into the new one, so a child forked straight from this interpreter
would report at least the interpreter's own peak.
"""
import statistics
import subprocess
import tempfile
import time


class RunFailed(Exception):
    pass


def run_once(command):
    """One run of a Command; returns (seconds, peak bytes, standard output)."""
    if command.prepare:
        command.prepare()
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err, \
            tempfile.NamedTemporaryFile("r") as peak:
        argv = ["/usr/bin/time", "--format=%M", "--output=" + peak.name, *command.argv]
        started = time.perf_counter()
        child = subprocess.Popen(argv, cwd=command.cwd, env=command.env, stdin=subprocess.DEVNULL,
                                 stdout=out if command.capture else subprocess.DEVNULL, stderr=err)
        child.wait()
        elapsed = time.perf_counter() - started
        if child.returncode != 0:
            err.seek(0)
            raise RunFailed("%s exited with %d: %s" % (" ".join(command.argv), child.returncode,
                                                       err.read().decode(errors="replace")[-2000:]))
        out.seek(0)
        return elapsed, int(peak.read().split()[-1]) * 1024, out.read(4096).decode(errors="replace")


class Samples:
    def __init__(self):
        self.seconds = []
        self.peaks = []
        self.output = ""

    def add(self, seconds, peak, output):
        self.seconds.append(seconds)
        self.peaks.append(peak)
        self.output = output

    @property
    def median(self):
        return statistics.median(self.seconds)

    @property
    def peak(self):
        return statistics.median(self.peaks)


def interleaved(commands, runs, log):
    """One warm-up run of each command, then `runs` rounds of each in turn (A B A B ...)."""
    samples = {command.label: Samples() for command in commands}
    for command in commands:
        log("  warm-up %s" % command.label)
        run_once(command)
    for round_number in range(runs):
        for command in commands:
            samples[command.label].add(*run_once(command))
        log("  round %d/%d: %s" % (round_number + 1, runs, "  ".join(
            "%s %.3f s" % (command.label, samples[command.label].seconds[-1]) for command in commands)))
    return samples
