// The permissions around an update: an archive the user may not write is refused with the
// system's reason and left as it was; the new archive keeps the old one's owner, group and
// read, write and execute bits, never its set-id or sticky bits.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"
#include "fixtures/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr char kRefused[] = "Cannot update the existing archive: Permission denied";

struct stat statusOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status;
}

class UpdatePermissions : public testing::Test {
protected:
    // u.tar with a.txt, and b.txt to add, in a folder everyone may write.
    UpdatePermissions() {
        fixtures::writeFile(dir / "a.txt", "a\n");
        fixtures::writeFile(dir / "b.txt", "b\n");
        bit7z::BitFileCompressor(library(), bit7z::BitFormat::Tar).compress({dir.wide("a.txt")}, archive().wstring());
        ::chmod(dir.path().c_str(), 0777);
    }

    fs::path archive() const { return dir / "u.tar"; }
    // The update's failure text, "" on success.
    std::string addB() const {
        bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::Tar);
        return failureOf([&] { compressor.compress({dir.wide("b.txt")}, archive().wstring()); });
    }

    fixtures::TempDir dir;
};

// Root may write any file; one that no one may write it takes for read-only, as the engine's
// tool does. One that only its group may write is root's to update.
TEST_F(UpdatePermissions, RootRefusesAnArchiveNoOneMayWrite) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "runs as root only; the unprivileged cases run in UnprivilegedUserIsRefused";
    }
    for (const mode_t mode : {0444, 0044, 0555}) {
        ::chmod(archive().c_str(), mode);
        const auto before = fixtures::readBytes(archive());
        EXPECT_EQ(addB(), kRefused) << std::oct << mode;
        EXPECT_EQ(fixtures::readBytes(archive()), before);
    }
    ::chmod(archive().c_str(), 0464);
    EXPECT_EQ(addB(), "");
    EXPECT_EQ(listPaths(archive()).size(), 2u);
}

TEST_F(UpdatePermissions, UnprivilegedUserIsRefused) {
    const struct {
        const char* name;
        mode_t mode;
        bool ownedByTheUser;
    } cases[] = {{"own file, read-only", 0444, true}, {"another user's file", 0644, false}};
    for (const auto& c : cases) {
        ::chmod(archive().c_str(), c.mode);
        if (::geteuid() == 0) {
            ::chown(archive().c_str(), c.ownedByTheUser ? kNobody : 0, c.ownedByTheUser ? kNogroup : 0);
        } else if (!c.ownedByTheUser) {
            continue;  // no file of another user's can be made here
        }
        const auto before = fixtures::readBytes(archive());
        const auto outcome = fixtures::inChild([&] {
            fixtures::dropPrivileges();
            return addB();
        });
        EXPECT_EQ(outcome.report, kRefused) << c.name;
        EXPECT_EQ(fixtures::readBytes(archive()), before) << c.name;
    }
}

TEST_F(UpdatePermissions, NewArchiveKeepsOwnerAndOnlyTheRwxBits) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "runs as root only: only root can give a file to another user";
    }
    ASSERT_EQ(::chown(archive().c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(archive().c_str(), 06777), 0);
    EXPECT_EQ(addB(), "");
    const struct stat updated = statusOf(archive());
    EXPECT_EQ(updated.st_mode & 07777, 0777u);
    EXPECT_EQ(updated.st_uid, kNobody);
    EXPECT_EQ(updated.st_gid, kNogroup);
    EXPECT_EQ(listPaths(archive()).size(), 2u);

    ASSERT_EQ(::chmod(archive().c_str(), 01750), 0);
    EXPECT_EQ(addB(), "");
    EXPECT_EQ(statusOf(archive()).st_mode & 07777, 0750u);
}

// An unprivileged user keeps what the system lets it: the bits, not another user's ownership.
TEST_F(UpdatePermissions, UnprivilegedUpdateKeepsTheBitsButNotTheSetIdBits) {
    ::chmod(archive().c_str(), 02764);
    if (::geteuid() == 0) {
        ::chown(archive().c_str(), kNobody, kNogroup);
        ::chmod(archive().c_str(), 02764);
    }
    const auto outcome = fixtures::inChild([&] {
        fixtures::dropPrivileges();
        return addB();
    });
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(statusOf(archive()).st_mode & 07777, 0764u);
    EXPECT_EQ(listPaths(archive()).size(), 2u);
}

}  // namespace
