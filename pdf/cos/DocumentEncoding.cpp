// Choosing and applying the filters of the streams a save writes.
#include "pdf/cos/Document.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/CCITTFax.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/JBIG2.h"
#include "pdf/cos/filter/JPX.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/cos/filter/RunLength.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentEncodingDetail {

// What one filter type needs and records.
struct FilterRule {
  const char* Name;      // recorded in /Filter
  PDFVersion MinVersion; // oldest version that knows the filter
  bool NeedsImage;       // works on image samples only
  bool Implemented;      // an encoder exists in the filter set
};

// Indexed by Document::FilterType. The encoders for CCITT fax, JBIG2, DCT and
// JPEG 2000 are not in the filter set yet; asking for them is refused before
// anything changes.
const FilterRule kFilterRules[] = {{"ASCIIHexDecode", PDF_1_0, false, true},  {"ASCII85Decode", PDF_1_0, false, true},
                                   {"LZWDecode", PDF_1_0, false, true},       {"FlateDecode", PDF_1_2, false, true},
                                   {"RunLengthDecode", PDF_1_0, false, true}, {"CCITTFaxDecode", PDF_1_0, true, true},
                                   {"JBIG2Decode", PDF_1_4, true, true},     {"DCTDecode", PDF_1_0, true, true},
                                   {"JPXDecode", PDF_1_5, true, true},       {"Crypt", PDF_1_5, false, true}};

// The value under key, else under the abbreviation; an indirect value is
// replaced by what the source gives for it (nothing when it gives nothing).
ConstObjectPtr LookUp(const Object& stream, const char* key, const char* abbreviation, const ObjectSource& source) {
  ConstObjectPtr value = stream.dictionary.Get(key);
  if (!value && abbreviation)
    value = stream.dictionary.Get(abbreviation);
  if (value && value->type == Object::Type::Reference)
    value = source.GetObject(value->id);
  return value;
}

// The name held by a (possibly indirect) value, empty for anything else.
std::string NameOf(const Object& stream, const char* key, const ObjectSource& source) {
  ConstObjectPtr value = LookUp(stream, key, nullptr, source);
  return value && value->type == Object::Type::Name ? value->text : std::string();
}

// Width or height: a Number, neither negative nor beyond what the encoders'
// 32-bit sizes hold.
uint32_t ReadDimension(const Object& stream, const char* key, const char* abbreviation, const ObjectSource& source) {
  ConstObjectPtr value = LookUp(stream, key, abbreviation, source);
  if (!value || value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, key);
  const int64_t number = value->ToInt();
  if (number < 0 || number > int64_t(std::numeric_limits<uint32_t>::max()))
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, key, number);
  return static_cast<uint32_t>(number);
}

bool IsGrayRGBOrCMYK(const std::string& name) {
  return IsGrayName(name, true) || IsRGBName(name, true) || IsCMYKName(name, true);
}

} // namespace DocumentEncodingDetail

