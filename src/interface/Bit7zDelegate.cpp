#include "interface/Bit7zDelegate.h"

#include "handle/FileBit7zHandle.h"
#include "handle/handle_operation.h"
#include "platform/utf8.h"
#include "session/host_paths.h"
#include "session/process_settings.h"

namespace {

// How a refused path is named to the host.
constexpr const char* kArchivePath = "archive path";
constexpr const char* kOutputFolder = "output folder";
constexpr const char* kOtherFolder = "other folder";
constexpr const char* kInputPath = "input path";
constexpr const char* kPattern = "pattern";
constexpr const char* kNewPath = "new path";

}  // namespace

// The folder name is set whatever the type, and before a handle is made, so an exception from that
// step leaves no handle behind. For a type other than HandleBit7z the handle stays null, which the
// other members test for.
Bit7zDelegate::Bit7zDelegate(std::wstring appFolder, Bit7ZHandleType type) : handleType(type) {
    setAppFolderName(appFolder);
    if (type == Bit7ZHandleType::HandleBit7z) {
        handle = std::make_shared<FileBit7zHandle>();
    }
}

// Declaring the copy members means the class gets no implicit move members. Moving a facade
// therefore copies its share of the handle, and the source keeps working.
Bit7zDelegate::Bit7zDelegate(const Bit7zDelegate& other) = default;

Bit7zDelegate& Bit7zDelegate::operator=(const Bit7zDelegate& other) = default;

Bit7zDelegate::~Bit7zDelegate() = default;

// The temporary share ends with this statement, so the raw pointer is good only while some facade
// or operation still holds the handle. That is enough for the brief access of a setter; code that
// may run callbacks has to keep the result of sharedHandle.
FileBit7zHandle* Bit7zDelegate::bit7zHandle() const { return sharedHandle().get(); }

std::shared_ptr<FileBit7zHandle> Bit7zDelegate::sharedHandle() const {
    if (handleType != Bit7ZHandleType::HandleBit7z) {
        return nullptr;
    }
    return handle;
}

bit7z::Bit7zLibrary* Bit7zDelegate::get7zLib() {
    FileBit7zHandle* target = bit7zHandle();
    return target != nullptr ? target->library : nullptr;
}

bit7z::BitInFormat* Bit7zDelegate::getInFormat() {
    FileBit7zHandle* target = bit7zHandle();
    // Descriptors have no mutating members, so handing one out without const is harmless.
    return target != nullptr ? const_cast<bit7z::BitInFormat*>(target->inFormat) : nullptr;
}

void Bit7zDelegate::clearParam() {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ResetParameters();
    }
}

// Clearing and restoring defaults are the same step: both end in the handle's ResetParameters.
void Bit7zDelegate::setDefaultParam() { clearParam(); }

void Bit7zDelegate::setCancleStype(bool cancel) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        // The handle stores the opposite sense: true here puts false into continueFlag, and
        // passing false sets the flag again.
        target->continueFlag = !cancel;
    }
}

void Bit7zDelegate::setNameEncoding(const std::wstring& name) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->nameEncoding = name;
    }
}

void Bit7zDelegate::setCompressionLevel(bit7z::BitCompressionLevel level) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        // Stored without a check against any format, since the format is known only when an
        // operation names it.
        target->compressionLevel = level;
    }
}

void Bit7zDelegate::setUpdateMode(bit7z::UpdateMode mode) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->updateMode = mode;
    }
}

void Bit7zDelegate::setSolidMode(bool solid) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->solidMode = solid;
    }
}

// The copy the host hands in is wiped as well: a short text would be copied, not moved, out
// of it.
void Bit7zDelegate::setCompressPassword(std::wstring password, bool encryptHeaders) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->compressPassword = password;
        target->cryptHeaders = encryptHeaders;
    }
    // Outside the condition, so that the argument is wiped even when there is no handle to take
    // the password.
    arcbridge::platform::wipe(password);
}

