#pragma once
// A soft mask of the graphics state (/SMask of an ExtGState): alpha or
// luminosity, the transparency group that defines it, the backdrop colour and
// the transfer function (a function or the name /Identity: one member per
// form).
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Function;
class Name;
class Number;
class Stream;
class Stream_XObject_Form;

class Dictionary_SoftMask : public TypedDictionary {
public:
  // The mask's subtype; each enumerator is the PDF name that stands for it.
  enum class S : int32_t { Alpha = 0, Luminosity = 1 };

  Dictionary_SoftMask();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /Mask
  // and whose /S is /Alpha or /Luminosity; "MUZ::ERR_PDF_OBJECT_DAMAGED"
  // without /S or /G.
  Dictionary_SoftMask(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  enum S S = S::Alpha;
  // The transparency group form XObject.
  Memory::SwapablePtr<Stream_XObject_Form> G;
  Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Number>>> BC; // backdrop colour
  Memory::SwapablePtr<ADP::Function> TRFunction;                        // transfer function
  Memory::SwapablePtr<ADP::Name> TRName;                                // transfer as a name (/Identity)
};

typedef Memory::SwapablePtr<Dictionary_SoftMask> Dictionary_SoftMaskPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
