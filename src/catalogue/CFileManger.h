// The archive catalogue: an archive's listing as a browsable, searchable folder tree. Its
// members are defined by subsystem: catalogue/ (loading, tree, search), formats/ (format
// detection), util/ (string and time helpers).
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"
#include "catalogue/FileInfo.h"
#include "formats/FileTypeMode.h"
#include "interface/export.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FileBit7zHandle;

// The summary of the archive last read.
struct ARCBRIDGE_API ArchiveInfo {
    std::uint32_t itemCount = 0;
    std::uint32_t folderCount = 0;
    std::uint32_t fileCount = 0;
    std::uint64_t totalSize = 0;
    std::uint64_t totalPackedSize = 0;
    bool hasPassword = false;
};

class ARCBRIDGE_API CFileManger {
public:
    enum TypeFind : std::int32_t {
        FindByName = 0,
        FindByExtension = 1,
        FindByFolder = 2,
        FindByPath = 3,
    };

    explicit CFileManger(std::wstring appFolder);
    // A copy owns entries of its own, linked among themselves, and its own parent entry.
    CFileManger(const CFileManger& other);
    CFileManger& operator=(const CFileManger& other);
    ~CFileManger();

    // --- Loading and the entry table (catalogue/loading.cpp) ---
    void Cread(std::wstring archive, const bit7z::BitInFormat* format, bit7z::Bit7zLibrary* library,
               int calculateSizes, std::wstring password);
    void addNode(FileInfo entry);
    FileInfo* getFileInfoForIndex(std::uint32_t index);
    ArchiveInfo getArchiveInfo();
    void clearAll();
    void setRunState(bool run);
    bool getRunState();

    // --- Tree, parents and sizes (catalogue/tree.cpp) ---
    void arrange();
    void CalculateSize();
    FileInfo* GetFileParent(FileInfo* folder);

    // --- Search (catalogue/search.cpp) ---
    int find(std::wstring text, TypeFind mode, bool foldersOnly, std::vector<FileInfo*>* results);

    // --- Format detection (formats/) ---
    static const bit7z::BitInFormat* getFileType_s(const std::wstring& path, FileTypeMode mode, bool preferSignature);
    const bit7z::BitInFormat* getFileType(const std::wstring& path, FileTypeMode mode, bool preferSignature);

    // --- String helpers (util/strings.cpp) ---
    static bool isAllNum_s(const std::wstring& text);
    bool isAllNum(const std::wstring& text);
    static int Replace_s(std::wstring& text, std::wstring search, std::wstring replacement);
    int Replace(std::wstring& text, std::wstring search, std::wstring replacement);
    static int startsWith_s(std::wstring text, std::wstring prefix);
    int startsWith(std::wstring text, std::wstring prefix);
    static int endsWith_s(std::wstring text, std::wstring suffix);
    int endsWith(std::wstring text, std::wstring suffix);

    // --- Time helpers (util/times.cpp) ---
    std::int64_t TimetypeToTimet(bit7z::time_type time);
    std::tm getLastWriteTimeToTM(std::int64_t seconds);
    static std::int64_t getFileMTime(std::wstring& path);

private:
    friend class FileBit7zHandle;  // the staged DMG flow maps detected names itself

    static const bit7z::BitInFormat* StringToEnum(std::wstring name);
    static const bit7z::BitInFormat* findFormatByExtension(const std::wstring& extension);
    static std::uint64_t str_hash(const wchar_t* text);
    std::vector<std::wstring> ws_split(const std::wstring& text, const std::wstring& delimiter);

    std::map<std::uint32_t, FileInfo> nodes;
    std::map<std::wstring, FileInfo*> folders;
    ArchiveInfo archiveInfo;
    std::uint64_t entryCounter;
    std::atomic<bool> runState;
    std::unique_ptr<FileInfo> parentEntry;
};