bool Document::EncodeIndirectObjectInternal(Object& object, FilterType filter, bool image, uint32_t width,
                                            uint32_t height, uint8_t bitsPerComponent,
                                            const std::string& colorSpace) const {
  using DocumentEncodingDetail::kFilterRules;
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, static_cast<int32_t>(object.type));
  if (object.text.empty())
    return false;
  if (filter < ASCIIHex || filter > Crypt)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(filter));
  const DocumentEncodingDetail::FilterRule& rule = kFilterRules[filter];
  // Every condition is checked before the data or the dictionary change.
  if (m_format.Version < rule.MinVersion)
    MUZ_THROW(ERR_INCONSISTENCY, rule.Name, GetVersionStr(m_format.Version));
  if (rule.NeedsImage && !image)
    MUZ_THROW(ERR_INCONSISTENCY, rule.Name);
  if (filter == Crypt && (!m_securityHandler || m_cryptV != 4))
    MUZ_THROW(ERR_INCONSISTENCY, rule.Name, m_cryptV);
  if (!rule.Implemented)
    MUZ_THROW(ERR_NOT_IMPLEMENTED, rule.Name);

  // The recorded filter goes in front of the chain, so the existing entries
  // must have a shape it can go in front of; checked before the data change.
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

  ObjectPtr parms = std::make_shared<Object>(nullptr);
  switch (filter) {
  case ASCIIHex: Filter::ASCIIHexEncode(object.text); break;
  case ASCII85: Filter::ASCII85Encode(object.text); break;
  case LZW:
  case Flate: {
    // The predictor step writes no predictor (and no parameters) today; an
    // image goes through it so that one can be added in one place.
    ObjectPtr predictorParms;
    if (image)
      Filter::PredictorEncode(object.text, predictorParms, width, height, bitsPerComponent);
    if (predictorParms)
      parms = predictorParms;
    if (filter == LZW)
      Filter::LZWEncode(object.text);
    else
      Filter::FlateEncode(object.text);
    break;
  }
  case RunLength: Filter::RunLengthEncode(object.text); break;
  case DCT:
    Filter::DCTEncode(object.text, parms, width, height, bitsPerComponent, colorSpace, m_compression.ImageQuality);
    break;
  case JBIG2: Filter::JBIG2Encode(object.text, width, height, bitsPerComponent); break;
  case CCITTFax: Filter::CCITTFaxEncode(object.text, parms, width, height, bitsPerComponent); break;
  // The highest quality (the default) codes losslessly.
  case JPX:
    Filter::JPXEncode(object.text, width, height, bitsPerComponent, colorSpace,
                      static_cast<uint32_t>(std::max<int32_t>(1, std::min<int32_t>(100, m_compression.ImageQuality))));
    break;
  case Crypt:
    // The data stays as it is: the Identity crypt filter tells the encryption
    // step to leave this stream in clear.
    parms->MakeDictionary();
    parms->dictionary.Set("Name", std::make_shared<Object>(std::string("Identity"), true));
    break;
  default: MUZ_THROW(ERR_NOT_IMPLEMENTED, rule.Name);
  }
  (void)colorSpace;
  if (parms->type != Object::Type::Null && parms->type != Object::Type::Dictionary)
    MUZ_THROW(ERR_INCONSISTENCY, rule.Name);

  ObjectPtr name = std::make_shared<Object>(std::string(rule.Name), true);
  if (!oldFilter) {
    object.dictionary.Set("Filter", name);
    // No parameters: no entry (a Null value would be left out when written
    // anyway, and readers of the object in memory need not count it).
    if (parms->type == Object::Type::Null)
      object.dictionary.Erase("DecodeParms");
    else
      object.dictionary.Set("DecodeParms", parms);
  } else if (oldFilter->type == Object::Type::Name) {
    ObjectPtr filters = std::make_shared<Object>();
    filters->MakeArray();
    filters->array.PushBack(name);
    filters->array.PushBack(oldFilter);
    ObjectPtr parmsArray = std::make_shared<Object>();
    parmsArray->MakeArray();
    parmsArray->array.PushBack(parms);
    parmsArray->array.PushBack(oldParms ? oldParms : std::make_shared<Object>(nullptr));
    object.dictionary.Set("Filter", filters);
    object.dictionary.Set("DecodeParms", parmsArray);
  } else {
    if (!oldParms) {
      oldParms = std::make_shared<Object>();
      oldParms->MakeArray();
      for (uint64_t i = 0; i < oldFilter->array.Size(); ++i)
        oldParms->array.PushBack(std::make_shared<Object>(nullptr));
      object.dictionary.Set("DecodeParms", oldParms);
    }
    oldFilter->array.Insert(0, name);
    oldParms->array.Insert(0, parms);
  }
  return true;
}

bool Document::EncodeIndirectObject(Object& object, const ObjectSource* source, bool markCrypt) const {
  return EncodeIndirectObject(object, source, markCrypt, false);
}

