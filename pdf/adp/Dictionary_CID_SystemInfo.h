#pragma once
// The character collection of a CID font or a CMap: registry, ordering and
// supplement. The dictionary has no /Type.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_CID_SystemInfo : public TypedDictionary {
public:
  Dictionary_CID_SystemInfo();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary, or when Registry or
  // Ordering is present but not a string, or Supplement not a number.
  Dictionary_CID_SystemInfo(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // A new object writes the three keys always, the texts also when empty. An
  // object read from a file leaves a key it did not have absent while its
  // member is at the default, so that reading and writing adds nothing.
  std::string Registry;    // bytes of the string
  std::string Ordering;    // bytes of the string
  uint32_t Supplement = 0; // the low 32 bits of the number read (-1 reads as 4294967295)

  bool WasRead() const { return m_fromFile; }

private:
  bool m_fromFile = false;
};

typedef Memory::SwapablePtr<Dictionary_CID_SystemInfo> Dictionary_CID_SystemInfoPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
