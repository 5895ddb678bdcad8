#include "framework/support/LibraryIconCache.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchFolder.h"

namespace {

// The fixture library beside the test program holds icons 1, 34, 37 and 38, drawn at 32 x 32.
constexpr wchar_t kFixture[] = L"IconFixture.dll";
constexpr LibraryIcon kPresent[] = {LibraryIcon::Aborted, LibraryIcon::Normal, LibraryIcon::ModifiedInDevice};
constexpr LibraryIcon kAbsent[] = {LibraryIcon::Disconnected, LibraryIcon::Refreshing, LibraryIcon::DeviceOk};

bool EndsWithInsensitive(std::wstring text, std::wstring end) {
    auto lower = [](std::wstring& value) {
        std::transform(value.begin(), value.end(), value.begin(), [](wchar_t c) { return std::towlower(c); });
    };
    lower(text);
    lower(end);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// How many views of a file with this name the process has mapped: the trace a loaded library leaves.
int MappedViewsOf(const std::wstring& fileName) {
    int views = 0;
    MEMORY_BASIC_INFORMATION region{};
    auto* address = static_cast<char*>(nullptr);
    while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if ((region.Type == MEM_MAPPED || region.Type == MEM_IMAGE) &&
            region.BaseAddress == region.AllocationBase) {
            std::vector<wchar_t> name(32768);
            const DWORD length = GetMappedFileNameW(GetCurrentProcess(), region.BaseAddress, name.data(),
                                                    static_cast<DWORD>(name.size()));
            if (length != 0 && EndsWithInsensitive(std::wstring(name.data(), length), L"\\" + fileName)) {
                ++views;
            }
        }
        address = static_cast<char*>(region.BaseAddress) + region.RegionSize;
    }
    return views;
}

bool IsLiveIcon(HICON icon, int size) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return false;
    }
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth == size && bitmap.bmHeight == size;
}

constexpr int kIconSize = 16;

TEST(LibraryIconCacheTest, TwoUsersShareOneLoad) {
    LibraryIconCache cache(kFixture);
    EXPECT_EQ(cache.Get(LibraryIcon::Normal), nullptr);
    EXPECT_EQ(MappedViewsOf(kFixture), 0);

    cache.Acquire();
    const HICON normal = cache.Get(LibraryIcon::Normal);
    for (const LibraryIcon id : kPresent) {
        EXPECT_TRUE(IsLiveIcon(cache.Get(id), kIconSize)) << static_cast<int>(id);
    }
    for (const LibraryIcon id : kAbsent) {
        EXPECT_EQ(cache.Get(id), nullptr) << static_cast<int>(id);
    }
    EXPECT_EQ(MappedViewsOf(kFixture), 1);

    cache.Acquire();
    EXPECT_EQ(cache.Get(LibraryIcon::Normal), normal);
    EXPECT_EQ(MappedViewsOf(kFixture), 1);

    cache.Release();
    EXPECT_EQ(cache.Get(LibraryIcon::Normal), normal);
    EXPECT_TRUE(IsLiveIcon(normal, kIconSize));
    EXPECT_EQ(MappedViewsOf(kFixture), 1);

    cache.Release();
    EXPECT_EQ(cache.Get(LibraryIcon::Normal), nullptr);
    EXPECT_FALSE(IsLiveIcon(normal, kIconSize));
    EXPECT_EQ(MappedViewsOf(kFixture), 0);

    // A further release finds no user and leaves the next acquisition working.
    cache.Release();
    cache.Acquire();
    EXPECT_TRUE(IsLiveIcon(cache.Get(LibraryIcon::Normal), kIconSize));
    cache.Release();
    EXPECT_EQ(MappedViewsOf(kFixture), 0);
}

TEST(LibraryIconCacheTest, OnlyIdsOneToThirtySevenAreCached) {
    LibraryIconCache cache(kFixture);
    cache.Acquire();
    ASSERT_NE(cache.Get(LibraryIcon::ModifiedInDevice), nullptr);
    EXPECT_EQ(cache.Get(static_cast<LibraryIcon>(0)), nullptr);
    // The fixture holds an icon 38, but the cache does not load it.
    EXPECT_EQ(cache.Get(static_cast<LibraryIcon>(kLastLibraryIconId + 1)), nullptr);
    cache.Release();
}

