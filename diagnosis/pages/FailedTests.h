#pragma once
#include <string>

#include "framework/support/Msxml.h"

// The results of the failed self tests at any depth below node, in document order, one per line ("\r\n"
// between them). A failed test without a result raises com::Error: the list would not be whole.
std::wstring ReadFailedTests(IXMLDOMNode* node);
