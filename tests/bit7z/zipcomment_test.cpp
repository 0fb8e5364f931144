// Reading a zip's comment from its end record, on archives laid out byte by byte.
#include "bit7z/archive/zipcomment.hpp"
#include "bit7z/streams/bufferinstream.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

std::string little(std::uint32_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return bytes;
}

// An end record whose central directory has the size and offset given, then the comment.
std::string endRecord(const std::string& comment, std::uint32_t directorySize = 46, std::uint32_t directoryOffset = 0) {
    return "PK\x05\x06"s + std::string(8, '\0') + little(directorySize, 4) + little(directoryOffset, 4) +
           little(static_cast<std::uint32_t>(comment.size()), 2) + comment;
}

std::optional<std::string> commentOf(const std::string& archive, std::uint64_t startAt = 0) {
    const bit7z::buffer_t bytes(archive.begin(), archive.end());
    const auto stream = bit7z::streams::BufferInStream::create(bytes);
    stream->Seek(static_cast<std::int64_t>(startAt), bit7z::engine::kSeekSet, nullptr);
    std::optional<std::string> comment = bit7z::archive::zipComment(*stream);
    std::uint64_t position = 0;
    stream->Seek(0, bit7z::engine::kSeekCur, &position);
    EXPECT_EQ(position, startAt);
    return comment;
}

TEST(ZipComment, TheWholeCommentOfTheRecordThatEndsTheArchive) {
    const std::string directory(46, 'd');
    const std::string longest(0xFFFF, '\0');
    const std::string zip64Locator = "PK\x06\x07"s + std::string(16, '\0');
    struct Case {
        const char* name;
        std::string archive;
        std::optional<std::string> expected;
    };
    for (const Case& test : {
             Case{"empty comment", directory + endRecord(""), ""s},
             Case{"NUL bytes", directory + endRecord("a\0b\0"s), "a\0b\0"s},
             // A signature inside the comment that does not end the archive is not a record.
             Case{"signature in the comment", directory + endRecord("x PK\x05\x06 y"), "x PK\x05\x06 y"s},
             // The longest comment behind data larger than what is read from the end.
             Case{"longest comment", std::string(100000, 'd') + endRecord(longest), longest},
             Case{"zip64", directory + zip64Locator + endRecord("z", 0xFFFFFFFF, 0xFFFFFFFF), "z"s},
             Case{"zip64 without its locator", directory + endRecord("z", 0xFFFFFFFF, 0xFFFFFFFF), std::nullopt},
             Case{"directory larger than what precedes it", endRecord("c", 1000), std::nullopt},
             Case{"comment cut short", (directory + endRecord("comment")).substr(0, 46 + 22 + 3), std::nullopt},
             Case{"shorter than a record", "PK\x05\x06"s, std::nullopt},
             Case{"nothing", ""s, std::nullopt},
         }) {
        EXPECT_EQ(commentOf(test.archive), test.expected) << test.name;
    }
    EXPECT_EQ(commentOf(directory + endRecord("c"), 17), "c") << "read from elsewhere than the start";
}

}  // namespace
