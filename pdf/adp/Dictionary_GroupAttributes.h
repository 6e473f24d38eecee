#pragma once
// The group attributes of a form or page (/Group): marks it as a
// transparency group, with the group's colour space and its isolated and
// knockout flags.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class ColorSpace;

class Dictionary_GroupAttributes : public TypedDictionary {
public:
  enum class S : int32_t { Unset = 0, Transparency = 1 };

  // A new group: S Unset until the program sets it (written without /S).
  Dictionary_GroupAttributes();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /Group
  // and whose /S is the name /Transparency (also when /S is missing).
  Dictionary_GroupAttributes(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_GroupAttributes() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  enum S S = S::Unset;
  Memory::SwapablePtr<ADP::ColorSpace> CS; // a name or an array
  Memory::SwapablePtr<Boolean> I;          // isolated
  Memory::SwapablePtr<Boolean> K;          // knockout
};

typedef Memory::SwapablePtr<Dictionary_GroupAttributes> Dictionary_GroupAttributesPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
