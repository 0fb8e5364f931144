// A private folder in a folder that others may write into (the temporary folder of standard
// input's link, an output folder) is removed only through its own descriptor and only while its
// name still holds it: a name swapped for a link to another folder, or for another folder,
// leads the removal nowhere.
#include "fixtures/fixtures.h"
#include "platform/private_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace platform = arcbridge::platform;

TEST(PrivateFolder, IsRemovedOnlyWhileItsNameHoldsIt) {
    enum class Swap { None, LinkToAnother, AnotherFolder };
    for (const Swap swap : {Swap::None, Swap::LinkToAnother, Swap::AnotherFolder}) {
        SCOPED_TRACE(static_cast<int>(swap));
        const fixtures::TempDir dir;
        const fs::path shared = dir / "shared";
        fs::create_directories(shared);
        fixtures::writeFile(dir / "victim" / "stdin", "the user's file");
        const platform::Descriptor parent(::open(shared.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        platform::PrivateFolder folder;
        ASSERT_EQ(platform::makePrivateFolder(parent.get(), "arcbridge-", folder), 0);
        EXPECT_EQ(folder.name.rfind("arcbridge-", 0), 0U);
        EXPECT_EQ(fs::status(shared / folder.name).permissions() & fs::perms::all, fs::perms::owner_all);
        ASSERT_EQ(::symlinkat("/proc/self/fd/0", folder.folder.get(), "stdin"), 0);
        if (swap != Swap::None) {
            fs::rename(shared / folder.name, dir / "moved");
            if (swap == Swap::LinkToAnother) {
                fs::create_directory_symlink(dir / "victim", shared / folder.name);
            } else {
                fs::create_directory(shared / folder.name);
                fixtures::writeFile(shared / folder.name / "stdin", "another folder's file");
            }
        }
        EXPECT_EQ(platform::holdsPrivateFolder(parent.get(), folder), swap == Swap::None);
        EXPECT_EQ(platform::removePrivateFolder(parent.get(), folder), swap == Swap::None ? 0 : ESTALE);
        EXPECT_EQ(fixtures::readFile(dir / "victim" / "stdin"), "the user's file");
        if (swap == Swap::None) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(shared / folder.name)));
        } else {
            EXPECT_TRUE(fs::exists(fs::symlink_status(shared / folder.name)));
            EXPECT_TRUE(fs::is_symlink(dir / "moved" / "stdin"));
        }
        if (swap == Swap::AnotherFolder) {
            EXPECT_EQ(fixtures::readFile(shared / folder.name / "stdin"), "another folder's file");
        }
    }
}

}  // namespace
