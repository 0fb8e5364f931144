// The frame of the characterisation tables: a set of small archives made once per table, a
// fresh facade and scratch folder per row, and the host's view of a run as one line of text.
#pragma once

#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"
#include "fixtures/recorder.h"
#include "fixtures/scoped_environment.h"
#include "interface/Bit7zDelegate.h"
#include "interface/OverwriteAnswer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace facade_tests {

namespace fs = std::filesystem;

// The archives every table draws on, in the row's own folder:
//   plain.7z     a.txt "alpha", docs/ and docs/b.txt "bravo"
//   locked.7z    the same, stored and encrypted with "secret"
//   hidden.7z    the same, listing encrypted too
//   damaged.7z   plain.7z with its packed data flipped
//   plain.zip    the same entries as plain.7z
//   single.7z    a.txt alone
//   one.gz       a gzip stream of a.txt
//   one.bz2      a bzip2 stream of a.txt
//   plain.tar    a.txt, docs/, docs/b.txt; plain.tar.gz the same in a gzip stream
//   disk.dmg     a disk image of one FAT partition holding a.txt
//   set.7z.001   plain.7z's entries with noise.bin, split into volumes (.001 .002 ...)
//   zipped.001   plain.zip under the name of a first volume
//   notes.txt    a text file, no archive
//   missing.7z   does not exist
//   outfile      a file where an output folder is asked for
//   src/         the files the archives hold: a.txt, docs/b.txt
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

    // The archive's format by its extension (.7z .zip .bz2 .xz .wim .tar .gz .dmg); SevenZip else.
    static BitOutFormat formatOf(const std::string& archive);
    std::wstring w(const std::string& relative) const { return fixtures::wide((root / relative).string()); }
    fs::path path(const std::string& relative) const { return root / relative; }

    // The recorded callbacks as one line: "total(10) progress* file:a.txt done:true
    // password(false,) item:docs/b.txt exception(-1,"text",~/plain.7z)"; consecutive progress
    // reports give one "progress*" token, so chunking does not show.
    // With threaded, for a compression, whose engine threads decide how its reports interleave:
    // no progress tokens, and no file names once the run is to stop (see stopping).
    std::string trace(bool threaded = false) const;
    // The files and folders under the row's folder "relative" ("a.txt=alpha docs/ docs/b.txt=bravo"),
    // or "none" when it does not exist, "empty" when it holds nothing, "file=..." for a file.
    std::string tree(const std::string& relative) const;
    // The text with the row's folder written "~".
    std::string local(const std::string& text) const;

    fs::path root;
    // Set when the row stops the run (Progress false, a throwing callback): how far the engine
    // got first is then a race.
    bool stopping = false;
    ScopedEnvironment cache;
    ScopedEnvironment desktop;
    Bit7zDelegate facade;
    fixtures::Recorder recorder;
};

// Stands, in Row::indices, for the index of a.txt in the row's archive, as the engine's tool
// lists it (0 when it lists no a.txt).
inline constexpr std::uint32_t kFile = 0xffffffff;

// A table row, written with designated initializers: the archive given (or written), the
// password stored before the call and the FilePassword callback's answers, further settings,
// and what the host saw.
struct Row {
    const char* name = "";
    const char* archive = "";
    std::wstring stored = {};  // setUnCompressPassword, when not empty
    std::vector<std::wstring> answers = {};  // FilePassword's answers, then empty ones
    const char* out = "out";  // the output folder, in the row's folder
    std::vector<std::uint32_t> indices = {kFile};  // the entries a member by index takes
    std::wstring text = L"";  // a pattern ("*a.txt" when empty), or a rename's new path ("c.txt")
    bit7z::FilterPolicy policy = bit7z::FilterPolicy::Include;
    std::vector<std::string> inputs = {"src/a.txt", "src/docs/b.txt"};  // what a compression takes
    const char* folder = "src";  // what a folder compression takes
    bool preferSignature = false;  // for the catalogue's format detection
    bool stop = false;  // Progress answers false
    std::function<void(Host&)> setup = {};  // more settings before the call
    std::string trace = {};
    std::string result = {};
};

// The row's inputs as the host names them.
std::vector<std::wstring> inputsOf(const Host& host, const Row& row);

// The row's indices with kFile replaced.
std::vector<std::uint32_t> indicesOf(const Host& host, const Row& row);

// The cases of the tables that read archives: an archive, the passwords, and what else the
// host does.
const std::vector<Row>& readingCases();
// The cases of the tables that write archives: inputs, an archive, settings.
const std::vector<Row>& writingCases();

// What the host saw in one of a table's cases, by the case's name.
struct Seen {
    const char* name;
    std::string trace;
    std::string result;
};

// The rows of a table: the named cases (see facade_support.cpp for what each one gives the
// member) with what was seen, then the table's own rows.
std::vector<Row> rowsOf(const std::vector<Seen>& seen, const std::vector<Row>& own = {},
                        const std::vector<Row>& cases = readingCases());

// Setups: the TotalSize callback records "total(n)", or the Progress callback records
// "progress(...)", then throws std::runtime_error("host failure").
void throwFromTotal(Host& host);
void throwFromProgress(Host& host);
// Setups for the extractions of single.7z into a folder: out/a.txt holds "old" before the call; the overwrite question, when one is installed, records "overwrite(entry,existing)"
// and answers, or throws std::runtime_error("host failure").
void existingFile(Host& host);
std::function<void(Host&)> overwriteAnswering(OverwriteAnswer answer);
void throwFromOverwrite(Host& host);

// The entries of an archive in the row's folder as the engine's tool lists them
// ("a.txt docs docs/b.txt"), "none" when there is no such file, "unreadable" when the tool
// cannot list it.
std::string entries(const Host& host, const std::string& archive, const std::string& password = "none");

// Content as a tree shows it: made of the fixtures' own texts ("alpha", "bravo", "old", ":"),
// as it is; else "N bytes".
std::string shown(const std::string& content);

// How a table's trace is taken: Exact, or Threaded for the compressions (see Host::trace).
enum class Order { Exact, Threaded };

// Runs each row in a fresh host (after its password and further settings) through act, the
// member's call, then observe, which gives the result; what act throws is written before the
// result ("throws(text) a.txt=alpha"), and a member with nothing to observe (an empty result)
// gives "returns" or what it threw. Compares trace and result; a mismatch prints both as
// they would be written in the row.
void runTable(const std::vector<Row>& rows, const std::function<void(Host&, const Row&)>& act,
              const std::function<std::string(Host&, const Row&)>& observe, Order order = Order::Exact);

// The facade's getInFormat() after the call, by format id: "in=7", "in=-" for null.
std::string inFormat(Host& host);
// The format the host finds for the row's archive (CFileManger::getFileType_s, SignatureFirst),
// 7z when it finds none, for the members that take a format.
const bit7z::BitInFormat* detected(const Host& host, const Row& row);
// getFileType_s's answers for the row's archive in each mode, preferring the signature or not,
// by format id: "first=7 only=7 extension=7 preferred=7", "-" for null.
std::string formats(const Host& host, const Row& row);
// What the catalogue holds: its items by index with their sizes, the summary and the warning.
std::string listed(CFileManger& catalogue);

// "returns", or what body threw, "~"-relative: "throws(text)" for a bit7z::BitException,
// "throws std::exception(text)" for another.
std::string thrown(const Host& host, const std::function<void()>& body);

}  // namespace facade_tests
