#pragma once
// Where indirect objects come from. The file-level document derives from it
// and answers by reading the object from its file (substituting a default
// catalog or information dictionary where those are damaged). The object
// parser resolves an indirect stream /Length through it, so that it needs
// nothing else of the document.
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class ObjectSource {
public:
  // A fresh copy of the indirect object with this identifier; failures are
  // raised as KOB::Errors.
  virtual ObjectPtr GetObject(const ObjID& id) const = 0;
  // Something read with damage that did not stop it (a picture cut short);
  // a source that keeps no warnings drops it.
  virtual void Warn(const std::string&) const {}
  virtual ~ObjectSource() {}
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
