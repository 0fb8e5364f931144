#!/usr/bin/env python3
"""Makes the benchmark corpus, the same bytes on every run (fixed seeds and times).

In the corpus folder:
  tree/                 the mixed tree: many small text files in nested folders, and a few
                        large files, half compressible text and half random bytes
  tree.7z, tree.zip     the tree as 7z (LZMA2, level 5) and zip (Deflate, level 5), made
  tree.tar              by the engine's own tool, and as tar
  tree.tar.gz,          tree.tar compressed by gzip -6 and by xz -6 (four threads, so in
  tree.tar.xz           blocks, as xz 5.4 and later write by default)
  many.zip              tiny files in nested folders, one zip entry each
  many.7z               the same layout, fewer entries, as 7z
  links.tar             one folder of 5,000 small files, each with a hard link beside it
  map.zip               the small files, one large text file and one random one, for the
                        extraction into memory
"""
import argparse
import json
import multiprocessing
import os
import random
import shutil
import subprocess
import sys
import time
import zipfile

SCALES = {
    # small files, their mean size, large files' size, zip entries, 7z entries
    "full": dict(small_files=25_000, small_mean=4_000, large_size=50 << 20,
                 zip_entries=1_000_000, sevenzip_entries=200_000, half_zip_entries=200_000),
    "quick": dict(small_files=2_500, small_mean=4_000, large_size=5 << 20,
                  zip_entries=50_000, sevenzip_entries=20_000, half_zip_entries=20_000),
}
FILES_PER_FOLDER = 100  # many.zip and many.7z: dNN/eNN/fNN.txt, 100 files a folder
FIXED_TIME = 1_700_000_000  # every file's modification time, so archives come out the same


class TextSource:
    """Word salad with a skewed vocabulary: compresses about as well as prose."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        letters = "abcdefghijklmnopqrstuvwxyz"
        words = ["".join(self.rng.choices(letters, k=self.rng.randint(2, 10))) for _ in range(4000)]
        words.append("\n")
        weights = [1.0 / (rank + 1) for rank in range(len(words) - 1)]
        weights.append(sum(weights) / 12)  # a line break every dozen words or so
        self.words = words
        self.cumulative = []
        total = 0.0
        for weight in weights:
            total += weight
            self.cumulative.append(total)

    def text(self, size):
        words = self.rng.choices(self.words, cum_weights=self.cumulative, k=size // 5 + 16)
        data = " ".join(words).encode()
        while len(data) < size:
            data += data[: size - len(data)]
        return data[:size]


def write_file(path, data):
    with open(path, "wb") as output:
        output.write(data)
    os.utime(path, (FIXED_TIME, FIXED_TIME))


CHUNKS = 16  # the small files are made in this many parts, each from its own seed


def make_small_files(root, scale, chunk):
    source = TextSource(100 + chunk)
    rng = random.Random(200 + chunk)
    for index in range(chunk, scale["small_files"], CHUNKS):
        # Three levels of folders, with files at the middle level too.
        folder = os.path.join(root, "text", "p%02d" % (index % 10), "q%02d" % (index // 10 % 20))
        if index % 7 == 0:
            folder = os.path.dirname(folder)
        os.makedirs(folder, exist_ok=True)
        size = rng.randint(scale["small_mean"] // 20, scale["small_mean"] * 2)
        write_file(os.path.join(folder, "note-%05d.txt" % index), source.text(size))


def make_large_file(path, size, seed):
    if path.endswith(".bin"):
        write_file(path, random.Random(seed).randbytes(size))
    else:
        write_file(path, TextSource(seed).text(size))


def make_tree(root, scale):
    large = os.path.join(root, "large")
    os.makedirs(large)
    jobs = [(make_small_files, (root, scale, chunk)) for chunk in range(CHUNKS)]
    jobs += [(make_large_file, (os.path.join(large, name), scale["large_size"], seed))
             for seed, name in enumerate(("text-1.txt", "text-2.txt", "random-1.bin", "random-2.bin"))]
    with multiprocessing.Pool() as pool:
        for result in [pool.apply_async(function, arguments) for function, arguments in jobs]:
            result.get()
    for folder, _, _ in os.walk(root, topdown=False):
        os.utime(folder, (FIXED_TIME, FIXED_TIME))


def layout(entries):
    """The paths of many.zip and many.7z: dNN/eNN/fNN.txt."""
    for index in range(entries):
        folder, file = divmod(index, FILES_PER_FOLDER)
        top, sub = divmod(folder, 100)
        yield index, "d%02d/e%02d/f%02d.txt" % (top, sub, file)


def make_many_zip(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        for index, name in layout(entries):
            # Times differ from entry to entry, as in a real archive; DOS times only.
            stamp = (2020, 1 + index % 12, 1 + index % 28, index % 24, index % 60, index % 30 * 2)
            archive.writestr(zipfile.ZipInfo(name, date_time=stamp), b"%d\n" % index)


def make_half_zip(corpus, entries):
    """half.zip, for deleting half of its entries: those of d00 to d09 (d0*), listed in half.list."""
    make_many_zip(os.path.join(corpus, "half.zip"), entries)
    with open(os.path.join(corpus, "half.list"), "w") as listing:
        for _, name in layout(entries):
            if name.startswith("d0"):
                listing.write(name + "\n")


class _LegacyName(zipfile.ZipInfo):
    """An entry made on Windows whose name is written as the given bytes, without the UTF-8 flag."""

    def __init__(self, raw):
        super().__init__(raw.decode("latin-1"), date_time=(2020, 1, 1, 0, 0, 0))
        self.raw = raw
        self.create_system = 0

    def _encodeFilenameFlags(self):
        return self.raw, self.flag_bits & ~0x800


GREEK_WORDS = ["Έγγραφα", "Φωτογραφίες", "Τιμολόγιο", "Αναφορά", "Σύμβαση", "Μουσική", "Καλοκαίρι", "Σημειώσεις"]


def greek_names(entries):
    for index in range(entries):
        yield "%s/%s %d.txt" % (GREEK_WORDS[index % 8], GREEK_WORDS[index // 8 % 8], index)


def make_legacy_zip(path, entries):
    """Greek names in CP1253 without the UTF-8 flag, made on Windows: what detection reads."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        for name in greek_names(entries):
            archive.writestr(_LegacyName(name.encode("cp1253")), b"x")


