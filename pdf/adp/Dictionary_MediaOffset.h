#pragma once
// A media offset dictionary: a position within media, as a timespan (/S /T),
// a frame number (/S /F) or a named marker (/S /M). Only the key /S names is
// read and written; the others are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;
class TextString;
class Dictionary_Timespan;

class Dictionary_MediaOffset : public TypedDictionary {
public:
  enum class MediaOffsetType : int32_t {
    Time = 0,  // /S /T, the offset under /T
    Frame = 1, // /S /F, under /F
    Marker = 2 // /S /M, under /M
  };

  Dictionary_MediaOffset();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /MediaOffset, whose /S is /T, /F or /M, and which has the key /S names.
  Dictionary_MediaOffset(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_MediaOffset() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // "MUZ::ERR_INCONSISTENCY" when the key offsetType names has nothing to
  // write (reading would refuse the dictionary).
  COS::ObjectPtr SaveSerialize() const override;

  MediaOffsetType offsetType = MediaOffsetType::Time;
  Memory::SwapablePtr<Dictionary_Timespan> T;
  Memory::SwapablePtr<Integer> F;
  Memory::SwapablePtr<TextString> M;
};

typedef Memory::SwapablePtr<Dictionary_MediaOffset> Dictionary_MediaOffsetPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
