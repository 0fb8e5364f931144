// The frame of the characterisation tables: a set of small archives made once per table, a
// fresh facade and scratch folder per row, and the host's view of a run as one line of text.
#pragma once

#include "fixtures/fixtures.h"
#include "fixtures/recorder.h"
#include "fixtures/scoped_environment.h"
#include "interface/Bit7zDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace facade_tests {

namespace fs = std::filesystem;

// The archives every table draws on, in the row's own folder:
//   plain.7z     a.txt "alpha", docs/ and docs/b.txt "bravo"
//   locked.7z    the same, data encrypted with "secret"
//   hidden.7z    the same, listing encrypted too
//   damaged.7z   plain.7z with its packed data flipped
//   plain.zip    the same entries as plain.7z
//   one.gz       a gzip stream of a.txt
//   set.7z.001   plain.7z's entries with noise.bin, split into volumes (.001 .002 ...)
//   notes.txt    a text file, no archive
//   missing.7z   does not exist
//   outfile      a file where an output folder is asked for
// The trace and the results name the row's folder "~".
class Fixtures {
public:
    Fixtures();
    // Copies the set into a fresh folder and gives it.
    fs::path copyInto(const fs::path& folder) const;

private:
    fixtures::TempDir source;
};

// One row's host: a fresh facade with every callback recorded, in a fresh folder holding the
// fixture set. The staging folder and the desktop lie inside it.
class Host {
public:
    Host(const Fixtures& set, const fs::path& folder);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    std::wstring w(const std::string& relative) const { return fixtures::wide((root / relative).string()); }
    fs::path path(const std::string& relative) const { return root / relative; }

    // The recorded callbacks as one line: "total(10) progress* file:a.txt done:true
    // password(false,) item:docs/b.txt exception(-1,"text",~/plain.7z)"; consecutive progress
    // reports give one "progress*" token, so chunking does not show.
    std::string trace() const;
    // The files and folders under the row's folder "relative" ("a.txt=alpha docs/ docs/b.txt=bravo"),
    // or "none" when it does not exist, "empty" when it holds nothing, "file=..." for a file.
    std::string tree(const std::string& relative) const;
    // The text with the row's folder written "~".
    std::string local(const std::string& text) const;

    fs::path root;
    ScopedEnvironment cache;
    ScopedEnvironment desktop;
    Bit7zDelegate facade;
    fixtures::Recorder recorder;
};

// A table row: the archive given, the password stored before the call and the FilePassword
// callback's answers, and what the host saw.
struct Row {
    const char* name;
    const char* archive;
    std::wstring stored;  // setUnCompressPassword, when not empty
    std::vector<std::wstring> answers;  // FilePassword's answers, then empty ones
    std::string trace;
    std::string result;
    bool stop = false;  // Progress answers false
    const char* out = "out";  // the output folder, in the row's folder
    std::function<void(Host&)> setup = {};  // more settings before the call
};

// A setup: the TotalSize callback records "total(n)", then throws std::runtime_error("host failure").
void throwFromTotal(Host& host);

// Content as a tree shows it: short printable text as it is, else "N bytes".
std::string shown(const std::string& content);

// Runs each row in a fresh host (after its password settings) through call, which gives the
// result, and compares trace and result. A mismatch prints the row as it would be written.
void runTable(const std::vector<Row>& rows, const std::function<std::string(Host&, const Row&)>& call);

// A BitException's or other exception's text, "~"-relative, as "throws(text)".
std::string thrown(Host& host, const std::function<void()>& body);

}  // namespace facade_tests