TEST(LibraryIconCacheTest, MissingLibraryLeavesEveryIconNull) {
    LibraryIconCache cache(L"NoSuchIconLibrary.dll");
    EXPECT_FALSE(cache.LoadResourceLibrary());
    cache.Acquire();
    for (int id = kFirstLibraryIconId; id <= kLastLibraryIconId; ++id) {
        EXPECT_EQ(cache.Get(static_cast<LibraryIcon>(id)), nullptr) << id;
    }
    cache.Release();
}

TEST(LibraryIconCacheTest, LoadResourceLibraryAnswersFalseWhileOneIsHeld) {
    LibraryIconCache cache(kFixture);
    EXPECT_TRUE(cache.LoadResourceLibrary());
    EXPECT_FALSE(cache.LoadResourceLibrary());
    EXPECT_EQ(MappedViewsOf(kFixture), 1);
    cache.Acquire();
    cache.Release();
    EXPECT_EQ(MappedViewsOf(kFixture), 0);
}

// The library is not beside this module but in a folder of the system's search order: one of the PATH.
class SearchPathTest : public testing::Test {
protected:
    void SetUp() override {
        const DWORD length = GetEnvironmentVariableW(L"PATH", nullptr, 0);
        savedPath_.resize(length);
        savedPath_.resize(GetEnvironmentVariableW(L"PATH", savedPath_.data(), length));
    }
    void TearDown() override { SetEnvironmentVariableW(L"PATH", savedPath_.c_str()); }

    void Place(const std::wstring& fileName) {
        ASSERT_EQ(GetFileAttributesW((test::ProgramFolder() + fileName).c_str()), INVALID_FILE_ATTRIBUTES);
        ASSERT_TRUE(CopyFileW((test::ProgramFolder() + kFixture).c_str(), (folder_.Path() + fileName).c_str(),
                              FALSE));
    }
    void SearchFolder() {
        ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", (folder_.Path() + L";" + savedPath_).c_str()));
    }

    test::ScratchFolder folder_{L"LibraryIconCacheTest"};
    std::wstring savedPath_;
};

TEST_F(SearchPathTest, LibraryIsFoundThroughTheSearchPath) {
    constexpr wchar_t kElsewhere[] = L"SearchPathIcons.dll";
    Place(kElsewhere);
    LibraryIconCache cache(kElsewhere);
    cache.Acquire();
    EXPECT_EQ(cache.Get(LibraryIcon::Normal), nullptr);
    cache.Release();

    SearchFolder();
    cache.Acquire();
    EXPECT_TRUE(IsLiveIcon(cache.Get(LibraryIcon::Normal), kIconSize));
    EXPECT_EQ(MappedViewsOf(kElsewhere), 1);
    cache.Release();
    EXPECT_EQ(MappedViewsOf(kElsewhere), 0);
}

TEST_F(SearchPathTest, ProcessCacheHoldsTheResourceLibrary) {
    // The real library may lie beside the program; if not, the fixture stands in for it on the search path.
    constexpr wchar_t kResourceLibrary[] = L"QuillorResources.dll";
    if (GetFileAttributesW((test::ProgramFolder() + kResourceLibrary).c_str()) == INVALID_FILE_ATTRIBUTES) {
        Place(kResourceLibrary);
        SearchFolder();
    }
    EXPECT_EQ(GetLibraryIcon(LibraryIcon::Normal), nullptr);
    AcquireLibraryIcons();
    AcquireLibraryIcons();
    EXPECT_FALSE(LoadResourceLibrary());
    EXPECT_TRUE(IsLiveIcon(GetLibraryIcon(LibraryIcon::Normal), kIconSize));
    EXPECT_EQ(GetLibraryIcon(static_cast<LibraryIcon>(0)), nullptr);
    EXPECT_EQ(GetLibraryIcon(static_cast<LibraryIcon>(kLastLibraryIconId + 1)), nullptr);
    EXPECT_EQ(MappedViewsOf(kResourceLibrary), 1);
    ReleaseLibraryIcons();
    EXPECT_NE(GetLibraryIcon(LibraryIcon::Normal), nullptr);
    ReleaseLibraryIcons();
    EXPECT_EQ(GetLibraryIcon(LibraryIcon::Normal), nullptr);
    EXPECT_EQ(MappedViewsOf(kResourceLibrary), 0);
}

}  // namespace
