#include "pdf/cos/ContentEncoder.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentInlineImage.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/CCITTFax.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/cos/filter/RunLength.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

namespace ContentEncoderDetail {

bool IsInlineImageShape(const Operator& op) {
  return op.operands.size() == 2 && op.operands[0] && op.operands[0]->type == Object::Type::Dictionary &&
         op.operands[1] && op.operands[1]->type == Object::Type::String;
}

const char* const kRecordedNames[] = {"AHx", "A85", "LZW", "Fl", "RL", "CCF", "DCT"};

// Width or height: a Number from 0 to what 32 bits hold.
uint32_t ReadDimension(const Dictionary& image, const char* key, const char* abbreviation) {
  ConstObjectPtr value = InlineImageEntry(image, key, abbreviation);
  if (!value || value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  const int64_t number = value->ToInt();
  if (number < 0 || number > int64_t(std::numeric_limits<uint32_t>::max()))
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  return static_cast<uint32_t>(number);
}

ObjectPtr NullList(uint64_t count) {
  auto list = std::make_shared<Object>();
  list->MakeArray();
  for (uint64_t i = 0; i < count; ++i)
    list->array.PushBack(std::make_shared<Object>(nullptr));
  return list;
}

} // namespace ContentEncoderDetail

bool Encoder::Consume(const Operator& op) {
  using namespace ContentEncoderDetail;
  if (op.name != "BI ID EI")
    return m_next.Consume(op);
  if (!IsInlineImageShape(op))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands[1]->text.empty())
    return m_next.Consume(op);
  // An image that names a filter in either spelling is stored as it came: its
  // data is already encoded (perhaps lossily), and encoding it once more would
  // gain nothing and risk its quality. Images whose filters the reader could
  // not undo come here under the short key; a filter put in front of theirs
  // would be put there again on every save.
  if (op.operands[0]->dictionary.GetAny("Filter", "F"))
    return m_next.Consume(op);

  Operator copy(op);
  const Dictionary& image = copy.operands[0]->dictionary;
  const uint32_t width = ReadDimension(image, "Width", "W");
  const uint32_t height = ReadDimension(image, "Height", "H");

  bool mask = false;
  if (ConstObjectPtr value = InlineImageEntry(image, "ImageMask", "IM")) {
    if (value->type != Object::Type::Boolean)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    mask = value->ToBoolean();
  }

  uint8_t bits = 1;
  if (ConstObjectPtr value = InlineImageEntry(image, "BitsPerComponent", "BPC")) {
    if (value->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    const int64_t number = value->ToInt();
    if (number == 16 && m_version < PDF_1_5)
      MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE);
    if (number != 1 && number != 2 && number != 4 && number != 8 && number != 16)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    bits = static_cast<uint8_t>(number);
  } else if (!mask) {
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  }

  // The family: a name of the colour-space table, alone or first in an array.
  std::string family;
  ConstObjectPtr space = InlineImageEntry(image, "ColorSpace", "CS");
  if (mask && space)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  if (!mask) {
    if (!space)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    if (space->type == Object::Type::Name) {
      family = space->text;
    } else if (space->type == Object::Type::Array && !space->array.IsEmpty() && space->array[0] &&
               space->array[0]->type == Object::Type::Name) {
      family = space->array[0]->text;
    } else {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    }
    // "Pattern" and the names of colour-space resources are no family.
    if (!IsColorSpaceName(family, true))
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  }

  // A size described beyond all reason is refused before any encoder sizes
  // anything by it; an unknown component count counts as one (a lower bound).
  const uint32_t components = mask ? 1 : std::max<uint32_t>(InlineImageComponents(family), 1);
  const int64_t described = InlineImageSampleBytes(width, height, components, bits);
  if (described < 0)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  if (static_cast<uint64_t>(described) > GetBufferLimit())
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, L"inline image too large", static_cast<long long>(described));

  const FilterType lossless = m_version >= PDF_1_2 ? FilterType::Flate : FilterType::LZW;
  if (bits == 1 && IsDeviceGrayName(family, true)) {
    if (m_compression.MonoImageMethod == 0)
      Encode(copy, FilterType::CCITTFax, true, width, height, 1, family);
  } else if (m_compression.ImageMethod == 0) {
    Encode(copy, lossless, true, width, height, bits, family);
  } else if (m_compression.ImageMethod == 1) {
    const bool lossyClass = IsGrayName(family, true) || IsRGBName(family, true) || IsCMYKName(family, true);
    if (m_newImageData && lossyClass && bits == 8)
      Encode(copy, FilterType::DCT, true, width, height, 8, family);
    else
      Encode(copy, lossless, true, width, height, bits, family);
  }
  if (m_compression.ASCII85Wrap)
    Encode(copy, FilterType::ASCII85, false, 0, 0, 0, std::string());
  return m_next.Consume(copy);
}