bool Document::EncodeIndirectObject(Object& object, const ObjectSource* source, bool markCrypt,
                                    bool newImageData) const {
  using namespace DocumentEncodingDetail;
  const ObjectSource& from = source ? *source : *this;
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, static_cast<int32_t>(object.type));
  if (object.text.empty() || object.dictionary.Contains("Filter"))
    return false;

  const PDFVersion version = m_format.Version;
  const FilterType lossless = version >= PDF_1_2 ? Flate : LZW;
  const bool isImage = NameOf(object, "Type", from) == "XObject" && NameOf(object, "Subtype", from) == "Image";
  bool result = false;
  if (!isImage) {
    if (m_compression.StreamCompression == 0)
      result = EncodeIndirectObjectInternal(object, lossless, false, 0, 0, 0, std::string());
  } else {
    const uint32_t width = ReadDimension(object, "Width", "W", from);
    const uint32_t height = ReadDimension(object, "Height", "H", from);
    bool mask = false;
    uint8_t bits = 0;
    if (ConstObjectPtr imageMask = LookUp(object, "ImageMask", "IM", from)) {
      if (imageMask->type != Object::Type::Boolean)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ImageMask");
      mask = imageMask->ToBoolean();
      if (mask)
        bits = 1;
    }
    ConstObjectPtr bpc = LookUp(object, "BitsPerComponent", "BPC", from);
    if (bpc) {
      if (bpc->type != Object::Type::Number)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "BitsPerComponent");
      const int64_t value = bpc->ToInt();
      if (value != 1 && value != 2 && value != 4 && value != 8 && value != 16)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "BitsPerComponent", value);
      if (value == 16 && version < PDF_1_5)
        MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, "BitsPerComponent", value);
      bits = static_cast<uint8_t>(value);
    } else if (!mask) {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "BitsPerComponent");
    }
    std::string colorSpace;
    ConstObjectPtr cs = LookUp(object, "ColorSpace", "CS", from);
    if (cs) {
      if (cs->type == Object::Type::Name) {
        colorSpace = cs->text;
      } else if (cs->type == Object::Type::Array && !cs->array.IsEmpty()) {
        ConstObjectPtr first = cs->array.Get(0);
        if (first && first->type == Object::Type::Reference)
          first = from.GetObject(first->id);
        if (!first || first->type != Object::Type::Name)
          MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace");
        colorSpace = first->text;
      } else {
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace");
      }
    } else if (!mask) {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace");
    }
    if (!mask) {
      if (!IsColorSpaceName(colorSpace, true))
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace", colorSpace);
    } else if (cs) {
      // A mask has no colour space; lenient mode accepts a gray one, which
      // says the same, and drops it.
      if (m_strict || !IsDeviceGrayName(colorSpace, true))
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "ColorSpace", colorSpace);
      object.dictionary.Erase("ColorSpace");
      object.dictionary.Erase("CS");
      colorSpace = "G";
    }

    const bool bilevel = bits == 1 && IsDeviceGrayName(colorSpace, true);
    const int32_t imageCompression = m_compression.ImageCompression;
    if (bilevel) {
      if (m_compression.BilevelCompression == 0)
        result = EncodeIndirectObjectInternal(object, version >= PDF_1_4 ? JBIG2 : CCITTFax, true, width, height, 1,
                                              colorSpace);
    } else if (imageCompression == 0) {
      result = EncodeIndirectObjectInternal(object, lossless, true, width, height, bits, colorSpace);
    } else if (imageCompression == 1) {
      // Lossy encoding only for image data that is new: samples decoded from
      // the file are never put through a lossy encoder a second time.
      const bool lossy = newImageData && IsGrayRGBOrCMYK(colorSpace);
      if (lossy && (bits == 4 || bits == 8 || bits == 16) && version >= PDF_1_5 && !m_compression.EncodeASCII85)
        result = EncodeIndirectObjectInternal(object, JPX, true, width, height, bits, colorSpace);
      else if (lossy && bits == 8)
        result = EncodeIndirectObjectInternal(object, DCT, true, width, height, 8, colorSpace);
      else
        result = EncodeIndirectObjectInternal(object, lossless, true, width, height, bits, colorSpace);
    }
  }

  if (m_compression.EncodeASCII85 && !EncodeIndirectObjectInternal(object, ASCII85, false, 0, 0, 0, std::string()))
    result = false;
  if (markCrypt && m_securityHandler && m_cryptV == 4 &&
      !EncodeIndirectObjectInternal(object, Crypt, false, 0, 0, 0, std::string()))
    result = false;
  return result;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
