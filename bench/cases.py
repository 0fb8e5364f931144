"""The cases that bench/run times: ours and the engine tool's, as whole processes."""
import dataclasses
import os
import shutil
import subprocess
from typing import Callable, Optional

from corpus import LINKED_FILES, make_legacy_zip, make_links_tar, make_tarballs, make_utf8_zip

SEVEN_ZIP = "/usr/bin/7z"
# What glibc resolves when TZ is unset, named explicitly so that it reads the zone only once.
TZ_SET = ":/etc/localtime"


@dataclasses.dataclass
class Command:
    label: str
    argv: list
    cwd: str
    env: dict
    prepare: Optional[Callable] = None
    capture: bool = False  # keep standard output (the harnesses print their figures)


@dataclasses.dataclass
class Row:
    subject: str      # label of our command
    reference: str    # label of the command it is compared with
    goal: Optional[float] = None  # the ratio subject / reference must not exceed this
    peak_goal: Optional[float] = None  # MiB the subject's peak resident memory must not exceed


@dataclasses.dataclass
class Case:
    title: str
    commands: list
    rows: list
    kind: str = "time"  # "list" and "map" cases get memory figures too, "window" its time to first rows
    outputs: dict = dataclasses.field(default_factory=dict)  # compression: the archive each side writes


def fresh_folder(path):
    """An empty folder, with earlier output written back first so that it does not slow the run."""
    def prepare():
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
        os.sync()
    return prepare


def no_file(path):
    def prepare():
        if os.path.exists(path):
            os.remove(path)
        os.sync()
    return prepare


def fresh_copy(source, target):
    """The archive to edit, copied anew before each run: an edit rewrites it."""
    def prepare():
        shutil.copyfile(source, target)
        os.sync()
    return prepare


def first_file(archive):
    """The index and path of the archive's first file, as the engine tool lists its items."""
    listed = subprocess.run([SEVEN_ZIP, "l", "-ba", "-slt", archive], check=True, capture_output=True, text=True)
    # One block of "Name = value" lines per item; a folder says "Folder = +" or has the D attribute.
    for index, block in enumerate(listed.stdout.strip().split("\n\n")):
        item = dict(line.split(" = ", 1) for line in block.splitlines() if " = " in line)
        if item.get("Folder") != "+" and not item.get("Attributes", "").startswith("D"):
            return index, item["Path"]
    raise RuntimeError("no file in " + archive)


def tarball_cases(corpus, tool, in_corpus, output, work):
    """A compressed tar listed and extracted as one archive, against tar, bsdtar (where it is
    installed) and the engine's tool, which takes two runs: the tar out of the stream, then its
    entries out of the tar."""
    make_tarballs(corpus)
    bsdtar = shutil.which("bsdtar")
    staged = os.path.join(work, "staged")
    twice = ["sh", "-c", '"$1" x -bd -y -o"$2" "$3" >/dev/null && "$1" x -bd -y -o"$4" "$2/tree.tar" >/dev/null'
             ' && rm -r "$2"', "sh", SEVEN_ZIP, staged]
    cases = []
    for name, flag in (("tree.tar.gz", "z"), ("tree.tar.xz", "J")):
        commands = [in_corpus("arcbridge extract", [tool, "extract", name, output], fresh_folder(output)),
                    in_corpus("tar -x%sf" % flag, ["tar", "-x%sf" % flag, name, "-C", output], fresh_folder(output)),
                    in_corpus("7z x twice", twice + [name, output], fresh_folder(output))]
        rows = [Row("arcbridge extract", "tar -x%sf" % flag, 1.05), Row("arcbridge extract", "7z x twice", 1.05)]
        listing = [in_corpus("arcbridge list --flat", [tool, "list", "--flat", name]),
                   in_corpus("tar -t%sf" % flag, ["tar", "-t%sf" % flag, name])]
        list_rows = [Row("arcbridge list --flat", "tar -t%sf" % flag, 1.05)]
        if bsdtar:
            commands.append(in_corpus("bsdtar -xf", [bsdtar, "-xf", name, "-C", output], fresh_folder(output)))
            rows.append(Row("arcbridge extract", "bsdtar -xf", 1.05))
            listing.append(in_corpus("bsdtar -tf", [bsdtar, "-tf", name]))
            list_rows.append(Row("arcbridge list --flat", "bsdtar -tf", 1.05))
        cases.append(Case("extract %s of the mixed tree" % name, commands, rows))
        cases.append(Case("list %s of the mixed tree" % name, listing, list_rows))
    return cases


