// Python preludes for the hostile archives: small helpers over tarfile and zipfile that write
// entries exactly as given, names as raw bytes included.
#pragma once

#include <string>

namespace hostile {

// tar_open(), add_file(t, name, data), add_dir(t, name), add_symlink(t, name, target),
// add_hardlink(t, name, target); names may be bytes. sys.argv[1] is the archive.
inline const std::string tarPrelude = R"(
import io, sys, tarfile
def name_of(n):
    return n.decode('utf-8', 'surrogateescape') if isinstance(n, bytes) else n
def tar_open():
    return tarfile.open(sys.argv[1], 'w', format=tarfile.PAX_FORMAT, encoding='utf-8', errors='surrogateescape')
def add(t, name, kind, data=b'', link=''):
    info = tarfile.TarInfo(name_of(name))
    info.type = kind
    info.size = len(data) if kind == tarfile.REGTYPE else 0
    info.linkname = name_of(link)
    info.mode = 0o755 if kind == tarfile.DIRTYPE else 0o644
    t.addfile(info, io.BytesIO(data) if kind == tarfile.REGTYPE else None)
def add_file(t, name, data): add(t, name, tarfile.REGTYPE, data)
def add_dir(t, name): add(t, name, tarfile.DIRTYPE)
def add_symlink(t, name, target): add(t, name, tarfile.SYMTYPE, link=target)
def add_hardlink(t, name, target): add(t, name, tarfile.LNKTYPE, link=target)
)";

// zip_open(), zip_file(z, name, data), zip_symlink(z, name, target); names are stored as
// given (Python would turn "\" into nothing special on this system).
inline const std::string zipPrelude = R"(
import sys, zipfile
def zip_open():
    return zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
def zip_file(z, name, data):
    z.writestr(zipfile.ZipInfo(name), data)
def zip_symlink(z, name, target):
    info = zipfile.ZipInfo(name)
    info.create_system = 3
    info.external_attr = 0o120777 << 16
    z.writestr(info, target)
)";

}  // namespace hostile