void Bit7zDelegate::setUnCompressPassword(std::wstring password) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        // Kept apart from compressPassword, so setting one leaves the other alone.
        // loopCheckHeadPassword clears this same field before each try, so a password set here is
        // gone after that check.
        target->extractPassword = password;
    }
    arcbridge::platform::wipe(password);
}

void Bit7zDelegate::setVolumeSize(std::uint64_t size) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->volumeSize = size;
    }
}

void Bit7zDelegate::saveCreateTime(bool save) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->saveCreateTime = save;
    }
}

void Bit7zDelegate::keepInputPaths(bool keep, const std::wstring& folder) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->inputNaming.keepPaths = keep;
        target->inputNaming.folder = arcbridge::platform::toUtf8(folder);
    }
}

void Bit7zDelegate::setCompressExclusions(const std::vector<std::wstring>& patterns) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->inputNaming.exclusions = patterns;
    }
}

void Bit7zDelegate::setSkipUnreadable(bool skip) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->skipUnreadable = skip;
    }
}

void Bit7zDelegate::setRestoreLinks(bool restore) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->restoreLinks = restore;
    }
}

void Bit7zDelegate::setStripComponents(std::uint32_t count) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->stripComponents = count;
    }
}

void Bit7zDelegate::setTarballs(bool on) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->tarballs = on;
    }
}

// The callback setters go through the handle's interface slots.
//
// The operations below run through a HandleOperation: a callback may destroy this facade or
// assign over it, so after the call starts only the operation's own share of the handle is
// used.

void Bit7zDelegate::SetTotalSizeCallback(TotalSizeCallback callback) {
    // A non-null answer also proves that the base pointer is set, so it can be followed below.
    // Without a handle the callback is simply dropped.
    if (bit7zHandle() != nullptr) {
        handle->SetTotalSizeCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetProgressCallback(ProgressCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetProgressCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetExceptionCallback(ExceptionCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetExceptionCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFileNameCurOperatorCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetOverwriteCallback(OverwriteCallback callback) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->SetOverwriteCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFileNameExCallback(FileNameExCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFileNameExCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFileNameDoneExCallback(FileNameDoneExCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFileNameDoneExCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFilePasswordCallback(FilePasswordCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFilePasswordCallback(std::move(callback));
    }
}

void Bit7zDelegate::Compress(const std::vector<std::wstring>& paths, const std::wstring& archive,
                             const BitOutFormat& format) {
    const HandleOperation target(sharedHandle());
    // The order of the test matters: an empty operation must not be followed, and the work must
    // not begin until AcceptPaths has agreed. The other operations that use AcceptPaths keep to
    // the same pattern.
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}}, paths)) {
        target->Compress(paths, archive, format);
    }
}

void Bit7zDelegate::Compress(const std::wstring& path, const std::wstring& archive, const BitOutFormat& format) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}, {path, kInputPath}})) {
        // A single path becomes a list of one, so both forms run the same code in the handle.
        target->Compress(std::vector<std::wstring>{path}, archive, format);
    }
}

void Bit7zDelegate::Compress(const std::wstring& path, std::ostream& output, BitOutFormat format) {
    const HandleOperation target(sharedHandle());
    // The result goes to the caller's stream, so the input path is the only text to check.
    if (target && target->AcceptPaths({}, {{path, kInputPath}})) {
        target->CompressToStream(std::vector<std::wstring>{path}, output, format);
    }
}

void Bit7zDelegate::Compress(const std::vector<std::wstring>& paths, std::ostream& output, BitOutFormat format) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths({}, {}, paths)) {
        target->CompressToStream(paths, output, format);
    }
}

void Bit7zDelegate::CompressStream(const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                                   BitOutFormat format) {
    // Both ends are memory and no path is involved, so having a handle is the only condition.
    // Declared in the if, the operation lives until the compression has returned.
    if (const HandleOperation target(sharedHandle()); target) {
        target->CompressBuffer(input, output, format);
    }
}

