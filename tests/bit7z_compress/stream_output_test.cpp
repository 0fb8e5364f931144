// Compression into a caller's std::ostream: one without positions (std::cout on a pipe) takes
// the formats written in one pass; a seekable one receives the archive from where it stands.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;

// Takes what is written and knows no position, as a pipe's stream buffer.
class PipeLikeBuffer final : public std::streambuf {
public:
    std::string bytes;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            bytes.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        bytes.append(data, static_cast<std::size_t>(size));
        return size;
    }
};

TEST(StreamOutput, AStreamWithoutPositionsTakesEveryOnePassFormat) {
    for (const auto* format :
         {&bit7z::BitFormat::Tar, &bit7z::BitFormat::GZip, &bit7z::BitFormat::BZip2, &bit7z::BitFormat::Xz}) {
        fixtures::TempDir dir;
        fixtures::writeFile(dir / "a.txt", fixtures::textData(70000, 4));
        PipeLikeBuffer buffer;
        std::ostream output(&buffer);
        bit7z::BitFileCompressor(library(), *format).compress({dir.wide("a.txt")}, output);
        const fs::path archive = dir / ("out" + fixtures::narrow(format->extension()));
        fixtures::writeFile(archive, buffer.bytes);
        EXPECT_TRUE(toolTests(archive)) << archive;
    }
}

TEST(StreamOutput, ASeekableStreamGetsTheArchiveFromWhereItStands) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a.txt", fixtures::textData(70000, 4));
    std::stringstream output;
    output << "PREFIX";
    bit7z::BitFileCompressor(library(), bit7z::BitFormat::SevenZip).compress({dir.wide("a.txt")}, output);
    const std::string bytes = output.str();
    ASSERT_EQ(bytes.substr(0, 6), "PREFIX");
    fixtures::writeFile(dir / "out.7z", bytes.substr(6));
    EXPECT_TRUE(toolTests(dir / "out.7z"));
}

}  // namespace
