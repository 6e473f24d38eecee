#pragma once
// The stream of an ICCBased colour space: the profile bytes, the number of
// components and the alternate space. Only what colour spaces need is
// modelled here; /Range, /Metadata and any other entry are kept as read and
// written back unchanged.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/StreamBase.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stream_ICC_Profile : public StreamBase {
public:
  // A new profile; its creator sets N (0 until then) and the data.
  Stream_ICC_Profile() {}
  // Any stream. /N missing raises "MUZ::ERR_PDF_STRUCTURE"; /N that is no
  // integer, or outside 1..255, "MUZ::ERR_PDF_SYNTAX" (never narrowed to its
  // low bits). An /Alternate that is no Name, Array or Reference is kept as
  // read.
  Stream_ICC_Profile(Document& document, const COS::ConstObjectPtr& object);

  // The stream part (unchanged data keeps its filters), /N, /Alternate when
  // set, then the kept entries.
  COS::ObjectPtr SaveSerialize() const override;

  uint8_t N = 0;
  ColorSpacePtr Alternate;
};

typedef Memory::SwapablePtr<Stream_ICC_Profile> Stream_ICC_ProfilePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
