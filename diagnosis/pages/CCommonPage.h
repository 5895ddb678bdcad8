#pragma once
#include "diagnosis/pages/CCommonPageCore.h"

// Binds a page class T to its dialog template IDD; the behaviour is Core's (the page core or one of the
// families built on it).
template <class T, UINT IDD, class Core = CCommonPageCore>
class CCommonPage : public Core {
public:
    static constexpr UINT kTemplateId = IDD;

    template <class... Args>
    explicit CCommonPage(Args&&... args) : Core(IDD, std::forward<Args>(args)...) {}
};
