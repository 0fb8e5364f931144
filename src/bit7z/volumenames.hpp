// The names of a volume set on disk: path.001, path.002 ... Opening a path that ends in
// ".001" joins the numbered files after it, so such a path names a set, not one file.
#pragma once

#include <cstddef>
#include <string>

namespace bit7z {

// The volume of the given number (from 1): ("x.7z", 2) => "x.7z.002", ("x", 1000) => "x.1000".
std::string volumeName(const std::string& path, std::size_t number);
// Whether the name is a volume name of the set: ("x.7z.012", "x.7z") => true, ("x.7z.1", "x.7z")
// => false (fewer than three digits).
bool namesVolumeOf(const std::string& name, const std::string& set);
// Whether the path is the first volume of a set: "x.7z.001" => true, "x.7z" => false.
bool namesFirstVolume(const std::string& path);
// The piece after this one when the path ends as the pieces of GNU split do, a dot and two or
// more lowercase letters or digits: "x.tar.aa" => "x.tar.ab", "x.zip.09" => "x.zip.10",
// "x.tar.az" => "x.tar.ba"; empty for any other path, and after the last name of the pattern.
std::string nextSplitPiece(const std::string& path);
// The set that the first volume opens: "x.7z.001" => "x.7z". The path must name a first volume.
std::string setOfFirstVolume(const std::string& path);
// Removes the volumes numbered from first upwards, up to the first number that no file bears,
// so that no volume of an older set stays beside a newer, shorter one. Folders are left.
void removeVolumesFrom(const std::string& path, std::size_t first) noexcept;

}  // namespace bit7z
