// The hidden names under which an archive is written before it takes its own name:
// ".NAME.<15 random letters and digits>.tmp" beside it. A name too long for that keeps as
// much of its start as fits, followed by "~" and a hash of the whole name, so that every name
// the file system takes can be written and no two archives share their pattern.
#pragma once

#include <cstddef>
#include <string>

namespace bit7z::compress {

class TempNames {
public:
    // The names for the archive file name (no folder) in a folder whose names take at most
    // nameMax bytes: ("a.7z", 255) => ".a.7z.k3v9q0x2m1b7c4z.tmp".
    TempNames(const std::string& archiveName, std::size_t nameMax);

    // A new name of the pattern, unpredictable; throws std::system_error without a random source.
    std::string fresh() const;
    // Whether the name is of this pattern: one of this archive's temporary files, whoever made it.
    bool matches(const std::string& name) const;
    // The archive name (or its shortened form) in a name of the temporary files' shape; empty
    // for any other name: (".a.7z.001.k3v9q0x2m1b7c4z.tmp") => "a.7z.001".
    static std::string stemIn(const std::string& name);

private:
    std::string stem_;
};

}  // namespace bit7z::compress
