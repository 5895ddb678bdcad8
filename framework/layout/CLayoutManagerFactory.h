#pragma once
#include <memory>
#include <string>

#include "framework/contracts/ILayoutManager.h"

class IApplicationViewLayout;

// Makes the layout managers that a layout description names. One object serves the process.
class CLayoutManagerFactory {
public:
    static CLayoutManagerFactory& GetInstance();

    // A new manager for exactly "SingleColumnLayout" or "DummyLayout" (case-sensitive), already given its
    // view; null for any other name.
    std::unique_ptr<ILayoutManager> CreateLayoutManager(const std::wstring& name,
                                                        IApplicationViewLayout* view) const;

private:
    CLayoutManagerFactory() = default;
};
