#pragma once
// A halftone (/HT of a graphics state): types 1 (screen), 5 (one halftone
// per colorant), 6, 10 and 16 (threshold arrays, given as streams). The
// identification and the entries of each type that have a typed value are
// read into the members of that type's group; every entry read is written
// back, unchanged entries exactly as read, threshold data with its filters.
// A spot or transfer function given as a function or as a name has one
// member per form.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class ByteString;
template <class T> class Dictionary;
class Function;
class Integer;
class Name;
class Number;
class StreamPayload;

class Halftone : public CommonProperties {
public:
  Halftone();
  // A Dictionary or Stream whose /Type is absent or /Halftone.
  // "MUZ::ERR_PDF_SYNTAX" for another object or /Type, and for a
  // /HalftoneType that is an integer other than 1, 5, 6, 10 and 16. Entries
  // of a wrong kind are kept as read (with a warning).
  Halftone(Document& document, const COS::ConstObjectPtr& object);
  ~Halftone() override;

  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;
  uint64_t GetMemoryFootprint() const override;

  int32_t HalftoneType = 0; // 0: absent or not an integer
  Memory::SwapablePtr<ADP::ByteString> HalftoneName;
  // type 1
  Memory::SwapablePtr<ADP::Number> Frequency;
  Memory::SwapablePtr<ADP::Number> Angle;
  Memory::SwapablePtr<ADP::Function> SpotFunctionFunction;
  Memory::SwapablePtr<ADP::Name> SpotFunctionName;
  Memory::SwapablePtr<ADP::Boolean> AccurateScreens;
  Memory::SwapablePtr<ADP::Function> TransferFunctionFunction;
  Memory::SwapablePtr<ADP::Name> TransferFunctionName;
  // type 5: the halftones of the colorants (left empty: the colorant entries
  // stay as read) and the default halftone
  Memory::SwapablePtr<Dictionary<Memory::SwapablePtr<Halftone>>> Colorants;
  Memory::SwapablePtr<Halftone> Default;
  // type 6
  Memory::SwapablePtr<ADP::Integer> Width6;
  Memory::SwapablePtr<ADP::Integer> Height6;
  Memory::SwapablePtr<ADP::Function> TransferFunction6Function;
  Memory::SwapablePtr<ADP::Name> TransferFunction6Name;
  // type 10
  Memory::SwapablePtr<ADP::Integer> Xsquare;
  Memory::SwapablePtr<ADP::Integer> Ysquare;
  Memory::SwapablePtr<ADP::Function> TransferFunction10Function;
  Memory::SwapablePtr<ADP::Name> TransferFunction10Name;
  // type 16
  Memory::SwapablePtr<ADP::Integer> Width16;
  Memory::SwapablePtr<ADP::Integer> Height16;
  Memory::SwapablePtr<ADP::Integer> Width2;
  Memory::SwapablePtr<ADP::Integer> Height2;
  Memory::SwapablePtr<ADP::Function> TransferFunction16Function;
  Memory::SwapablePtr<ADP::Name> TransferFunction16Name;

  // Entries not modelled (and values refused), written back after the others.
  UnmodelledEntries Unmodelled;

private:
  COS::ObjectPtr SerializeMembers() const;

  bool m_isStream = false;
  std::shared_ptr<StreamPayload> m_payload; // threshold data of a stream halftone
  COS::ConstObjectPtr m_original;           // entries as read (without the data)
  COS::ObjectPtr m_asRead;
};

typedef Memory::SwapablePtr<Halftone> HalftonePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
