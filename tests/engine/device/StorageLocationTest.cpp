/*
 * Checks how a storage location is built from command-line arguments or a bare profile name, and
 * how the desktop-less device derives its id. A profile's folder lies below the one used without
 * `--profile`, while its settings file, keyring entry and secrets file stay apart from the others.
 * Failures come back as an empty result plus a text in `error`.
 */
#include "engine/device/StorageLocation.h"
#include "engine/device/HeadlessDevice.h"

#include <gtest/gtest.h>

using namespace Pellucor;

TEST(StorageLocationTest, EachProfileHasItsOwnFolderUnderTheClients)
{
    std::string error;
    const auto own = StorageLocation::FromArguments({"pellucor"}, error);
    const auto second = StorageLocation::FromArguments({"pellucor", "--profile", "p2"}, error);
    const auto third = StorageLocation::ForProfile("p3", error);
    ASSERT_TRUE(own && second && third) << error;
    EXPECT_TRUE(second->folder.startsWith(own->folder + "/"));
    EXPECT_NE(second->folder, third->folder);
    EXPECT_NE(second->SettingsFile(), own->SettingsFile());
    EXPECT_NE(second->KeyringEntry(), own->KeyringEntry());
    EXPECT_NE(second->SecretsFile(), second->SettingsFile());
}

TEST(StorageLocationTest, AProfileNameThatCouldLeaveTheDataFolderIsRefused)
{
    // A hyphen passes inside a name but not in front, and the last two rows pin the length limit:
    // 26 letters and 6 digits make 32 and pass, one more digit makes 33 and fails.
    const std::pair<const char*, bool> names[] = {
        {"p2", true},
        {"Alice_2-b", true},
        {"", false},
        {"../x", false},
        {"a/b", false},
        {"..", false},
        {"-x", false},
        {"a b", false},
        {"ä", false},
        {"abcdefghijklmnopqrstuvwxyz012345", true},
        {"abcdefghijklmnopqrstuvwxyz0123456", false},
    };
    for (const auto& [name, valid] : names)
        EXPECT_EQ(StorageLocation::IsValidProfileName(name), valid) << name;

    std::string error;
    EXPECT_FALSE(StorageLocation::FromArguments({"pellucor", "--profile", "../../etc"}, error));
    EXPECT_NE(error.find("profile name"), std::string::npos);
    error.clear();
    EXPECT_FALSE(StorageLocation::FromArguments({"pellucor", "--profile"}, error));
    EXPECT_EQ(error, "--profile needs a value");
    error.clear();
    // The next option is not swallowed as the profile's name; this counts as a missing value, just
    // like the end of the list.
    EXPECT_FALSE(StorageLocation::FromArguments({"pellucor", "--profile", "--config", "x"}, error));
    EXPECT_EQ(error, "--profile needs a value");
}

TEST(HeadlessDeviceTest, TheDeviceIdIsStableHexAndDiffersBetweenMachines)
{
    const std::string a = HeadlessDevice::IdForMachine("machine-a");
    EXPECT_EQ(a, HeadlessDevice::IdForMachine("machine-a"));
    EXPECT_NE(a, HeadlessDevice::IdForMachine("machine-b"));
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(a.find("machine"), std::string::npos);
}