def make_cases(corpus, build):
    tool = os.path.join(build, "tools", "arcbridge", "arcbridge")
    load = os.path.join(build, "bench", "bench_load_catalogue")
    extract_map = os.path.join(build, "bench", "bench_extract_map")
    work = os.path.join(corpus, "work")
    output = os.path.join(work, "out")
    env = dict(os.environ)
    env_tz = dict(env, TZ=TZ_SET)

    def in_corpus(label, argv, prepare=None, environment=env, capture=False):
        return Command(label, argv, corpus, environment, prepare, capture)

    cases = []
    for name, title in (("tree.7z", "extract a 7z (LZMA2, level 5) of the mixed tree"),
                        ("tree.zip", "extract a zip (Deflate) of the mixed tree"),
                        ("tree.tar", "extract a tar of the mixed tree")):
        commands = [in_corpus("arcbridge extract", [tool, "extract", name, output], fresh_folder(output)),
                    in_corpus("7z x", [SEVEN_ZIP, "x", "-bd", "-y", "-o" + output, name], fresh_folder(output))]
        rows = [Row("arcbridge extract", "7z x", 1.02)]
        if name.endswith(".tar"):
            commands.append(in_corpus("tar -xf", ["tar", "-xf", name, "-C", output], fresh_folder(output)))
            rows.append(Row("arcbridge extract", "tar -xf"))
        cases.append(Case(title, commands, rows))

    cases.extend(tarball_cases(corpus, tool, in_corpus, output, work))
    make_links_tar(corpus)
    cases.append(Case("extract a tar of %d files and %d hard links in one folder" % (LINKED_FILES, LINKED_FILES), [
        in_corpus("arcbridge extract", [tool, "extract", "links.tar", output], fresh_folder(output)),
        in_corpus("tar -xf", ["tar", "-xf", "links.tar", "-C", output], fresh_folder(output)),
    ], [Row("arcbridge extract", "tar -xf")]))

    for kind, switch in (("7z", "-t7z"), ("zip", "-tzip")):
        ours, theirs = os.path.join(work, "ours." + kind), os.path.join(work, "theirs." + kind)
        solid = ["--solid"] if kind == "7z" else []  # the engine tool's 7z default is solid
        cases.append(Case("compress the mixed tree to %s, level 5" % kind, [
            in_corpus("arcbridge compress", [tool, "compress", "--format", kind, "--level", "5", *solid, ours, "tree"],
                      no_file(ours)),
            in_corpus("7z a", [SEVEN_ZIP, "a", "-bd", "-y", switch, "-mx=5", theirs, "tree"], no_file(theirs)),
        ], [Row("arcbridge compress", "7z a", 1.02)], kind="compress", outputs={"ours": ours, "theirs": theirs}))

    # The listing of the full corpus's many.zip peaked at 666 MiB when it was first measured
    # (the quick corpus's stays far below).
    for name, goal_as_is, peak in (("many.zip", 0.5, 666.0), ("many.7z", 1.0, None)):
        for environment, setting, goal in ((env, "environment as it comes", goal_as_is), (env_tz, "TZ set", 1.0)):
            cases.append(Case("list %s into the catalogue (%s)" % (name, setting), [
                in_corpus("arcbridge list --flat", [tool, "list", "--flat", name], environment=environment),
                in_corpus("load harness", [load, name], environment=environment, capture=True),
                in_corpus("7z l", [SEVEN_ZIP, "l", name], environment=environment),
            ], [Row("arcbridge list --flat", "7z l", goal, peak), Row("load harness", "7z l", goal)], kind="list"))

    # Names past ASCII at every size (1, 2-5, 10-50, 200 or more entries), start-up included:
    # legacy ones go through detection over the 26 code pages and the decoding, UTF-8 ones
    # through neither. A corpus made before these cases gets the small zips here.
    for make, kind, prefix in ((make_legacy_zip, "CP1253 names, no UTF-8 flag", "legacy"),
                               (make_utf8_zip, "UTF-8 names", "utf8")):
        for entries in (1, 3, 30, 327):
            name = "legacy.zip" if prefix == "legacy" and entries == 327 else "%s-%d.zip" % (prefix, entries)
            if not os.path.exists(os.path.join(corpus, name)):
                make(os.path.join(corpus, name), entries)
            cases.append(Case("list %s (%d %s)" % (name, entries, kind), [
                in_corpus("arcbridge list --flat", [tool, "list", "--flat", name]),
                in_corpus("7z l", [SEVEN_ZIP, "l", name]),
            ], [Row("arcbridge list --flat", "7z l", 1.10)], kind="list"))

    for name in ("tree.7z", "tree.zip"):
        index, entry = first_file(os.path.join(corpus, name))
        ours, theirs = os.path.join(work, "ours-" + name), os.path.join(work, "theirs-" + name)
        source = os.path.join(corpus, name)
        cases.append(Case("delete one entry of the mixed tree's %s" % name.split(".")[1], [
            in_corpus("arcbridge delete", [tool, "delete", "--index", str(index), ours], fresh_copy(source, ours)),
            in_corpus("7z d", [SEVEN_ZIP, "d", "-bd", "-y", theirs, entry], fresh_copy(source, theirs)),
        ], [Row("arcbridge delete", "7z d", 1.02)]))
    # Half of 200,000 entries at once: the plan of the deletion must not grow with the square.
    half, ours, theirs = os.path.join(corpus, "half.zip"), os.path.join(work, "ours-half.zip"), os.path.join(
        work, "theirs-half.zip")
    cases.append(Case("delete half of the entries of half.zip", [
        in_corpus("arcbridge delete", [tool, "delete", "--only", "d0*", ours], fresh_copy(half, ours)),
        in_corpus("7z d", [SEVEN_ZIP, "d", "-bd", "-y", theirs, "@half.list"], fresh_copy(half, theirs)),
    ], [Row("arcbridge delete", "7z d", 1.5)]))
    cases.append(Case("test the mixed tree's 7z", [
        in_corpus("arcbridge test", [tool, "test", "tree.7z"]),
        in_corpus("7z t", [SEVEN_ZIP, "t", "-bd", "tree.7z"]),
    ], [Row("arcbridge test", "7z t", 1.02)]))
    # The window's time from start to painted rows, against the engine tool listing the same.
    window = os.path.join(build, "bench", "bench_gui_first_rows")
    if os.path.exists(window):
        cases.append(Case("first rows of many.7z in the desktop window (offscreen)", [
            in_corpus("window harness", [window, "many.7z"], capture=True),
            in_corpus("7z l", [SEVEN_ZIP, "l", "many.7z"]),
        ], [Row("window harness", "7z l")], kind="window"))

    cases.append(Case("Extract to the map of map.zip", [
        in_corpus("Extract to map", [extract_map, "map.zip"], capture=True),
        in_corpus("7z t", [SEVEN_ZIP, "t", "map.zip"]),
    ], [Row("Extract to map", "7z t")], kind="map"))
    os.makedirs(work, exist_ok=True)
    return cases
