// Extension lookup: a switch on the extension's hash, so the table costs one hash and a jump.
#include "catalogue/CFileManger.h"
#include "formats/extension_hash.h"
#include "formats/format_lookup.h"

namespace {

// Maps a file extension to its bit7z format through a switch on hashes. The case labels are hashed
// at compile time and the looked-up text at run time by the same extensionHash, so the two agree
// even if that function changes. Labels are lower case without a dot, the form pathExtension
// produces; "ZIP" or ".zip" would not match.
constexpr std::uint64_t operator""_h(const wchar_t* text, std::size_t size) {
    return arcbridge::formats::extensionHash(std::wstring_view(text, size));
}

}  // namespace

// Null hashes like an empty string and gives the seed 5381. For "7z" the last character comes
// first: 5381 * 33 + 122 = 177695, then 177695 * 33 + 55 = 5863990.
std::uint64_t CFileManger::str_hash(const wchar_t* text) {
    return arcbridge::formats::extensionHash(text ? std::wstring_view(text) : std::wstring_view());
}

const bit7z::BitInFormat* CFileManger::findFormatByExtension(const std::wstring& extension) {
    return arcbridge::formats::formatByExtension(extension);
}

const bit7z::BitInFormat* arcbridge::formats::formatByExtension(const std::wstring& extension) {
    namespace F = bit7z::BitFormat;
    if (extension.empty() || extension.front() == L'\0') {
        return nullptr;
    }
    // By hash alone, as the table's hashes are distinct (duplicate labels would not compile).
    switch (extensionHash(extension.c_str())) {
    case L"img"_h: return &F::Auto;
    case L"zip"_h:
    case L"zipx"_h:
    case L"jar"_h:
    case L"war"_h:
    case L"xpi"_h:
    case L"odt"_h:
    case L"ods"_h:
    case L"odp"_h:
    case L"docx"_h:
    case L"xlsx"_h:
    case L"pptx"_h:
    case L"epub"_h:
    case L"crx"_h:
    case L"apk"_h:
    case L"ipa"_h:
    case L"appx"_h: return &F::Zip;
    case L"bz"_h:
    case L"bz2"_h:
    case L"bzip2"_h:
    case L"tbz"_h:
    case L"tbz2"_h: return &F::BZip2;
    case L"arj"_h: return &F::Arj;
    case L"z"_h:
    case L"taz"_h: return &F::Z;
    case L"lzh"_h:
    case L"lha"_h: return &F::Lzh;
    case L"7z"_h: return &F::SevenZip;
    case L"cab"_h: return &F::Cab;
    case L"nsis"_h: return &F::Nsis;
    case L"lzma"_h:
    case L"tlz"_h: return &F::Lzma;
    case L"lzma86"_h: return &F::Lzma86;
    case L"xz"_h:
    case L"txz"_h: return &F::Xz;
    case L"pmd"_h:
    case L"ppmd"_h: return &F::Ppmd;
    case L"obj"_h: return &F::COFF;
    case L"ext"_h:
    case L"ext2"_h:
    case L"ext3"_h:
    case L"ext4"_h: return &F::Ext;
    case L"vmdk"_h: return &F::VMDK;
    case L"vdi"_h: return &F::VDI;
    case L"qcow"_h:
    case L"qcow2"_h:
    case L"qcow2c"_h: return &F::QCow;
    case L"gpt"_h: return &F::GPT;
    case L"ihex"_h: return &F::IHex;
    case L"hxs"_h: return &F::Hxs;
    case L"te"_h: return &F::TE;
    case L"scap"_h: return &F::UEFIc;
    case L"uefif"_h: return &F::UEFIs;
    case L"squashfs"_h: return &F::SquashFS;
    case L"cramfs"_h: return &F::CramFS;
    case L"apm"_h: return &F::APM;
    case L"mslz"_h: return &F::Mslz;
    case L"flv"_h: return &F::Flv;
    case L"ntfs"_h: return &F::Ntfs;
    case L"fat"_h: return &F::Fat;
    case L"mbr"_h: return &F::Mbr;
    case L"vhd"_h: return &F::Vhd;
    case L"vhdx"_h:
    case L"avhdx"_h: return &F::VHDX;
    case L"zst"_h:
    case L"tzst"_h: return &F::Zstd;
    case L"simg"_h: return &F::Sparse;
    case L"apfs"_h: return &F::APFS;
    case L"exe"_h:
    case L"dll"_h: return &F::Pe;
    case L"dylib"_h: return &F::Macho;
    case L"udf"_h: return &F::Udf;
    case L"xar"_h:
    case L"pkg"_h:
    case L"xip"_h: return &F::Xar;
    case L"mub"_h: return &F::Mub;
    case L"hfs"_h:
    case L"hfsx"_h: return &F::Hfs;
    case L"dmg"_h: return &F::Dmg;
    case L"doc"_h:
    case L"xls"_h:
    case L"ppt"_h:
    case L"msi"_h:
    case L"msg"_h:
    case L"msp"_h:
    case L"msm"_h: return &F::Compound;
    case L"wim"_h:
    case L"swm"_h:
    case L"esd"_h: return &F::Wim;
    case L"chm"_h:
    case L"chi"_h: return &F::Chm;
    case L"001"_h:
    case L"split"_h: return &F::Split;
    case L"rpm"_h: return &F::Rpm;
    case L"deb"_h:
    case L"ar"_h:
    case L"udeb"_h: return &F::Deb;
    case L"cpio"_h: return &F::Cpio;
    case L"tar"_h:
    case L"ova"_h: return &F::Tar;
    case L"gz"_h:
    case L"gzip"_h:
    case L"tgz"_h:
    case L"tpz"_h: return &F::GZip;
    default: return nullptr;
    }
}
