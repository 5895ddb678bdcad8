#include "framework/support/ModuleDirectory.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchFolder.h"

namespace {

TEST(ModuleDirectoryTest, IsTheFolderOfTheModuleWithItsBackslash) {
    const std::wstring folder = GetModuleDirectory(nullptr);
    EXPECT_EQ(folder, test::ProgramFolder());
    EXPECT_NE(GetFileAttributesW((folder + L"unit_tests.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetModuleDirectory(GetModuleHandleW(L"kernel32.dll")).back(), L'\\');
}

TEST(ModuleDirectoryTest, FolderLongerThanMaxPath) {
    const test::ScratchFolder scratch(L"ModuleDirectoryTest");
    const std::wstring segment(60, L'd');
    const std::wstring folder =
        scratch.MakeFolders(segment + L"\\" + segment + L"\\" + segment + L"\\" + segment + L"\\" + segment);
    ASSERT_FALSE(folder.empty());
    ASSERT_GT(folder.size(), MAX_PATH);
    const std::wstring copy = folder + L"LongPathModule.dll";
    ASSERT_TRUE(CopyFileW((test::ProgramFolder() + L"IconFixture.dll").c_str(), copy.c_str(), FALSE));

    const HMODULE module = LoadLibraryW(copy.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetModuleDirectory(module), folder);
    FreeLibrary(module);
}

TEST(ModuleDirectoryTest, UnknownModuleGivesTheEmptyText) {
    std::vector<char> notAModule(64);
    EXPECT_EQ(GetModuleDirectory(reinterpret_cast<HMODULE>(notAModule.data())), L"");
}

}  // namespace
