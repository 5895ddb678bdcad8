/*
 * Loads the COM server DLL from the test program's own folder and calls it through its exported
 * functions, without a registry lookup. Get creates the single instance on first use, and its
 * constructor resolves the entry points that the class's methods call. Unload asks the server
 * first, then drops the instance and frees the library. ExportNames works apart from that instance
 * and reads a DLL's export table from a resource mapping.
 */
#include "tests/end_to_end/DiagnosisModule.h"

#include <memory>
#include <stdexcept>

#include "platform/com/ComError.h"
#include "platform/core/Module.h"
#include "platform/win/Handles.h"

namespace end_to_end {

namespace {

template <class T>
T Export(HMODULE module, const char* name) {
    FARPROC function = GetProcAddress(module, name);
    if (function == nullptr) {
        throw std::runtime_error(std::string("the module does not export ") + name);
    }
    return reinterpret_cast<T>(reinterpret_cast<void*>(function));
}

// Keeps the trailing separator, so a file name can be appended directly: C:\t\a.exe gives C:\t\.
// Without a separator, npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
    std::wstring path = platform::ModuleFileName(nullptr);
    path.erase(path.find_last_of(L"\\/") + 1);
    return path;
}

// The export directory of an image mapped at base, for either word size.
const IMAGE_DATA_DIRECTORY& ExportDirectory(const BYTE* base) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The signature, file header and Magic lie at the same offsets in both layouts, so the 32-bit
    // view can read Magic for either. DataDirectory does not: it starts 96 bytes into the 32-bit
    // optional header and 112 into the 64-bit one.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    if (nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        return nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    }
    const auto* nt64 = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
    return nt64->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
}

GUID ParseGuid(const wchar_t* text) {
    GUID id{};
    com::ThrowIfFailed(CLSIDFromString(text, &id));
    return id;
}

}  // namespace

CLSID ControlClassId() {
    return ParseGuid(kClassIdText);
}

IID ControlInterfaceId() {
    return ParseGuid(kControlInterfaceIdText);
}

namespace {

// At exit only the object goes; the process ends with the DLL still loaded, as under most hosts.
std::unique_ptr<DiagnosisModule>& Instance() {
    static std::unique_ptr<DiagnosisModule> instance;
    return instance;
}

}  // namespace

DiagnosisModule& DiagnosisModule::Get() {
    std::unique_ptr<DiagnosisModule>& instance = Instance();
    if (!instance) {
        // If the constructor throws, the assignment never happens; the instance stays empty and
        // the next Get tries again.
        instance = std::make_unique<DiagnosisModule>(Key{});
    }
    return *instance;
}

HRESULT DiagnosisModule::Unload() {
    std::unique_ptr<DiagnosisModule>& instance = Instance();
    if (!instance) {
        return S_OK;
    }
    if (const HRESULT answer = instance->CanUnloadNow(); answer != S_OK) {
        return answer;
    }
    // Copied out first because reset destroys the object that holds the handle. The exported
    // functions must not be called once FreeLibrary has unmapped the DLL.
    const HMODULE module = instance->module_;
    instance.reset();
    return FreeLibrary(module) ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

std::vector<std::string> ExportNames(const std::wstring& path) {
    // Mapped as an image, so that the directory's addresses hold; the handle's low bits only mark how.
    const win::UniqueModule image(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    std::vector<std::string> names;
    if (!image) {
        return names;
    }
    constexpr ULONG_PTR kMappingFlags = 3;
    const auto* base =
        reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image.Get()) & ~kMappingFlags);
    const IMAGE_DATA_DIRECTORY& directory = ExportDirectory(base);
    if (directory.VirtualAddress == 0) {
        return names;
    }
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    // Each entry is an offset from the image base to a null-terminated name, not a pointer.
    for (DWORD index = 0; index < exports->NumberOfNames; ++index) {
        names.emplace_back(reinterpret_cast<const char*>(base + nameOffsets[index]));
    }
    return names;
}

DiagnosisModule::DiagnosisModule(Key) {
    const std::wstring path = ProgramFolder() + kModuleFileName;
    module_ = LoadLibraryW(path.c_str());
    if (module_ == nullptr) {
        throw std::runtime_error("the COM server is not beside the test program");
    }
    canUnloadNow_ = Export<Function>(module_, "DllCanUnloadNow");
    registerServer_ = Export<Function>(module_, "DllRegisterServer");
    unregisterServer_ = Export<Function>(module_, "DllUnregisterServer");
    getClassObject_ = Export<GetClassObjectFunction>(module_, "DllGetClassObject");
}

std::wstring DiagnosisModule::Path() const {
    return platform::ModuleFileName(module_);
}

std::wstring DiagnosisModule::ShippedPath() {
    return ProgramFolder() + L"..\\..\\win32\\bin\\" + kModuleFileName;
}

com::Ptr<IUnknown> DiagnosisModule::CreateControl() const {
    com::Ptr<IClassFactory> factory;
    com::ThrowIfFailed(GetClassObject(ControlClassId(), IID_PPV_ARGS(&factory)));
    com::Ptr<IUnknown> control;
    // The null outer object asks for a control that is not aggregated.
    com::ThrowIfFailed(factory->CreateInstance(nullptr, IID_PPV_ARGS(&control)));
    return control;
}

}  // namespace end_to_end
