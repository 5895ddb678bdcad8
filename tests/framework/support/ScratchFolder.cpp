#include "ScratchFolder.h"

#include <vector>

namespace test {

namespace {

void DeleteTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                DeleteTree(folder + name + L"\\");
            } else {
                DeleteFileW((folder + name).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

ScratchFolder::ScratchFolder(std::wstring_view name) {
    std::vector<wchar_t> temp(MAX_PATH + 1);
    const DWORD length = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    path_.assign(temp.data(), length);
    path_ += std::wstring(name) + L"-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    DeleteTree(path_);
}

std::wstring ScratchFolder::MakeFolders(std::wstring_view relative) const {
    std::wstring folder = path_;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find(L'\\', start);
        if (end == std::wstring_view::npos) {
            end = relative.size();
        }
        folder += std::wstring(relative.substr(start, end - start)) + L"\\";
        if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return {};
        }
        start = end + 1;
    }
    return folder;
}

std::wstring ProgramFolder() {
    std::vector<wchar_t> name(32768);
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    std::wstring path(name.data(), length);
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace test