void Bit7zDelegate::CompressStream(const std::vector<unsigned char>& input, const std::wstring& archive,
                                   BitOutFormat format) {
    const HandleOperation target(sharedHandle());
    // The input is memory, which leaves the archive as the only path to check.
    if (target && target->AcceptPaths({}, {{archive, kArchivePath}})) {
        target->CompressBufferToFile(input, archive, format);
    }
}

void Bit7zDelegate::compressFiles(const std::vector<std::wstring>& files, const std::wstring& archive,
                                  const BitOutFormat& format) {
    const HandleOperation target(sharedHandle());
    // The first argument is not the same in every form: it is empty here, the archive in the
    // Compress forms that write to a file, and the folder in compressDirectory. Mind this when
    // copying a call from a neighbour.
    if (target && target->AcceptPaths({}, {{archive, kArchivePath}}, files)) {
        target->CompressFileList(files, archive, format);
    }
}

void Bit7zDelegate::compressDirectory(const std::wstring& folder, const std::wstring& archive,
                                      const BitOutFormat& format) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths(folder, {{archive, kArchivePath}, {folder, kInputPath}})) {
        // The pattern is fixed, so a caller has no way to narrow the selection through this
        // member.
        target->CompressFolder(folder, archive, format, L"*");
    }
}

// The folder form has always ignored its flag and filter; hosts rely on it matching
// compressDirectory.
void Bit7zDelegate::compressFiles(const std::wstring& folder, const std::wstring& archive, const BitOutFormat& format,
                                  bool, const std::wstring&) {
    // compressDirectory takes the share of the handle and checks both paths, so neither is done
    // here.
    compressDirectory(folder, archive, format);
}

void Bit7zDelegate::Extract(const std::wstring& archive, const std::wstring& outDir) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}, {outDir, kOutputFolder}})) {
        target->Extract(archive, outDir);
    }
}

void Bit7zDelegate::Extractex(const std::wstring& archive, const std::wstring& outDir, const std::wstring& third) {
    const HandleOperation target(sharedHandle());
    if (target &&
        target->AcceptPaths(archive, {{archive, kArchivePath}, {outDir, kOutputFolder}, {third, kOtherFolder}})) {
        // Reached only when all three paths were accepted; one refusal is enough to stop the
        // extraction before it starts.
        target->Extractex(archive, outDir, third);
    }
}

void Bit7zDelegate::Extract(const std::wstring& archive, std::vector<unsigned char>& output, std::uint32_t index) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}})) {
        // The index is passed on as given; no range check takes place in the facade.
        target->ExtractToBuffer(archive, output, index);
    }
}

void Bit7zDelegate::Extract(const std::wstring& archive, std::ostream& output, std::uint32_t index) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}})) {
        target->ExtractToStream(archive, output, index);
    }
}

void Bit7zDelegate::Extract(const std::wstring& archive, std::map<std::wstring, std::vector<unsigned char>>& output) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}})) {
        target->ExtractToMap(archive, output);
    }
}

void Bit7zDelegate::ExtractMatching(const std::wstring& archive, const std::wstring& pattern,
                                    const std::wstring& outDir, bit7z::FilterPolicy policy) {
    const HandleOperation target(sharedHandle());
    if (target &&
        target->AcceptPaths(archive, {{archive, kArchivePath}, {pattern, kPattern}, {outDir, kOutputFolder}})) {
        target->ExtractMatchingToFolder(archive, pattern, outDir, policy);
    }
}

void Bit7zDelegate::ExtractMatching(const std::wstring& archive, const std::wstring& pattern,
                                    std::vector<unsigned char>& output, bit7z::FilterPolicy policy) {
    const HandleOperation target(sharedHandle());
    // Nothing is written to a folder, so the archive and the pattern are the only texts to check.
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}, {pattern, kPattern}})) {
        target->ExtractMatchingToBuffer(archive, pattern, output, policy);
    }
}

void Bit7zDelegate::ExtractItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices,
                                 std::wstring outDir) {
    const HandleOperation target(sharedHandle());
    if (target && target->AcceptPaths(archive, {{archive, kArchivePath}, {outDir, kOutputFolder}})) {
        // outDir may be moved only now: AcceptPaths has to read it first, and a moved-from text
        // would no longer hold the path to check.
        target->ExtractItemsToFolder(archive, indices, std::move(outDir));
    }
}

