// Each failure text, produced by the case that calls for it, followed by ": " and the
// description of its error code.
#include "bit7z_compress_support.h"

#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace compresstesting;
namespace BitFormat = bit7z::BitFormat;
using bit7z::BitFileCompressor;

// One row of the table below: an action that must throw, the text and code category its exception
// must carry, and the suffix of the test's name. The test body prepares a fresh folder, passes it
// to run and compares the exception it catches with the row, so a new failure text is covered by
// adding a row.
struct ErrorCase {
    const char* name;
    const char* text;
    const char* category;
    std::function<void(const fixtures::TempDir&)> run;
};

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, MessageIsTheTextAndTheCodeDescription) {
    const ErrorCase& param = GetParam();
    fixtures::TempDir dir;
    makeTree(dir);
    // Both archives must exist before the action runs, since the update cases write to these
    // names: existing.7z can be updated, while existing.gz holds a single stream and cannot.
    bit7z::BitFileCompressor(library(), BitFormat::SevenZip).compress({dir.wide("one.txt")}, dir.wide("existing.7z"));
    bit7z::BitFileCompressor(library(), BitFormat::GZip).compress({dir.wide("one.txt")}, dir.wide("existing.gz"));
    try {
        param.run(dir);
        // FAIL returns from the test body, so an action that ends without throwing is reported
        // instead of passing unnoticed.
        FAIL() << "no exception";
    } catch (const bit7z::BitException& error) {
        const std::string prefix = std::string(param.text) + ": ";
        const std::string message = error.what();
        EXPECT_EQ(message, prefix + error.code().message());
        // The equality above would also hold for a code with a blank description, so the message
        // must be longer than its prefix.
        EXPECT_GT(message.size(), prefix.size());
        EXPECT_STREQ(error.code().category().name(), param.category);
    }
}

// A progress callback that returns false makes the operation stop. The cases using this helper
// expect a code of the HRESULT category, where the others expect bit7z.
void stopAtOnce(BitFileCompressor& compressor) {
    compressor.setProgressCallback([](std::uint64_t) { return false; });
}

const ErrorCase kCases[] = {
    {"TwoFilesIntoGZip", "Cannot compress multiple files", "bit7z",
     [](const fixtures::TempDir& dir) {
         BitFileCompressor(library(), BitFormat::GZip)
             .compress({dir.wide("one.txt"), dir.wide("top/a.txt")}, dir.wide("out.gz"));
     }},
    {"FolderIntoBZip2", "Cannot compress multiple files", "bit7z",
     [](const fixtures::TempDir& dir) {
         // One path is enough to be refused here: a folder does not fit a single-stream format,
         // even when it holds nothing.
         BitFileCompressor(library(), BitFormat::BZip2).compress({dir.wide("top/empty")}, dir.wide("out.bz2"));
     }},
    {"TwoFilesIntoXzStream", "Cannot compress multiple files", "bit7z",
     [](const fixtures::TempDir& dir) {
         std::ostringstream output;
         BitFileCompressor(library(), BitFormat::Xz).compress({dir.wide("one.txt"), dir.wide("top/a.txt")}, output);
     }},
    {"FileListIntoGZip", "Cannot compress multiple files", "bit7z",
     [](const fixtures::TempDir& dir) {
         BitFileCompressor(library(), BitFormat::GZip)
             .compressFiles({dir.wide("one.txt"), dir.wide("top/a.txt")}, dir.wide("out.gz"));
     }},
    {"AnyFolderIntoGZip", "Cannot compress multiple files", "bit7z",
     [](const fixtures::TempDir& dir) {
         // The folder holds one file, b.bin, and is still refused, so the check does not depend on
         // how many files the walk would find.
         BitFileCompressor(library(), BitFormat::GZip).compressDirectory(dir.wide("top/sub"), dir.wide("out.gz"));
     }},
    {"ExistingArchiveWithModeNone", "Cannot update the existing archive", "bit7z",
     [](const fixtures::TempDir& dir) {
         BitFileCompressor compressor(library(), BitFormat::SevenZip);
         // The mode has to be set, because a compressor with its default mode adds to an existing
         // 7z archive.
         compressor.setUpdateMode(bit7z::UpdateMode::None);
         compressor.compressFiles({dir.wide("top/a.txt")}, dir.wide("existing.7z"));
     }},
    {"ExistingSingleStreamArchive", "Cannot update the existing archive", "bit7z",
     [](const fixtures::TempDir& dir) {
         // No mode is set here: the format alone rules out an update.
         BitFileCompressor(library(), BitFormat::GZip).compress({dir.wide("top/a.txt")}, dir.wide("existing.gz"));
     }},
    {"NonEmptyOutputBuffer", "Cannot compress to buffer", "bit7z",
     [](const fixtures::TempDir&) {
         // An empty input buffer is accepted when the output is empty, so the failure can come
         // only from the output already holding data.
         bit7z::buffer_t output{1};
         BitFileCompressor(library(), BitFormat::SevenZip).compress(bit7z::buffer_t{}, output);
     }},
    {"StopOfANewArchive", "Error while compressing files", "HRESULT",
     [](const fixtures::TempDir& dir) {
         BitFileCompressor compressor(library(), BitFormat::Zip);
         stopAtOnce(compressor);
         compressor.compress({dir.wide("top")}, dir.wide("out.zip"));
     }},
    {"StopOfAnUpdate", "Error while compressing files", "HRESULT",
     [](const fixtures::TempDir& dir) {
         BitFileCompressor compressor(library(), BitFormat::SevenZip);
         stopAtOnce(compressor);
         compressor.compressDirectory(dir.wide("top"), dir.wide("existing.7z"));
     }},
    {"StopIntoBuffer", "Error while compressing files", "HRESULT",
     [](const fixtures::TempDir& dir) {
         // This compressor has no callback and must finish, because its archive is the input of
         // the second one. Only the rewrite from buffer to buffer is stopped.
         BitFileCompressor compressor(library(), BitFormat::SevenZip);
         compressor.compress({dir.wide("top")}, dir.wide("source.7z"));
         const auto input = fixtures::readBytes(dir / "source.7z");
         BitFileCompressor rewriter(library(), BitFormat::SevenZip);
         stopAtOnce(rewriter);
         bit7z::buffer_t output;
         rewriter.compress(bit7z::buffer_t(input.begin(), input.end()), output);
     }},
};

INSTANTIATE_TEST_SUITE_P(Texts, Errors, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
