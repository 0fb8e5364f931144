// The parts of a path: its file name, its folder, its extension and what is left without it.
// Every scan for the last "/" or "." lives here, so each rule is written once. On Linux "/"
// alone separates the parts of a file-system path; the engine's item paths, reported with "\",
// have lastComponent. The results that are views point into the argument. File names,
// folders and the trailing slash come in a narrow form too, for UTF-8 paths.
#pragma once

#include <string>
#include <string_view>

namespace arcbridge::platform {

// What follows the last "/"; the whole path when it has none.
//   /foo/bar.txt  => bar.txt
//   /foo/         => <empty>
//   bar.txt       => bar.txt
//   a\b.txt       => a\b.txt
std::wstring_view fileName(std::wstring_view path);
std::string_view fileName(std::string_view path);

// What precedes the file name, its last "/" included; empty when the path has no "/".
//   /foo/bar.txt  => /foo/
//   /bar.txt      => /
//   bar.txt       => <empty>
std::wstring_view folderPart(std::wstring_view path);
std::string_view folderPart(std::string_view path);

// What follows the last "/" or "\": the name at the end of an item path of either form.
//   dir\sub\a.txt => a.txt
//   dir/sub\a.txt => a.txt
//   dir\          => <empty>
//   a.txt         => a.txt
std::wstring_view lastComponent(std::wstring_view path);

// folder with a "/" at its end, added when it has none; "/" alone for an empty folder.
//   /out          => /out/
//   /out/         => /out/
//   <empty>       => /
std::wstring withTrailingSlash(std::wstring_view folder);
std::string withTrailingSlash(std::string_view folder);

// Two rules for the extension, side by side: the file-name rule that names what a file is, and
// the detection rule by which an extension picks a format. They differ for a dot in a folder
// name and for a path without any dot.

// The file-name rule: what follows the last "." of the file name; a leading dot counts.
//   /foo/bar.tar.gz => gz
//   /foo/.txt       => txt
//   /foo/bar.       => <empty>
//   /a.d/README     => <empty>
//   README          => <empty>
std::wstring_view fileExtension(std::wstring_view path);

// The file name less its last "." and what follows; a leading dot counts as that ".".
//   /foo/archive.tar.gz => archive.tar
//   /foo/name.          => name
//   /foo/.txt           => <empty>
//   /dir.old/file       => file
std::wstring fileBaseName(std::wstring_view path);

// The detection rule: what follows the last "." anywhere in the path, a dot in a folder name
// too; the whole path when it has no dot.
//   /foo/bar.tar.gz => gz
//   /foo/.txt       => txt
//   /foo/bar.       => <empty>
//   /a.d/README     => d/README
//   README          => README
std::wstring_view detectionExtension(std::wstring_view path);

// path with its detection extension replaced by extension; a path without any dot is all
// extension, so extension alone is left.
//   /foo/set.002, 001 => /foo/set.001
//   /foo/set.,    001 => /foo/set.001
//   /a.d/17,      001 => /a.001
//   17,           001 => 001
std::wstring withDetectionExtension(std::wstring_view path, std::wstring_view extension);

// The engine's rule for a file name (not a path: a "/" in it is not looked at): a leading dot
// belongs to the name, so a name such as ".bz2" has no extension.
//   notes.txt.bz2 => notes.txt   bz2
//   .bz2          => .bz2        <empty>
//   ..bz2         => .           bz2
//   notes.        => notes       <empty>
//   notes         => notes       <empty>
std::wstring_view nameStem(std::wstring_view name);
std::wstring_view nameExtension(std::wstring_view name);

}  // namespace arcbridge::platform
