// Creation and update of archives from files, folders and archives held in memory.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/compress/itemwalk.hpp"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bit7z {

class BitFileCompressor : public BitAbstractArchiveHandler {
public:
    BitFileCompressor(const Bit7zLibrary& library, const BitInOutFormat& format);

    const BitInFormat& format() const noexcept override { return format_; }
    const BitInOutFormat& compressionFormat() const noexcept { return format_; }

    // Always handed to the engine, so BitCompressionLevel::None stores.
    void setCompressionLevel(BitCompressionLevel level) noexcept { level_ = level; }
    void setSolidMode(bool solid) noexcept { solid_ = solid; }
    void setUpdateMode(UpdateMode mode) noexcept { updateMode_ = mode; }
    // 0: one archive file; otherwise name.001, name.002 ... of at most this size.
    void setVolumeSize(std::uint64_t size) noexcept { volumeSize_ = size; }
    // A password alone leaves the header encryption request as it was. Headers are encrypted
    // only for formats that can, and only with a non-empty password.
    using BitAbstractArchiveHandler::setPassword;
    void setPassword(const std::wstring& password, bool cryptHeaders);
    // Whether a file that cannot be read (or is no longer the one found) is left out, the others
    // stored, and each one left out named in the BitInputsChanged that the call then throws;
    // false (the default) fails the call, naming the file, and writes nothing.
    void setKeepGoing(bool keepGoing) noexcept { keepGoing_ = keepGoing; }
    bool keepGoing() const noexcept { return keepGoing_; }
    // An extra engine property, for example "tc" = "on" to store creation times.
    void setProperty(const std::wstring& name, const std::wstring& value);
    // How compress(paths) names its inputs and what it leaves out (see compress::InputNaming).
    void setInputNaming(compress::InputNaming naming) { naming_ = std::move(naming); }

    BitCompressionLevel compressionLevel() const noexcept { return level_; }
    bool solidMode() const noexcept { return solid_; }
    UpdateMode updateMode() const noexcept { return updateMode_; }
    std::uint64_t volumeSize() const noexcept { return volumeSize_; }
    bool cryptHeaders() const noexcept { return cryptHeaders_; }
    const std::vector<std::pair<std::wstring, std::wstring>>& extraProperties() const noexcept { return properties_; }

    // The forms that write to an archive file update it when it exists, as the engine's own
    // tool does: mode None refuses, one-entry formats (BZip2, Xz, GZip) refuse, Append keeps
    // every old entry and Update every one that no new entry of the same path replaces. The
    // old entries are copied as they are stored: a password given to an update protects the new
    // entries only (and the listing, when its encryption is asked), and the level and solid mode
    // apply to the new entries only.
    //
    // A file becomes one entry named by its file name; a folder an entry with everything
    // under it, named from the folder's own name down; or as setInputNaming says. The archive
    // being written, its volumes and its temporary files are never taken as inputs. Every file
    // is read as the regular file the walk found (a link or a FIFO put in its place is not read);
    // one that changed while it was read is stored as read and named in the BitInputsChanged
    // thrown once the archive is in place ("\"src/note\" changed as we read it").
    void compress(const std::vector<std::wstring>& paths, const std::wstring& archive) const;
    void compress(const std::vector<std::wstring>& paths, std::ostream& output) const;
    // Files only, nothing is searched: a folder in the list fails the call, naming it, before
    // anything is written.
    void compressFiles(const std::vector<std::wstring>& files, const std::wstring& archive) const;
    // Every file under the folder whose name matches the filter, named by its relative path,
    // and the folders below it (see collectMatching): "*" keeps every one, empty ones included.
    void compressDirectory(const std::wstring& folder, const std::wstring& archive,
                           const std::wstring& filter = L"*") const;
    // Re-writes an archive of this format held in memory: every entry is decoded and compressed
    // anew, so the password, header encryption, level and solid mode are this compressor's
    // whatever the input's were. source opens and decodes the input: its password or password
    // callback serve an encrypted one, its progress callback is asked while it decodes; null
    // decodes without either. An empty input gives an empty archive; output must be empty.
    void compress(const buffer_t& input, buffer_t& output, const BitAbstractArchiveHandler* source = nullptr) const;
    void compress(const buffer_t& input, const std::wstring& archive,
                  const BitAbstractArchiveHandler* source = nullptr) const;

private:
    const BitInOutFormat& format_;
    BitCompressionLevel level_ = BitCompressionLevel::Normal;
    bool solid_ = false;
    UpdateMode updateMode_ = UpdateMode::Update;
    std::uint64_t volumeSize_ = 0;
    bool cryptHeaders_ = false;
    bool keepGoing_ = false;
    std::vector<std::pair<std::wstring, std::wstring>> properties_;
    compress::InputNaming naming_;
};

}  // namespace bit7z
