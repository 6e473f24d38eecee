#pragma once
// A media duration dictionary (/D of media play parameters): the media's own
// duration (/S /I), an infinite one (/S /F) or the timespan under /T (/S /T).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Timespan;

class Dictionary_Media_Duration : public TypedDictionary {
public:
  enum class MediaDurationType : int32_t {
    Intrinsic = 0, // /I
    Infinity = 1,  // /F
    Time = 2       // /T: the timespan under /T
  };

  Dictionary_Media_Duration();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /MediaDuration, whose /S is /I, /F or /T, and which has /T when /S is /T.
  Dictionary_Media_Duration(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_Duration() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // "MUZ::ERR_INCONSISTENCY" for a /T duration that has no /T to write.
  COS::ObjectPtr SaveSerialize() const override;

  MediaDurationType durationType = MediaDurationType::Intrinsic;
  Memory::SwapablePtr<Dictionary_Timespan> T; // read and written for Time only
};

typedef Memory::SwapablePtr<Dictionary_Media_Duration> Dictionary_Media_DurationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
