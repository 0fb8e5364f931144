"""scripts/check-includes on made-up trees: a cycle fails, layers pass, installed headers sit
below every folder and may include only each other."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")


def run(files, installed=()):
    """Writes files ({path: text} under src/) and the installed list, runs the check."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        install = os.path.join(root, "install.cmake")
        with open(install, "w", encoding="utf-8") as out:
            out.write("set(ARCBRIDGE_PUBLIC_HEADERS\n  " + " ".join(installed) + ")\n")
        done = subprocess.run([sys.executable, SCRIPT, os.path.join(root, "src"), install],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("layers", {"low/a.h": "", "mid/b.cpp": '#include "low/a.h"\n',
                        "top/c.cpp": '#include "mid/b.h"\n#include "low/a.h"\n', "mid/b.h": ""}, (), 0, "no cycle"),
            ("two folders", {"a/x.cpp": '#include "b/y.h"\n', "b/y.h": "", "b/z.cpp": '#include "a/x.h"\n',
                             "a/x.h": ""}, (), 1, "a -> b: a/x.cpp -> b/y.h"),
            ("three folders", {"a/x.h": '#include "b/y.h"\n', "b/y.h": '#include "c/z.h"\n',
                               "c/z.h": '#include "a/x.h"\n'}, (), 1, "cycle: a, b, c"),
            ("relative path", {"a/x.h": '#include "../b/y.h"\n', "b/y.h": '#include "../a/w.h"\n', "a/w.h": ""},
             (), 1, "cycle: a, b"),
            ("installed records below the folders",
             {"iface/records.h": "", "iface/facade.cpp": '#include "ops/run.h"\n',
              "ops/run.h": '#include "iface/records.h"\n'}, ("iface/records.h",), 0, "no cycle"),
            ("installed header includes another folder",
             {"iface/records.h": '#include "ops/run.h"\n', "ops/run.h": ""}, ("iface/records.h",), 1,
             "not installed: iface/records.h -> ops/run.h"),
            ("system and unknown headers", {"a/x.cpp": '#include <vector>\n#include "missing/y.h"\n'}, (), 0,
             "no cycle"),
        ]
        for name, files, installed, code, text in cases:
            with self.subTest(name):
                got, output = run(files, installed)
                self.assertEqual(got, code, output)
                self.assertIn(text, output)


if __name__ == "__main__":
    unittest.main()
