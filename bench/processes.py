"""Times whole processes: wall time and peak resident memory of each run."""
import os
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
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        started = time.perf_counter()
        child = subprocess.Popen(command.argv, cwd=command.cwd, env=command.env, stdin=subprocess.DEVNULL,
                                 stdout=out if command.capture else subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - started
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            err.seek(0)
            raise RunFailed("%s exited with %d: %s" % (" ".join(command.argv), child.returncode,
                                                       err.read().decode(errors="replace")[-2000:]))
        out.seek(0)
        return elapsed, usage.ru_maxrss * 1024, out.read(4096).decode(errors="replace")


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
