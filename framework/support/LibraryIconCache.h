#pragma once
// The status icons of the resource library, loaded once and shared by every user in the process.
//
// The library is loaded as a data file (none of its code runs) from this module's folder or, failing that,
// through the system's search order. The first user loads it and its icons, 16 x 16; the last user's release
// destroys them and frees it. Without the library every icon is null, and nothing is reported.
// User-interface thread only.

#include <windows.h>

#include <map>
#include <string>

#include "framework/support/LibraryIcon.h"
#include "platform/win/Handles.h"

class LibraryIconCache {
public:
    explicit LibraryIconCache(std::wstring libraryFileName);
    LibraryIconCache(const LibraryIconCache&) = delete;
    LibraryIconCache& operator=(const LibraryIconCache&) = delete;

    // Adds a user; the first one loads the library and its icons.
    void Acquire();
    // Removes a user; the last one destroys the icons and frees the library. A release without a user does
    // nothing.
    void Release() noexcept;
    // The cached icon, owned by the cache; null without users or when the icon did not load.
    HICON Get(LibraryIcon icon) const noexcept;
    // Loads the library when none is held; answers whether it loaded one now.
    bool LoadResourceLibrary();

private:
    std::wstring libraryFileName_;
    int users_ = 0;
    win::UniqueModule library_;
    std::map<int, win::UniqueIcon> icons_;
};

// The process's cache of the icons of "QuillorResources.dll".
void AcquireLibraryIcons();
void ReleaseLibraryIcons() noexcept;
HICON GetLibraryIcon(LibraryIcon icon) noexcept;
bool LoadResourceLibrary();
