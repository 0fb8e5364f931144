// Format names, as signature detection produces them, to descriptors.
#include "catalogue/CFileManger.h"
#include "formats/format_lookup.h"
#include "formats/lower_case.h"

#include <map>

// The name travels by value and is moved on, so the lower-casing further down works on this copy
// and the caller's string stays as it was.
const bit7z::BitInFormat* CFileManger::StringToEnum(std::wstring name) {
    return arcbridge::formats::formatByName(std::move(name));
}

const bit7z::BitInFormat* arcbridge::formats::formatByName(std::wstring name) {
    namespace F = bit7z::BitFormat;
    static const std::map<std::wstring, const bit7z::BitInFormat*> names = {
        {L"zip", &F::Zip},
        {L"crx", &F::Zip},
        {L"bzip2", &F::BZip2},
        {L"rar", &F::Rar},
        {L"arj", &F::Arj},
        {L"z", &F::Z},
        {L"lzh", &F::Lzh},
        {L"7zip", &F::SevenZip},
        {L"cab", &F::Cab},
        {L"nsis", &F::Nsis},
        {L"lzma", &F::Lzma},
        {L"lzma86", &F::Lzma86},
        {L"xz", &F::Xz},
        {L"ppmd", &F::Ppmd},
        {L"ext", &F::Ext},
        {L"vmdk", &F::VMDK},
        {L"vdi", &F::VDI},
        {L"qcow", &F::QCow},
        {L"gpt", &F::GPT},
        {L"rar5", &F::Rar5},
        {L"te", &F::TE},
        {L"squashfs", &F::SquashFS},
        {L"cramfs", &F::CramFS},
        {L"apm", &F::APM},
        {L"mslz", &F::Mslz},
        {L"flv", &F::Flv},
        {L"swf", &F::Swf},
        {L"swfc", &F::Swfc},
        {L"ntfs", &F::Ntfs},
        {L"fat", &F::Fat},
        {L"vhd", &F::Vhd},
        {L"pe", &F::Pe},
        {L"elf", &F::Elf},
        {L"macho", &F::Macho},
        {L"udf", &F::Udf},
        {L"xar", &F::Xar},
        {L"mub", &F::Mub},
        {L"hfs", &F::Hfs},
        {L"compound", &F::Compound},
        {L"wim", &F::Wim},
        {L"iso", &F::Iso},
        {L"chm", &F::Chm},
        {L"rpm", &F::Rpm},
        {L"deb", &F::Deb},
        {L"cpio", &F::Cpio},
        {L"tar", &F::Tar},
        {L"gzip", &F::GZip},
        // What the engine reads beyond the table above.
        {L"zstd", &F::Zstd},
        {L"sparse", &F::Sparse},
        {L"apfs", &F::APFS},
        {L"vhdx", &F::VHDX},
    };
    auto found = names.find(lowerCase(std::move(name)));
    return found == names.end() ? nullptr : found->second;
}
