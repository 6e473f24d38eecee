#pragma once
// cosprobe objects FILE --list: opens FILE, reads every indirect object and
// prints one line per object in table order, "N G ok" or "N G error CODE",
// then the summary line of `cosprobe objects`.
#include "tests/pdf/cos/file/DocumentProbe.h"

#include <iostream>
#include <unordered_map>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

inline int ObjectListMain(const std::string& path, const std::string& password) {
  DocumentProbe::Census census;
  try {
    DocumentProbe::ToolLibrary library;
    const DocumentProbe::Opened opened = DocumentProbe::Open(path, password, false);
    DocumentProbe::ReadEverything(*opened.document, census);
    std::unordered_map<COS::ObjID, std::string, COS::ObjID::Hasher> failures(census.failures.begin(),
                                                                         census.failures.end());
    std::vector<COS::ObjID> ids;
    opened.document->GetExistingIndirectObjects(ids, 0, 0);
    for (const COS::ObjID& id : ids) {
      const auto failure = failures.find(id);
      std::cout << id.number << " " << id.generation << " "
                << (failure == failures.end() ? std::string("ok") : "error " + failure->second) << "\n";
    }
  } catch (const KOB::Errors& errors) {
    census.error = DocumentProbe::CodeOf(errors);
  }
  std::cout << DocumentProbe::Json(census) << std::endl;
  return census.opened ? 0 : 1;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
