// The smallest real host: compress a file, extract it again and browse the catalogue, with
// only the installed headers and library. Usage: installed_host WORKDIR
#include <arcbridge/bit7z/bitexception.hpp>
#include <arcbridge/catalogue/CFileManger.h>
#include <arcbridge/interface/Bit7zDelegate.h>
#include <arcbridge/version.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Turns each byte into one wide character, which is right for ASCII only, so WORKDIR must be an
// ASCII path.
std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    // The library it runs with is the one its headers describe.
    if (std::strcmp(arcbridge_version(), ARCBRIDGE_VERSION_STRING) != 0) {
        std::fprintf(stderr, "headers %s, library %s\n", ARCBRIDGE_VERSION_STRING, arcbridge_version());
        return 1;
    }
    const std::string work = argv[1];
    std::ofstream(work + "/hello.txt") << "hello from the host\n";

    bool failed = false;
    try {
        Bit7zDelegate delegate(L"installed-host", Bit7ZHandleType::HandleBit7z);
        delegate.SetExceptionCallback([&](std::int32_t code, const std::wstring&, std::wstring) {
            std::fprintf(stderr, "failure %d\n", code);
            failed = true;
        });
        delegate.setCompressionLevel(bit7z::BitCompressionLevel::Normal);
        delegate.Compress(wide(work + "/hello.txt"), wide(work + "/hello.7z"), BitOutFormat::SevenZip);
        delegate.Extract(wide(work + "/hello.7z"), wide(work + "/out"));

        CFileManger catalogue(L"installed-host");
        catalogue.setRunState(true);
        const std::wstring archive = wide(work + "/hello.7z");
        catalogue.Cread(archive, CFileManger::getFileType_s(archive, SignatureFirst, false), delegate.get7zLib(), 1,
                        L"");
        std::vector<FileInfo*> found;
        catalogue.find(L"hello.txt", CFileManger::FindByName, false, &found);
        if (found.size() != 1 || found[0]->size != 20)
            failed = true;
    } catch (const bit7z::BitException& error) {
        std::fprintf(stderr, "exception: %s\n", error.what());
        return 1;
    }
    std::ifstream in(work + "/out/hello.txt");
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    if (failed || content != "hello from the host\n")
        return 1;
    std::printf("host ok\n");
    return 0;
}
