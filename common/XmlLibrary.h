#pragma once
// The XML module, opened on first use from beside the program.
#include "common/XmlModule.h"

#include <string>

namespace Brevanteclor {
namespace KOB {

// The module beside the program; "KOB::externalResourceNotFound" (the
// module's file) when it cannot be loaded. Kept loaded.
const XmlModule::Library& XmlLibrary();
// The module loaded from path: its library, or "KOB::externalResourceNotFound"
// (path) when the file does not load or lacks the entry point. Kept loaded.
const XmlModule::Library& LoadXmlModule(const std::string& path);

} // namespace KOB
} // namespace Brevanteclor