def make_utf8_zip(path, entries):
    """The same names in UTF-8 with the flag: what needs no detection."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        for name in greek_names(entries):
            archive.writestr(zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0)), b"x")


def seven_zip(cwd, *arguments):
    subprocess.run(["7z", *arguments, "-bd", "-y"], cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def make_many_7z(corpus, entries):
    staging = os.path.join(corpus, "many-files")
    for index, name in layout(entries):
        path = os.path.join(staging, name)
        if index % FILES_PER_FOLDER == 0:
            os.makedirs(os.path.dirname(path))
        write_file(path, b"%d\n" % index)
    seven_zip(staging, "a", "-t7z", "-mx=1", os.path.join(corpus, "many.7z"), ".")
    shutil.rmtree(staging)


def make_tarballs(corpus):
    """tree.tar.gz and tree.tar.xz beside tree.tar; a corpus made before they were cases gets them too."""
    for name, command in (("tree.tar.gz", ["gzip", "-6", "-n", "-c", "tree.tar"]),
                          ("tree.tar.xz", ["xz", "-6", "-T4", "-c", "tree.tar"])):
        if os.path.exists(os.path.join(corpus, name)):
            continue
        with open(os.path.join(corpus, name), "wb") as output:
            step(name, subprocess.run, command, cwd=corpus, stdout=output, check=True)


LINKED_FILES = 5_000


def make_links_tar(corpus):
    """links.tar: links/file-NNNNN.txt and links/link-NNNNN.txt, a hard link to it, for every
    file; a corpus made before it was a case gets it too."""
    if os.path.exists(os.path.join(corpus, "links.tar")):
        return
    folder = os.path.join(corpus, "links")
    os.makedirs(folder)
    source = TextSource(300)
    for index in range(LINKED_FILES):
        path = os.path.join(folder, "file-%05d.txt" % index)
        write_file(path, source.text(2_000))
        os.link(path, os.path.join(folder, "link-%05d.txt" % index))
    os.utime(folder, (FIXED_TIME, FIXED_TIME))
    step("links.tar", subprocess.run, ["tar", "-cf", "links.tar", "--sort=name", "links"], cwd=corpus, check=True)
    shutil.rmtree(folder)


def step(name, action, *arguments, **keywords):
    started = time.monotonic()
    action(*arguments, **keywords)
    print("corpus: %-9s %6.1f s" % (name, time.monotonic() - started), file=sys.stderr, flush=True)


def make(corpus, scale_name):
    scale = SCALES[scale_name]
    os.makedirs(corpus, exist_ok=True)
    step("tree", make_tree, os.path.join(corpus, "tree"), scale)
    step("tree.7z", seven_zip, corpus, "a", "-t7z", "-mx=5", "tree.7z", "tree")
    step("tree.zip", seven_zip, corpus, "a", "-tzip", "-mx=5", "tree.zip", "tree")
    step("tree.tar", subprocess.run, ["tar", "-cf", "tree.tar", "--sort=name", "tree"], cwd=corpus, check=True)
    make_tarballs(corpus)
    make_links_tar(corpus)
    step("map.zip", seven_zip, corpus, "a", "-tzip", "-mx=1", "map.zip", "tree/text", "tree/large/text-1.txt",
         "tree/large/random-1.bin")
    step("many.zip", make_many_zip, os.path.join(corpus, "many.zip"), scale["zip_entries"])
    step("many.7z", make_many_7z, corpus, scale["sevenzip_entries"])
    step("half.zip", make_half_zip, corpus, scale["half_zip_entries"])
    step("legacy", make_legacy_zip, os.path.join(corpus, "legacy.zip"), 327)
    step("legacy-1", make_legacy_zip, os.path.join(corpus, "legacy-1.zip"), 1)
    summary = dict(scale=scale_name, **scale,
                   tree_bytes=sum(os.path.getsize(os.path.join(folder, name))
                                  for folder, _, names in os.walk(os.path.join(corpus, "tree")) for name in names))
    with open(os.path.join(corpus, "corpus.json"), "w") as output:
        json.dump(summary, output, indent=1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scale", choices=sorted(SCALES), default="full")
    parser.add_argument("corpus", help="folder to make it in (created)")
    options = parser.parse_args()
    make(options.corpus, options.scale)
    return 0


if __name__ == "__main__":
    sys.exit(main())
