#include "platform/com/ComError.h"

#include <cstdio>
#include <new>

namespace com {

namespace {
std::string Describe(HRESULT code) {
    char text[32];
    std::snprintf(text, sizeof text, "COM error 0x%08lX", static_cast<unsigned long>(code));
    return text;
}
}  // namespace

Error::Error(HRESULT code) : std::runtime_error(Describe(code)), code_(code) {}

void Throw(HRESULT code) {
    throw Error(code);
}

HRESULT CurrentExceptionCode() noexcept {
    try {
        throw;
    } catch (const Error& error) {
        return FAILED(error.Code()) ? error.Code() : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::invalid_argument&) {
        return E_INVALIDARG;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace com
