#include "bit7z/bitformat.hpp"

namespace bit7z::BitFormat {

using M = BitCompressionMethod;

const BitInFormat Auto(0x00);
//                      id    extension  method     multi  hdrs   solid
const BitInOutFormat Zip(0x01, L".zip", M::Deflate, true, false, false);
const BitInOutFormat BZip2(0x02, L".bz2", M::BZip2, false, false, false);
const BitInFormat Rar(0x03);
const BitInFormat Arj(0x04);
const BitInFormat Z(0x05);
const BitInFormat Lzh(0x06);
const BitInOutFormat SevenZip(0x07, L".7z", M::Lzma2, true, true, true);
const BitInFormat Cab(0x08);
const BitInFormat Nsis(0x09);
const BitInFormat Lzma(0x0A);
const BitInFormat Lzma86(0x0B);
const BitInOutFormat Xz(0x0C, L".xz", M::Lzma2, false, false, false);
const BitInFormat Ppmd(0x0D);
const BitInFormat Zstd(0x0E);
const BitInFormat Sparse(0xC2);
const BitInFormat APFS(0xC3);
const BitInFormat VHDX(0xC4);
const BitInFormat COFF(0xC6);
const BitInFormat Ext(0xC7);
const BitInFormat VMDK(0xC8);
const BitInFormat VDI(0xC9);
const BitInFormat QCow(0xCA);
const BitInFormat GPT(0xCB);
const BitInFormat Rar5(0xCC);
const BitInFormat IHex(0xCD);
const BitInFormat Hxs(0xCE);
const BitInFormat TE(0xCF);
const BitInFormat UEFIc(0xD0);
const BitInFormat UEFIs(0xD1);
const BitInFormat SquashFS(0xD2);
const BitInFormat CramFS(0xD3);
const BitInFormat APM(0xD4);
const BitInFormat Mslz(0xD5);
const BitInFormat Flv(0xD6);
const BitInFormat Swf(0xD7);
const BitInFormat Swfc(0xD8);
const BitInFormat Ntfs(0xD9);
const BitInFormat Fat(0xDA);
const BitInFormat Mbr(0xDB);
const BitInFormat Vhd(0xDC);
const BitInFormat Pe(0xDD);
const BitInFormat Elf(0xDE);
const BitInFormat Macho(0xDF);
const BitInFormat Udf(0xE0);
const BitInFormat Xar(0xE1);
const BitInFormat Mub(0xE2);
const BitInFormat Hfs(0xE3);
const BitInFormat Dmg(0xE4);
const BitInFormat Compound(0xE5);
const BitInOutFormat Wim(0xE6, L".wim", M::Copy, true, false, false);
const BitInFormat Iso(0xE7);
const BitInFormat Chm(0xE9);
const BitInFormat Split(0xEA);
const BitInFormat Rpm(0xEB);
const BitInFormat Deb(0xEC);
const BitInFormat Cpio(0xED);
const BitInOutFormat Tar(0xEE, L".tar", M::Copy, true, false, false);
const BitInOutFormat GZip(0xEF, L".gz", M::Deflate, false, false, false);

}  // namespace bit7z::BitFormat

namespace bit7z {

const BitInFormat* findFormat(std::uint8_t value) noexcept {
    using namespace BitFormat;
    static const BitInFormat* const all[] = {
        &Auto, &Zip,      &BZip2, &Rar,    &Arj,   &Z,     &Lzh,      &SevenZip, &Cab,  &Nsis, &Lzma, &Lzma86,
        &Xz,   &Ppmd,     &Zstd,  &Sparse, &APFS,  &VHDX,  &COFF,     &Ext,      &VMDK, &VDI,  &QCow, &GPT,
        &Rar5, &IHex,     &Hxs,   &TE,     &UEFIc, &UEFIs, &SquashFS, &CramFS,   &APM,  &Mslz, &Flv,  &Swf,
        &Swfc, &Ntfs,     &Fat,   &Mbr,    &Vhd,   &Pe,    &Elf,      &Macho,    &Udf,  &Xar,  &Mub,  &Hfs,
        &Dmg,  &Compound, &Wim,   &Iso,    &Chm,   &Split, &Rpm,      &Deb,      &Cpio, &Tar,  &GZip,
    };
    for (const BitInFormat* format : all) {
        if (format->value() == value) {
            return format;
        }
    }
    return nullptr;
}

}  // namespace bit7z
