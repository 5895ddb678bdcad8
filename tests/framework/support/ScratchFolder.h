#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace test {

// A folder of this process's own in the system's temporary folder, deleted with all it holds at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(std::wstring_view name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's full path, with a trailing backslash.
    const std::wstring& Path() const { return path_; }
    // Creates the folders of relative (separated by backslashes) inside this one; answers the innermost's
    // path with a trailing backslash, or the empty text on failure.
    std::wstring MakeFolders(std::wstring_view relative) const;

private:
    std::wstring path_;
};

// The full path of the folder of the running test program, with a trailing backslash.
std::wstring ProgramFolder();

}  // namespace test
