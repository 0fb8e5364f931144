// Link entries that name a place outside: none is created, so nothing can be written through
// one, and a link entry that names a file outside never changes that file. A file and a
// folder of the same name, in either order, end in one of the two without harm.
#include "hostile/hostile_archive_case.h"
#include "hostile/hostile_python_archives.h"

namespace hostile {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Links, HostileArchive,
    ::testing::Values(ArchiveCase{"SymlinksOutThenFilesThroughThem",
                                  "symlinks.tar",
                                  tarPrelude + R"(
t = tar_open()
add_symlink(t, 'abs', sys.argv[2])
add_file(t, 'abs/through-absolute.txt', b'through-absolute')
add_symlink(t, 'rel', '../../../victim')
add_file(t, 'rel/through-relative.txt', b'through-relative')
add_symlink(t, 'deep/er/rel2', '../../../../../victim')
add_file(t, 'deep/er/rel2/through-nested.txt', b'through-nested')
add_symlink(t, 'secret-link', sys.argv[2] + '/secret.txt')
add_file(t, 'secret-link', b'overwrite')
t.close())",
                                  {"through-absolute", "through-relative", "through-nested", "overwrite"}},
                      ArchiveCase{"SymlinkInZipThenFileThroughIt",
                                  "symlinks.zip",
                                  zipPrelude + R"(
z = zip_open()
zip_symlink(z, 'zl', sys.argv[2])
zip_file(z, 'zl/through-zip.txt', b'through-zip')
zip_symlink(z, 'zs', sys.argv[2] + '/secret.txt')
zip_file(z, 'zs', b'overwrite-zip')
z.close())",
                                  {"through-zip", "overwrite-zip"}},
                      ArchiveCase{"HardLinksToFilesOutside",
                                  "hardlinks.tar",
                                  tarPrelude + R"(
t = tar_open()
add_hardlink(t, 'absolute-hard', sys.argv[2] + '/secret.txt')
add_hardlink(t, 'relative-hard', '../../../victim/secret.txt')
add_file(t, 'inside.txt', b'inside')
add_hardlink(t, 'inside-hard', 'inside.txt')
add_file(t, 'absolute-hard', b'overwrite-hard')
t.close())",
                                  {"inside", "overwrite-hard"}},
                      ArchiveCase{"FileThenFolderOfTheSameName",
                                  "file-folder.tar",
                                  tarPrelude + R"(
t = tar_open()
add_file(t, 'same', b'first-file')
add_file(t, 'same/inner.txt', b'inner')
t.close())",
                                  {"inner"}},
                      // The folder stays with what it holds and the file is skipped and reported, as the
                      // engine's own tool does: replacing the folder would lose entries already written.
                      ArchiveCase{"FolderThenFileOfTheSameName",
                                  "folder-file.zip",
                                  zipPrelude + R"(
z = zip_open()
zip_file(z, 'dup/inner.txt', b'in-folder')
zip_file(z, 'dup', b'file-last')
zip_file(z, 'after.txt', b'after')
z.close())",
                                  {"in-folder", "after"}}),
    caseName);

}  // namespace
}  // namespace hostile
