#pragma once
// The stream of an ICCBased colour space: the profile bytes are the data;
// /N (the component count), the alternate space, the component ranges and
// the profile's metadata are members. The data is never read to build the
// members: whether the profile fits /N is for the colour code that uses it.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ColorSpace;
class Stream_Metadata;

class Stream_ICC_Profile : public TypedStream {
public:
  // A new profile; its creator sets N (0 until then) and the data.
  Stream_ICC_Profile();
  // Any stream. /N missing raises "MUZ::ERR_PDF_STRUCTURE"; /N that is no
  // integer, or beyond 0..255, "MUZ::ERR_PDF_SYNTAX" (data: "N" and the
  // value; never narrowed to its low bits). An /Alternate, /Range or
  // /Metadata of the wrong kind is kept as read (warned). The data is not
  // decoded here.
  Stream_ICC_Profile(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // Range, or N pairs 0 1 when the profile has none: an absent /Range stays
  // absent in the member so that an unedited profile is written as read.
  std::vector<double> GetRange() const;

  uint8_t N = 0;
  Memory::SwapablePtr<ColorSpace> Alternate;
  // Minimum and maximum of each component, 2 x N numbers; empty when absent
  // (a value of another length is refused and kept as read).
  std::vector<double> Range;
  Memory::SwapablePtr<Stream_Metadata> Metadata;
};

typedef Memory::SwapablePtr<Stream_ICC_Profile> Stream_ICC_ProfilePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
