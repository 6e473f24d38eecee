// FDF files: the filter chain of stream objects, encoding before a write and
// decoding after a read.
#include "pdf/cos/Forms.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/CCITTFax.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/cos/filter/RunLength.h"

#include <limits>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace FormsFiltersDetail {

// Indexed by Forms::FilterType.
struct FormsFilterRule {
  const char* Name;
  bool NeedsImage;
};
const FormsFilterRule kFormsFilterRules[] = {
    {"ASCIIHexDecode", false},  {"ASCII85Decode", false}, {"LZWDecode", false}, {"FlateDecode", false},
    {"RunLengthDecode", false}, {"CCITTFaxDecode", true}, {"DCTDecode", true}};

ObjectPtr FormsNewArray() {
  auto array = std::make_shared<Object>();
  array->MakeArray();
  return array;
}

// The value under key, else under the abbreviation; a reference is replaced
// by what the source gives for it.
ConstObjectPtr FormsLookUp(const Object& stream, const char* key, const char* abbreviation,
                           const ObjectSource& source) {
  ConstObjectPtr value = stream.dictionary.Get(key);
  if (!value && abbreviation)
    value = stream.dictionary.Get(abbreviation);
  if (value && value->type == Object::Type::Reference)
    value = source.GetObject(value->id);
  return value;
}

// Type and Subtype: a reference that cannot be resolved counts as absent.
std::string FormsNameOf(const Object& stream, const char* key, const ObjectSource& source) {
  try {
    ConstObjectPtr value = FormsLookUp(stream, key, nullptr, source);
    return value && value->type == Object::Type::Name ? value->text : std::string();
  } catch (const KOB::Errors&) {
    return std::string();
  }
}

uint32_t FormsDimension(const Object& stream, const char* key, const char* abbreviation, const ObjectSource& source) {
  ConstObjectPtr value = FormsLookUp(stream, key, abbreviation, source);
  if (!value || value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, key);
  const int64_t number = value->ToInt();
  if (number < 0 || number > int64_t(std::numeric_limits<uint32_t>::max()))
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, key, number);
  return static_cast<uint32_t>(number);
}

} // namespace FormsFiltersDetail

bool Forms::EncodeIndirectObjectInternal(Object& object, FilterType filter, bool image, uint32_t width, uint32_t height,
                                         uint8_t bitsPerComponent, const std::string& colorSpace) const {
  using FormsFiltersDetail::kFormsFilterRules;
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (object.text.empty())
    return false;
  if (filter < ASCIIHex || filter > DCT)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(filter));
  const FormsFiltersDetail::FormsFilterRule& rule = kFormsFilterRules[filter];
  if (rule.NeedsImage && !image)
    MUZ_THROW(ERR_INCONSISTENCY, rule.Name);

  // The shape of the keys the new filter goes in front of is checked before
  // the data change, so a refusal leaves the object as it was.
  ObjectPtr oldFilter = object.dictionary.Get("Filter");
  ObjectPtr oldParms = object.dictionary.Get("DecodeParms");
  if (oldFilter) {
    if (oldFilter->type == Object::Type::Name) {
      if (oldParms && oldParms->type != Object::Type::Null && oldParms->type != Object::Type::Dictionary)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "DecodeParms");
    } else if (oldFilter->type == Object::Type::Array) {
      if (oldParms && (oldParms->type != Object::Type::Array || oldParms->array.Size() != oldFilter->array.Size()))
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "DecodeParms");
    } else {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "Filter");
    }
  }

  ObjectPtr parms;
  std::string data = object.text;
  switch (filter) {
  case ASCIIHex: Filter::ASCIIHexEncode(data); break;
  case ASCII85: Filter::ASCII85Encode(data); break;
  case LZW:
  case Flate:
    if (image)
      Filter::PredictorEncode(data, parms, width, height, bitsPerComponent);
    if (filter == LZW)
      Filter::LZWEncode(data);
    else
      Filter::FlateEncode(data);
    break;
  case RunLength: Filter::RunLengthEncode(data); break;
  case CCITTFax: Filter::CCITTFaxEncode(data, parms, width, height, bitsPerComponent); break;
  case DCT:
    Filter::DCTEncode(data, parms, width, height, bitsPerComponent, colorSpace, m_compression.ImageQuality);
    break;
  default: MUZ_THROW(ERR_NOT_IMPLEMENTED, rule.Name);
  }
  if (parms && parms->type != Object::Type::Dictionary)
    MUZ_THROW(ERR_INCONSISTENCY, rule.Name);
  if (!parms)
    parms = std::make_shared<Object>(nullptr);
  object.text.swap(data);

  ObjectPtr name = std::make_shared<Object>(std::string(rule.Name), true);
  if (!oldFilter) {
    object.dictionary.Set("Filter", name);
    object.dictionary.Set("DecodeParms", parms);
  } else if (oldFilter->type == Object::Type::Name) {
    ObjectPtr filters = FormsFiltersDetail::FormsNewArray();
    filters->array.PushBack(name);
    filters->array.PushBack(oldFilter);
    ObjectPtr parmsArray = FormsFiltersDetail::FormsNewArray();
    parmsArray->array.PushBack(parms);
    parmsArray->array.PushBack(oldParms ? oldParms : std::make_shared<Object>(nullptr));
    object.dictionary.Set("Filter", filters);
    object.dictionary.Set("DecodeParms", parmsArray);
  } else {
    if (!oldParms) {
      oldParms = FormsFiltersDetail::FormsNewArray();
      for (uint64_t i = 0; i < oldFilter->array.Size(); ++i)
        oldParms->array.PushBack(std::make_shared<Object>(nullptr));
      object.dictionary.Set("DecodeParms", oldParms);
    }
    oldFilter->array.Insert(0, name);
    oldParms->array.Insert(0, parms);
  }
  return true;
}

