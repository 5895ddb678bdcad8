/*
 * Looks a layout name up in a small table and makes the manager listed there, with its view
 * already set. Any other name gives null, so a caller must be ready to go on without a manager.
 */
#include "framework/layout/CLayoutManagerFactory.h"

#include "framework/layout/CDummyLayout.h"
#include "framework/layout/CSingleColumnLayout.h"

namespace {

template <class Manager>
std::unique_ptr<ILayoutManager> Make() {
    // Each instantiation has the same signature, which lets the table hold plain function
    // pointers.
    return std::make_unique<Manager>();
}

struct ManagerRow {
    const wchar_t* name;
    std::unique_ptr<ILayoutManager> (*make)();
};

constexpr ManagerRow kManagers[] = {
    {L"SingleColumnLayout", &Make<CSingleColumnLayout>},
    {L"DummyLayout", &Make<CDummyLayout>},
};

}  // namespace

CLayoutManagerFactory& CLayoutManagerFactory::GetInstance() {
    static CLayoutManagerFactory factory;
    return factory;
}

std::unique_ptr<ILayoutManager> CLayoutManagerFactory::CreateLayoutManager(
    const std::wstring& name, IApplicationViewLayout* view) const {
    for (const ManagerRow& row : kManagers) {
        if (name == row.name) {
            std::unique_ptr<ILayoutManager> manager = row.make();
            manager->SetView(view);
            return manager;
        }
    }
    return nullptr;
}