void Encoder::Encode(Operator& op, FilterType filter, bool image, uint32_t width, uint32_t height,
                     uint8_t bitsPerComponent, const std::string& colorSpace) const {
  using namespace ContentEncoderDetail;
  if (!IsInlineImageShape(op))
    MUZ_THROW(ERR_WRONG_PARAM);
  std::string& data = op.operands[1]->text;
  if (data.empty())
    return;
  const int32_t index = static_cast<int32_t>(filter);
  if (index < 0 || index > static_cast<int32_t>(FilterType::DCT))
    MUZ_THROW(ERR_WRONG_PARAM, index);
  if (filter == FilterType::Flate && m_version < PDF_1_2)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE);
  if ((filter == FilterType::CCITTFax || filter == FilterType::DCT) && !image)
    MUZ_THROW(ERR_INCONSISTENCY);

  // The new filter goes in front of the recorded ones, so their entries must
  // have a shape it can go in front of. Checked before the data changes, so
  // a refusal leaves the operator whole.
  Dictionary& dictionary = op.operands[0]->dictionary;
  // Where both forms of a key are present the full one holds, as when read.
  ObjectPtr oldFilter = dictionary.Get("Filter");
  if (!oldFilter)
    oldFilter = dictionary.Get("F");
  ObjectPtr oldParms = dictionary.GetAny("DecodeParms", "DecodeParams");
  if (!oldParms)
    oldParms = dictionary.Get("DP");
  if (!oldFilter) {
    if (oldParms)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  } else if (oldFilter->type == Object::Type::Name) {
    if (oldParms && oldParms->type != Object::Type::Null && oldParms->type != Object::Type::Dictionary)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  } else if (oldFilter->type == Object::Type::Array) {
    if (oldParms && (oldParms->type != Object::Type::Array || oldParms->array.Size() != oldFilter->array.Size()))
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  } else {
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  }

  ObjectPtr parms;
  switch (filter) {
  case FilterType::ASCIIHex: Filter::ASCIIHexEncode(data); break;
  case FilterType::ASCII85: Filter::ASCII85Encode(data); break;
  case FilterType::LZW:
  case FilterType::Flate: {
    if (image)
      Filter::PredictorEncode(data, parms, width, height, bitsPerComponent);
    if (filter == FilterType::LZW)
      Filter::LZWEncode(data);
    else
      Filter::FlateEncode(data);
    break;
  }
  case FilterType::RunLength: Filter::RunLengthEncode(data); break;
  case FilterType::CCITTFax: Filter::CCITTFaxEncode(data, parms, width, height, bitsPerComponent); break;
  case FilterType::DCT:
    Filter::DCTEncode(data, parms, width, height, bitsPerComponent, colorSpace, m_compression.ImageQuality);
    break;
  }
  if (parms && parms->type != Object::Type::Dictionary)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!parms)
    parms = std::make_shared<Object>(nullptr);
  ObjectPtr name = std::make_shared<Object>(std::string(kRecordedNames[index]), true);

  // The abbreviated spellings from here on, in the places of the long ones.
  if (!dictionary.Contains("F") && dictionary.Contains("Filter")) {
    dictionary.Erase("Filter");
    dictionary.Set("F", oldFilter);
  }
  if (!dictionary.Contains("DP") && oldParms) {
    dictionary.Erase(dictionary.Contains("DecodeParms") ? "DecodeParms" : "DecodeParams");
    dictionary.Set("DP", oldParms);
  }

  if (!oldFilter) {
    dictionary.Set("F", name);
    dictionary.Set("DP", parms);
  } else if (oldFilter->type == Object::Type::Name) {
    auto filters = std::make_shared<Object>();
    filters->MakeArray();
    filters->array.PushBack(name);
    filters->array.PushBack(oldFilter);
    auto parmsList = std::make_shared<Object>();
    parmsList->MakeArray();
    parmsList->array.PushBack(parms);
    parmsList->array.PushBack(oldParms ? oldParms : std::make_shared<Object>(nullptr));
    dictionary.Set("F", filters);
    dictionary.Set("DP", parmsList);
  } else {
    if (!oldParms) {
      oldParms = NullList(oldFilter->array.Size());
      dictionary.Set("DP", oldParms);
    }
    oldFilter->array.Insert(0, name);
    oldParms->array.Insert(0, parms);
  }
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