bool Forms::EncodeIndirectObject(Object& object, const ObjectSource* source) const {
  using namespace FormsFiltersDetail;
  const ObjectSource& from = source ? *source : *this;
  if (object.text.empty())
    return false;
  if (object.dictionary.Contains("Filter"))
    return false;

  bool result = false;
  const bool isImage =
      FormsNameOf(object, "Type", from) == "XObject" && FormsNameOf(object, "Subtype", from) == "Image";
  if (!isImage) {
    if (m_compression.StreamCompression == 0)
      result = EncodeIndirectObjectInternal(object, Flate, false, 0, 0, 0, std::string());
  } else {
    const uint32_t width = FormsDimension(object, "Width", "W", from);
    const uint32_t height = FormsDimension(object, "Height", "H", from);
    bool mask = false;
    if (ConstObjectPtr imageMask = FormsLookUp(object, "ImageMask", "IM", from)) {
      if (imageMask->type != Object::Type::Boolean)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ImageMask");
      mask = imageMask->ToBoolean();
    }
    uint8_t bits = 1;
    if (ConstObjectPtr bpc = FormsLookUp(object, "BitsPerComponent", "BPC", from)) {
      if (bpc->type != Object::Type::Number)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "BitsPerComponent");
      const int64_t value = bpc->ToInt();
      if (value != 1 && value != 2 && value != 4 && value != 8)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "BitsPerComponent", value);
      bits = static_cast<uint8_t>(value);
    } else if (!mask) {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "BitsPerComponent");
    }
    std::string family;
    ConstObjectPtr cs = FormsLookUp(object, "ColorSpace", "CS", from);
    if (cs) {
      if (cs->type == Object::Type::Name) {
        family = cs->text;
      } else if (cs->type == Object::Type::Array && !cs->array.IsEmpty()) {
        ConstObjectPtr first = cs->array.Get(0);
        if (first && first->type == Object::Type::Reference)
          first = from.GetObject(first->id);
        if (!first || first->type != Object::Type::Name)
          MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace");
        family = first->text;
      } else {
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace");
      }
    } else if (!mask) {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace");
    }
    if (mask && cs) {
      // A mask has no colour space; lenient mode accepts a gray one, which
      // says the same, and drops it.
      if (m_strict || !IsDeviceGrayName(family, true))
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace", family);
      object.dictionary.Erase("ColorSpace");
      object.dictionary.Erase("CS");
      family = "G";
    } else if (!mask && (!IsColorSpaceName(family, true) || family == "Pattern")) {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace", family);
    }

    if (bits == 1 && IsDeviceGrayName(family, true)) {
      if (m_compression.BilevelCompression == 0)
        result = EncodeIndirectObjectInternal(object, CCITTFax, true, width, height, 1, family);
    } else if (m_compression.ImageCompression == 0) {
      result = EncodeIndirectObjectInternal(object, Flate, true, width, height, bits, family);
    } else if (m_compression.ImageCompression == 1) {
      const bool lossy = bits == 8 && (IsGrayName(family, true) || IsRGBName(family, true) || IsCMYKName(family, true));
      result = EncodeIndirectObjectInternal(object, lossy ? DCT : Flate, true, width, height, bits, family);
    }
  }
  if (m_compression.EncodeASCII85) {
    if (!EncodeIndirectObjectInternal(object, ASCII85, false, 0, 0, 0, std::string()))
      result = false;
  }
  return result;
}

