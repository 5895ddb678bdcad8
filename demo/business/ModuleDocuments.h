#pragma once
// The documents the simulated business object answers, each derived from the module model.

#include <string>

#include "demo/business/ModuleModel.h"
#include "demo/business/ViewRequest.h"

namespace demo {

// The DTM information document: name key, communication state, data-set state and user level.
std::wstring DtmInfoDocument(const ModuleModel& model);

// The layout description of the navigation: the module with its resource block, eight segments (their
// devices below them), transducer block and, below that, the self test.
std::wstring NavigationDocument(const ModuleModel& model);

// The view data for a request: the home table, the rows of a segment's, device's, resource block's or
// transducer block's pages, a segment's graph quantities, the self test, or a bare status for anything else.
std::wstring ViewDataDocument(const ModuleModel& model, const ViewRequest& request);

}  // namespace demo
