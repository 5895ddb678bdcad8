/*
 * Checks who frees an icon handed to a static control: a newly shown icon replaces and frees the
 * one before it, and the last one is freed on request. The tests keep the raw handle of each icon
 * they give away and ask the system whether it still names a live icon.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/StaticIcon.h"
#include "tests/support/WindowFixtures.h"

namespace {

// A private copy of a system icon, as a caller would hand one over.
HICON NewIcon() {
    return CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
}

// GetIconInfo fails for a destroyed handle. When it succeeds it creates two new bitmaps that
// belong to the caller, so the wrappers below free them.
bool IsLive(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return false;
    }
    win::UniqueBitmap colour(info.hbmColor);
    win::UniqueBitmap mask(info.hbmMask);
    return true;
}

HICON Shown(HWND window) {
    return reinterpret_cast<HICON>(SendMessageW(window, STM_GETICON, 0, 0));
}

TEST(StaticIconTest, TheStaticKeepsTheIconItShowsAndFreesTheOnesItGivesUp) {
    testing_support::HostWindow host;
    const HWND icon = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 32, 32,
                                      host.Hwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(icon, nullptr);

    const HICON first = NewIcon();
    win::ShowOwnedIcon(icon, win::UniqueIcon(first));
    EXPECT_EQ(Shown(icon), first);
    EXPECT_TRUE(IsLive(first));

    const HICON second = NewIcon();
    // With equal handles, the check that the first is dead would contradict the one that the
    // second lives.
    ASSERT_NE(second, first);
    win::ShowOwnedIcon(icon, win::UniqueIcon(second));
    EXPECT_EQ(Shown(icon), second);
    EXPECT_FALSE(IsLive(first));
    EXPECT_TRUE(IsLive(second));

    win::DestroyShownIcon(icon);
    EXPECT_EQ(Shown(icon), nullptr);
    EXPECT_FALSE(IsLive(second));
}

TEST(StaticIconTest, WithoutAWindowTheHandedIconIsFreedAndNothingFails) {
    const HICON orphan = NewIcon();
    ASSERT_TRUE(IsLive(orphan));
    win::ShowOwnedIcon(nullptr, win::UniqueIcon(orphan));
    EXPECT_FALSE(IsLive(orphan));
    win::DestroyShownIcon(nullptr);
}

}  // namespace