bool Forms::DecodeIndirectObject(Object& object) const {
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (object.text.empty())
    return false;
  ConstObjectPtr filters = object.dictionary.Get("Filter");
  if (!filters)
    return false;
  if (filters->type == Object::Type::Reference)
    filters = ReadIndirectObject(filters->id);
  if (filters->type == Object::Type::Name) {
    ObjectPtr list = FormsFiltersDetail::FormsNewArray();
    list->array.PushBack(std::make_shared<Object>(*filters));
    filters = list;
  }
  const uint64_t count = filters->type == Object::Type::Array ? filters->array.Size() : 0;

  ConstObjectPtr parms = object.dictionary.Get("DecodeParms");
  if (!parms)
    parms = object.dictionary.Get("DecodeParams");
  if (parms && parms->type == Object::Type::Reference)
    parms = ReadIndirectObject(parms->id);
  // A null entry, as the encoder records for a filter without parameters,
  // means no parameters, just as an absent one does.
  if (!parms || parms->type == Object::Type::Null) {
    ObjectPtr nulls = FormsFiltersDetail::FormsNewArray();
    for (uint64_t i = 0; i < count; ++i)
      nulls->array.PushBack(std::make_shared<Object>(nullptr));
    parms = nulls;
  } else if (parms->type == Object::Type::Dictionary) {
    ObjectPtr list = FormsFiltersDetail::FormsNewArray();
    list->array.PushBack(std::make_shared<Object>(*parms));
    parms = list;
  }
  const uint64_t parmCount = parms->type == Object::Type::Array ? parms->array.Size() : 0;
  if (parmCount != count)
    MUZ_THROW(ERR_PDF_SYNTAX, L"filter and parameter counts differ", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(parmCount));

  // The chain runs on a copy, so a filter failing half-way leaves the object
  // with its encoded data and every filter key.
  std::string data = object.text;
  const bool abbreviations = !m_strict;
  for (uint64_t i = 0; i < count; ++i) {
    ConstObjectPtr name = filters->array.Get(i);
    if (!name || name->type != Object::Type::Name)
      MUZ_THROW(ERR_PDF_SYNTAX, L"filter is not a name", static_cast<unsigned long long>(i));
    ConstObjectPtr parm = parms->array.Get(i);
    if (parm && parm->type == Object::Type::Reference)
      parm = ReadIndirectObject(parm->id);
    if (parm && parm->type == Object::Type::Null)
      parm.reset();
    const std::string& filter = name->text;
    if (IsASCIIHexDecodeName(filter, abbreviations)) {
      Filter::ASCIIHexDecode(data);
    } else if (IsASCII85DecodeName(filter, abbreviations)) {
      Filter::ASCII85Decode(data);
    } else if (IsLZWDecodeName(filter, abbreviations)) {
      Filter::LZWDecode(data, parm, nullptr);
      Filter::PredictorDecode(data, parm, nullptr);
    } else if (IsFlateDecodeName(filter, abbreviations)) {
      Filter::FlateDecode(data);
      Filter::PredictorDecode(data, parm, nullptr);
    } else if (IsRunLengthDecodeName(filter, abbreviations)) {
      Filter::RunLengthDecode(data);
    } else if (IsCCITTFaxDecodeName(filter, abbreviations)) {
      Filter::CCITTFaxDecode(data, object, parm, nullptr);
    } else if (IsDCTDecodeName(filter, abbreviations)) {
      Filter::DCTDecode(data, object, parm, nullptr);
    } else if (IsCryptName(filter)) {
      MUZ_THROW(ERR_INCONSISTENCY, filter);
    } else {
      MUZ_THROW(ERR_PDF_SYNTAX, L"unknown filter", filter);
    }
  }
  object.text.swap(data);
  object.dictionary.Erase("Filter");
  object.dictionary.Erase("DecodeParms");
  object.dictionary.Erase("DecodeParams");
  return true;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
