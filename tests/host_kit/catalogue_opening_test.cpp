// Catalogues opened by the rule extraction follows: numbered volumes and a zip named ".001" list
// their contents, a later volume is read through the first, a file no handler reads fails.
#include "host_kit_support.h"

#include "hostkit/catalogue_opening.h"

#include <arcbridge/bit7z/bitexception.hpp>
#include <arcbridge/catalogue/CFileManger.h>

#include <algorithm>

namespace hostkittest {
namespace {

using CatalogueOpening = KitTest;

std::vector<std::wstring> listed(CFileManger& catalogue) {
    std::vector<std::wstring> names;
    for (std::uint32_t i = 0; i < catalogue.getArchiveInfo().itemCount; ++i) {
        const FileInfo* entry = catalogue.getFileInfoForIndex(i);
        if (entry != nullptr && !entry->isDir) {
            names.push_back(hostkit::shownPath(entry->fullPath));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CatalogueOpening, ListsWhatExtractionWrites) {
    writeSample(1);
    sevenZip("set.7z", {"-v2k", "-mx=0"});
    ASSERT_TRUE(fs::exists(dir / "set.7z.002"));
    sevenZip("plain.zip");
    fs::rename(dir / "plain.zip", dir / "one.001");
    const std::vector<std::wstring> sample{L"sample/a.txt", L"sample/docs/b.txt", L"sample/more/f0.txt"};

    for (const char* given : {"set.7z.001", "set.7z.002", "one.001"}) {
        SCOPED_TRACE(given);
        const std::wstring archive = hostkit::firstVolume(wide(dir / given));
        CFileManger catalogue(L"arcbridge-kit-test");
        catalogue.setRunState(true);
        catalogue.Cread(archive, hostkit::catalogueFormat(archive, delegate.get7zLib()), delegate.get7zLib(), 1, L"");
        EXPECT_EQ(listed(catalogue), sample);

        failures.clear();
        delegate.Extract(archive, wide(dir / "out" / given));
        EXPECT_TRUE(failures.empty());
        EXPECT_EQ(fixtures::readFile(dir / "out" / given / "sample/docs/b.txt"),
                  fixtures::readFile(dir / "sample/docs/b.txt"));
    }
    EXPECT_EQ(hostkit::firstVolume(wide(dir / "lone.7z.002")), wide(dir / "lone.7z.002"));
}

TEST_F(CatalogueOpening, AFileNoHandlerReadsHasNoFormat) {
    fixtures::writeFile(dir / "notes.txt", "plain text\n");
    const std::wstring archive = wide(dir / "notes.txt");
    EXPECT_EQ(hostkit::catalogueFormat(archive, delegate.get7zLib()), nullptr);
    EXPECT_EQ(hostkit::conditionOf(hostkit::notAnArchive(archive), false), hostkit::Condition::NotAnArchive);
}

}  // namespace
}  // namespace hostkittest
