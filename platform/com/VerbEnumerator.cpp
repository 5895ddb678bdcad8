/*
 * Steps through a borrowed table of verbs with one index, next_, which Next and Skip advance,
 * Reset sets to zero and Clone copies. The entries go to the caller by value, each with a name
 * allocated for it.
 */
#include "platform/com/VerbEnumerator.h"

#include <cwchar>
#include <string_view>

#include "platform/com/ActiveXControlDetail.h"
#include "platform/com/Guard.h"

namespace com {

namespace {

class VerbEnumerator : public Object<IEnumOLEVERB> {
public:
    VerbEnumerator(std::span<const OLEVERB> verbs, std::size_t next) noexcept : verbs_(verbs), next_(next) {}

    STDMETHODIMP Next(ULONG count, LPOLEVERB verbs, ULONG* fetched) noexcept override {
        if (fetched != nullptr) {
            *fetched = 0;
        }
        // fetched may be null only when at most one entry is asked for; with more, the caller
        // could not tell how many were filled.
        if (verbs == nullptr || (count > 1 && fetched == nullptr)) {
            return E_POINTER;
        }
        ULONG given = 0;
        const HRESULT code = Guard([&] {
            for (; given < count && next_ < verbs_.size(); ++given, ++next_) {
                const OLEVERB& verb = verbs_[next_];
                verbs[given] = verb;
                // Replaces the table's own pointer, which the caller must not free. given rises
                // only after this succeeds, so the clean-up below never frees a table string.
                verbs[given].lpszVerbName =
                    TaskString(verb.lpszVerbName != nullptr ? std::wstring_view(verb.lpszVerbName)
                                                            : std::wstring_view());
            }
        });
        // All or nothing: if the third name fails after a start at next_ 1, two names are freed
        // and next_ goes back from 3 to 1.
        if (FAILED(code)) {
            for (ULONG i = 0; i < given; ++i) {
                CoTaskMemFree(verbs[i].lpszVerbName);
                verbs[i].lpszVerbName = nullptr;
            }
            next_ -= given;
            return code;
        }
        if (fetched != nullptr) {
            *fetched = given;
        }
        return given == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) noexcept override {
        // next_ never passes the end, so this cannot wrap. With 2 verbs left, Skip(5) moves by 2
        // and returns S_FALSE.
        const std::size_t left = verbs_.size() - next_;
        next_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() noexcept override {
        next_ = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(IEnumOLEVERB** copy) noexcept override {
        if (copy == nullptr) {
            return E_POINTER;
        }
        *copy = nullptr;
        return Guard([&] { *copy = Make<VerbEnumerator>(verbs_, next_).Detach(); });
    }

private:
    std::span<const OLEVERB> verbs_;
    std::size_t next_;
};

}  // namespace

Ptr<IEnumOLEVERB> MakeVerbEnumerator(std::span<const OLEVERB> verbs) {
    return Make<VerbEnumerator>(verbs, 0);
}

}  // namespace com
