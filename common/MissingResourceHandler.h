#pragma once
// Implemented by the application: asked for a resource that no data folder
// holds. Answers true when it has made the resource available (the data folders
// are then searched once more). Reports its own failures by answering false,
// never by raising. The handles never delete it.
#include "common/StringTypes.h"

#include <string>

namespace Brevanteclor {
namespace KOB {

class MissingResourceHandler {
public:
  virtual bool GetMissingResource(const std::wstring &name) = 0;
  virtual bool GetMissingResource(const U8String &name) = 0;

protected:
  ~MissingResourceHandler() {}
};

} // namespace KOB
} // namespace Brevanteclor