// The queries and the header check throw their failures, a refused path among them.

std::uint64_t Bit7zDelegate::GetArchiveSize(std::wstring archive, const BitOutFormat& format) {
    const HandleOperation target(sharedHandle());
    // Without a handle the answer is 0 and not an exception, and the path is not looked at.
    if (!target) {
        return 0;
    }
    requireUsablePath(archive, kArchivePath);
    return target->GetArchiveSize(std::move(archive), format);
}

void Bit7zDelegate::ExtractLift(std::wstring archive, std::wstring outDir, const BitOutFormat& format) {
    if (const HandleOperation target(sharedHandle()); target) {
        // The checks run in this order, so when both paths are unusable the exception concerns the
        // archive. Both must come before the moves below, which give the texts away.
        requireUsablePath(archive, kArchivePath);
        requireUsablePath(outDir, kOutputFolder);
        target->ExtractLift(std::move(archive), std::move(outDir), format);
    }
}

void Bit7zDelegate::GetMaxFileInfo(std::wstring archive, const BitOutFormat& format, std::wstring& name,
                                   std::uint32_t& index) {
    // Without a handle, name and index keep whatever the caller put there, so a host that may hold
    // such a facade should set them beforehand.
    if (const HandleOperation target(sharedHandle()); target) {
        requireUsablePath(archive, kArchivePath);
        target->GetMaxFileInfo(std::move(archive), format, name, index);
    }
}

void Bit7zDelegate::CheckFileHeadPassword(std::wstring archive, const bit7z::BitInFormat* format,
                                          const std::wstring& password) {
    if (const HandleOperation target(sharedHandle()); target) {
        requireUsablePath(archive, kArchivePath);
        // Success is a normal return; a null format or headers that do not open end in an
        // exception. Unlike loopCheckHeadPassword, this makes a single attempt.
        target->CheckFileHeadPassword(std::move(archive), format, password);
    }
}

// The format, the flag and the number have never been passed on; hosts give them anyway. Nothing
// is opened, so the path is not looked at either.
bool Bit7zDelegate::VerifyArchivePassword(std::wstring archive, const bit7z::BitInFormat*, std::wstring password, bool,
                                          std::uint32_t) {
    const HandleOperation target(sharedHandle());
    return target && target->VerifyArchivePassword(std::move(archive), std::move(password));
}

bool Bit7zDelegate::loopCheckHeadPassword(std::wstring archive, const bit7z::BitInFormat* format,
                                          const std::wstring& password) {
    const HandleOperation target(sharedHandle());
    // Evaluation runs from left to right and stops at the first false, so the archive is checked
    // before it is moved and a refused path never leads to a password request. The password is
    // copied into the handle's by-value parameter; the handle wipes that copy, while the host's
    // own text stays as it was.
    return target && target->AcceptPaths(archive, {{archive, kArchivePath}}) &&
           target->loopCheckHeadPassword(std::move(archive), format, password);
}

bool Bit7zDelegate::DeleteItems(std::wstring archive, std::vector<std::uint32_t> indices) {
    const HandleOperation target(sharedHandle());
    return target && target->AcceptPaths(archive, {{archive, kArchivePath}}) &&
           target->DeleteItems(std::move(archive), indices);
}

bool Bit7zDelegate::RenameItem(std::wstring archive, std::uint32_t index, std::wstring newPath) {
    const HandleOperation target(sharedHandle());
    return target && target->AcceptPaths(archive, {{archive, kArchivePath}, {newPath, kNewPath}}) &&
           target->RenameItem(std::move(archive), index, newPath);
}

bool Bit7zDelegate::TestArchive(std::wstring archive) {
    const HandleOperation target(sharedHandle());
    return target && target->AcceptPaths(archive, {{archive, kArchivePath}}) && target->TestArchive(std::move(archive));
}
