#pragma once
// Base of every typed dictionary class. Entries the class does not model are
// kept in Unmodelled and written back after the modelled keys.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/UnmodelledEntries.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Object;
}
namespace ADP {

class DictionaryBase : public CommonProperties {
public:
  DictionaryBase() : CommonProperties(Structure) {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  DictionaryBase(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  UnmodelledEntries Unmodelled;

protected:
  // For classes that model no key yet: every entry is kept as read and
  // written back unchanged.
  void KeepAllEntries(const COS::Object& object);
  COS::ObjectPtr SerializeKeptEntries() const;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
