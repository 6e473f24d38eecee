#pragma once
// One inline image: BI, the image dictionary, ID, the samples, EI. The
// reading pipeline has undone the image's filters before this class sees it
// and the writing pipeline compresses the samples after it, so data holds
// unfiltered samples (unless the filters could not be undone: then the filter
// entries stay among the other entries and data is as it was stored).
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_BI_ID_EI : public Operator, public DrawingOperator {
public:
  // Every field at its default; callers fill them.
  Operator_BI_ID_EI() : Operator(OP_BI_ID_EI) {}
  // Keyword "BI ID EI" ("MUZ::ERR_WRONG_PARAM"); exactly two operands, a
  // Dictionary then a String ("MUZ::ERR_PDF_SYNTAX"). Each key is looked up
  // by its full name or its abbreviation, whichever comes first; a value of
  // the wrong kind, a colour space that is none of the forms below:
  // "MUZ::ERR_PDF_SYNTAX" (with the offending name, count or kind number as
  // data where there is one). Every PDF version has it.
  Operator_BI_ID_EI(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // "BI ID EI" with a Dictionary (BPC, CS when set, H, W, D when not empty,
  // IM and I when true, Intent when not empty, then the other entries as
  // read) and the data String. A colour space that cannot be written in an
  // inline image (an indirect object, a family other than the device ones
  // and Indexed over a device base, an Indexed space without a base or with a
  // lookup stream): "MUZ::ERR_INCONSISTENCY"; a name holding a NUL byte or a
  // decode value that cannot be written: "MUZ::ERR_WRONG_PARAM". out is
  // emptied first, so a failure leaves it cleared or partly filled.
  void SaveSerialize(COS::Content::Operator& out) const override;

  uint8_t bitsPerComponent = 1;
  // A colour space named by resource: a key of the resources' ColorSpace
  // dictionary, without the solidus. Wins over colorSpace when both are set.
  std::string colorSpaceName;
  // A device colour space (DeviceGray, DeviceRGB, DeviceCMYK) or an Indexed
  // one over a device base (indexedBase), its table in lookupString. Direct
  // objects only.
  ColorSpacePtr colorSpace;
  uint32_t height = 0;
  uint32_t width = 0;
  // Empty: no Decode array.
  std::vector<double> decode;
  bool imageMask = false;
  // A rendering-intent name without the solidus; any name is kept. Empty:
  // none.
  std::string intent;
  bool interpolate = false;
  // The samples.
  std::string data;
  // Every entry of the image dictionary that no field above models (private
  // keys, and filter entries whose filters could not be undone), kept as read
  // and written after the modelled ones. A caller that replaces data with new
  // samples forgets the filter entries here.
  UnmodelledEntries otherEntries;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
