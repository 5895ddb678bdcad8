#include "framework/support/LibraryIconCache.h"

#include <utility>

#include "framework/support/ModuleDirectory.h"
#include "platform/core/Module.h"

namespace {

constexpr int kIconSize = 16;
constexpr wchar_t kResourceLibrary[] = L"QuillorResources.dll";

HMODULE LoadAsDataFile(const std::wstring& fileName) {
    return LoadLibraryExW(fileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

LibraryIconCache& ProcessCache() {
    static LibraryIconCache cache(kResourceLibrary);
    return cache;
}

}  // namespace

LibraryIconCache::LibraryIconCache(std::wstring libraryFileName)
    : libraryFileName_(std::move(libraryFileName)) {}

void LibraryIconCache::Acquire() {
    if (++users_ > 1 || !LoadResourceLibrary()) {
        return;
    }
    for (int id = kFirstLibraryIconId; id <= kLastLibraryIconId; ++id) {
        win::UniqueIcon icon(static_cast<HICON>(LoadImageW(library_.Get(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                                           kIconSize, kIconSize, LR_DEFAULTCOLOR)));
        icons_.insert_or_assign(id, std::move(icon));
    }
}

void LibraryIconCache::Release() noexcept {
    if (users_ == 0 || --users_ > 0) {
        return;
    }
    icons_.clear();
    library_.Reset();
}

HICON LibraryIconCache::Get(LibraryIcon icon) const noexcept {
    const auto found = icons_.find(static_cast<int>(icon));
    return found == icons_.end() ? nullptr : found->second.Get();
}

bool LibraryIconCache::LoadResourceLibrary() {
    if (library_) {
        return false;
    }
    library_.Reset(LoadAsDataFile(GetModuleDirectory(platform::ThisModule()) + libraryFileName_));
    if (!library_) {
        library_.Reset(LoadAsDataFile(libraryFileName_));
    }
    return static_cast<bool>(library_);
}

void AcquireLibraryIcons() {
    ProcessCache().Acquire();
}

void ReleaseLibraryIcons() noexcept {
    ProcessCache().Release();
}

HICON GetLibraryIcon(LibraryIcon icon) noexcept {
    return ProcessCache().Get(icon);
}

bool LoadResourceLibrary() {
    return ProcessCache().LoadResourceLibrary();
}
