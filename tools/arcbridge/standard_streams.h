// "-" as the archive: read from standard input, or written to standard output.
#pragma once

#include <arcbridge/interface/private_temporary_folder.h>

#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace cli {

// The name that stands for standard input or output on the command line.
inline bool isStandardStream(const std::string& name) { return name == "-"; }

// Standard input as a file the library can open by path and seek in (a pipe cannot seek): a
// regular file read where it is, anything else copied into a file without a name, which the
// system removes with the process however it ends. The path is a link "stdin" to it in a
// private folder of its own in the temporary folder (the library's private-folder rule: held
// and removed through descriptors); both go when this goes, or when a second Ctrl-C ends the
// tool, and a later run removes those that a killed one left.
class SpooledInput {
public:
    // Throws std::runtime_error when standard input is a terminal or cannot be copied.
    SpooledInput();
    ~SpooledInput();
    SpooledInput(const SpooledInput&) = delete;
    SpooledInput& operator=(const SpooledInput&) = delete;

    // A path that opens the copy.
    const std::wstring& path() const { return path_; }

private:
    void removeFiles();

    int data_ = -1;
    arcbridge::PrivateTemporaryFolder folder_;
    std::wstring path_;
};

// The archive's name as reports show it: "-" for the copy of standard input.
std::wstring shownArchive(const std::wstring& archive);

// Standard output as a stream the library writes an archive into. It writes straight to the
// file descriptor, and answers the engine's question for the current position, so that the
// formats that write in one pass (gz, bz2, xz, tar) go into a pipe too.
class StandardOutputBuffer final : public std::streambuf {
public:
    StandardOutputBuffer();
    // The reason of the first failed write; 0 when every write went through.
    int failure() const { return failure_; }
    // Writes what is buffered; false when a write failed.
    bool flush();

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    bool writeOut(const char* data, std::size_t size);

    std::vector<char> buffer_;
    std::uint64_t written_ = 0;
    int failure_ = 0;
};

}  // namespace cli
