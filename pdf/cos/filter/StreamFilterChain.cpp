#include "pdf/cos/filter/StreamFilterChain.h"

#include "pdf/Raise.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ObjectSource.h"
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

#include <limits>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace StreamFilterChainDetail {

// One filter: its name and abbreviation (the latter only when not strict),
// the oldest version that has it, and whether it works on image samples only
// or belongs to the image codecs a file kind may lack.
struct ChainFilter {
  StreamFilterChain::FilterType Type;
  const char* Name;
  const char* Abbreviation;
  PDFVersion MinVersion;
  bool NeedsImage;
  bool ImageCodec;
};

const ChainFilter kChainFilters[] = {
    {StreamFilterChain::ASCIIHex, "ASCIIHexDecode", "AHx", PDF_1_0, false, false},
    {StreamFilterChain::ASCII85, "ASCII85Decode", "A85", PDF_1_0, false, false},
    {StreamFilterChain::LZW, "LZWDecode", "LZW", PDF_1_0, false, false},
    {StreamFilterChain::Flate, "FlateDecode", "Fl", PDF_1_2, false, false},
    {StreamFilterChain::RunLength, "RunLengthDecode", "RL", PDF_1_0, false, false},
    {StreamFilterChain::CCITTFax, "CCITTFaxDecode", "CCF", PDF_1_0, true, false},
    {StreamFilterChain::JBIG2, "JBIG2Decode", nullptr, PDF_1_4, true, true},
    {StreamFilterChain::DCT, "DCTDecode", "DCT", PDF_1_0, true, false},
    {StreamFilterChain::JPX, "JPXDecode", nullptr, PDF_1_5, true, true},
    {StreamFilterChain::Crypt, "Crypt", nullptr, PDF_1_5, false, false},
};

const ChainFilter* FindChainFilter(const std::string& name, bool strict, bool imageCodecs) {
  for (const ChainFilter& filter : kChainFilters)
    if (name == filter.Name || (!strict && filter.Abbreviation && name == filter.Abbreviation))
      return filter.ImageCodec && !imageCodecs ? nullptr : &filter;
  return nullptr;
}

ObjectPtr ChainNewArray() {
  auto array = std::make_shared<Object>();
  array->MakeArray();
  return array;
}

ConstObjectPtr ChainRead(const StreamFilterChain::Settings& settings, const ObjID& id) {
  if (!settings.Read)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return settings.Read(id);
}

// The value under key, else under the abbreviation; a reference is replaced
// by what the source gives for it.
ConstObjectPtr ChainLookUp(const Object& stream, const char* key, const char* abbreviation,
                           const ObjectSource& source) {
  ConstObjectPtr value = stream.dictionary.Get(key);
  if (!value && abbreviation)
    value = stream.dictionary.Get(abbreviation);
  if (value && value->type == Object::Type::Reference)
    value = source.GetObject(value->id);
  return value;
}

// Width or height: a Number, neither negative nor beyond the encoders'
// 32-bit sizes.
uint32_t ChainDimension(const Object& stream, const char* key, const char* abbreviation, const ObjectSource& source) {
  ConstObjectPtr value = ChainLookUp(stream, key, abbreviation, source);
  if (!value || value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  const int64_t number = value->ToInt();
  if (number < 0 || number > int64_t(std::numeric_limits<uint32_t>::max()))
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  return static_cast<uint32_t>(number);
}

// /Type and /Subtype: a reference that cannot be read counts as absent.
std::string ChainNameOf(const Object& stream, const char* key, const ObjectSource& source) {
  try {
    ConstObjectPtr value = ChainLookUp(stream, key, nullptr, source);
    return value && value->type == Object::Type::Name ? value->text : std::string();
  } catch (const KOB::Errors&) {
    return std::string();
  }
}

} // namespace StreamFilterChainDetail

bool StreamFilterChain::Decode(Object& object) const {
  using namespace StreamFilterChainDetail;
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (object.text.empty())
    return false;
  ConstObjectPtr filters = object.dictionary.Get("Filter");
  if (!filters)
    return false;
  if (filters->type == Object::Type::Reference)
    filters = m_settings.ReadFilters ? m_settings.ReadFilters(*filters) : ChainRead(m_settings, filters->id);
  if (filters->type == Object::Type::Name) {
    ObjectPtr list = ChainNewArray();
    list->array.PushBack(std::make_shared<Object>(*filters));
    filters = list;
  }
  const uint64_t count = filters->type == Object::Type::Array ? filters->array.Size() : 0;

  ConstObjectPtr parms = object.dictionary.Get("DecodeParms");
  if (!parms)
    parms = object.dictionary.Get("DecodeParams");
  if (parms && parms->type == Object::Type::Reference)
    parms = ChainRead(m_settings, parms->id);
  // A null entry, as an FDF writer records for a filter without parameters,
  // means no parameters, just as an absent one does.
  if (!parms || parms->type == Object::Type::Null) {
    ObjectPtr nulls = ChainNewArray();
    for (uint64_t i = 0; i < count; ++i)
      nulls->array.PushBack(std::make_shared<Object>(nullptr));
    parms = nulls;
  } else if (parms->type == Object::Type::Dictionary) {
    ObjectPtr list = ChainNewArray();
    list->array.PushBack(std::make_shared<Object>(*parms));
    parms = list;
  }
  const uint64_t parmCount = parms->type == Object::Type::Array ? parms->array.Size() : 0;
  if (parmCount != count)
    MUZ_THROW(ERR_PDF_SYNTAX);

  // The chain runs on a copy: a filter failing half-way leaves the object as
  // it was (encoded data, every filter still listed) instead of half decoded.
  std::string data = object.text;
  JpxDecodeResult jpx;
  const Document* source = m_settings.FilterSource;
  for (uint64_t i = 0; i < count; ++i) {
    const ConstObjectPtr name = filters->array.Get(i);
    if (!name || name->type != Object::Type::Name)
      MUZ_THROW(ERR_PDF_SYNTAX);
    ConstObjectPtr parm = parms->array.Get(i);
    if (parm && parm->type == Object::Type::Reference)
      parm = ChainRead(m_settings, parm->id);
    if (parm && parm->type == Object::Type::Null)
      parm.reset();

    if (IsCryptName(name->text))
      MUZ_THROW(ERR_INCONSISTENCY);
    const ChainFilter* filter = FindChainFilter(name->text, m_settings.Strict, m_settings.ImageCodecs);
    if (!filter || filter->Type == Crypt)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (m_settings.CheckVersions && m_settings.Strict && m_settings.Version < filter->MinVersion)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    switch (filter->Type) {
    case ASCIIHex: ASCIIHexDecode(data); break;
    case ASCII85: ASCII85Decode(data); break;
    case LZW:
      LZWDecode(data, parm, source);
      PredictorDecode(data, parm, source);
      break;
    case Flate: {
      bool wrongCheck = false;
      FlateDecodeChecked(data, wrongCheck);
      if (wrongCheck && source)
        static_cast<const ObjectSource*>(source)->Warn("FlateDecode: wrong Adler-32 check value, the data is used");
      PredictorDecode(data, parm, source);
      break;
    }
    case RunLength: RunLengthDecode(data); break;
    case CCITTFax: CCITTFaxDecode(data, object, parm, source); break;
    case DCT: DCTDecode(data, object, parm, source); break;
    case JBIG2: {
      // The globals are a stream of their own, decoded through its own
      // filters by the file they came from.
      const std::function<void(Object&)>& decodeStream = m_settings.DecodeStream;
      JBIG2Decode(data, parm, source, [&decodeStream](Object& stream) {
        if (decodeStream)
          decodeStream(stream);
      });
      break;
    }
    // JPX reports the depth and colour space it found; they go into the
    // dictionary only when the whole chain succeeded.
    case JPX: JPXDecode(data, object, source, jpx); break;
    default: MUZ_THROW(ERR_NOT_IMPLEMENTED, name->text);
    }
  }
  if (jpx.SetColorSpace)
    object.dictionary.Set("ColorSpace", std::make_shared<Object>(jpx.ColorSpace, true));
  if (jpx.SetBitsPerComponent)
    object.dictionary.Set("BitsPerComponent", std::make_shared<Object>(int64_t(jpx.BitsPerComponent)));

  object.text.swap(data);
  object.dictionary.Erase("Filter");
  object.dictionary.Erase("DecodeParms");
  object.dictionary.Erase("DecodeParams");
  return true;
}

bool StreamFilterChain::Apply(Object& object, FilterType type, bool image, uint32_t width, uint32_t height,
                              uint8_t bitsPerComponent, const std::string& colorSpace) const {
  using namespace StreamFilterChainDetail;
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (object.text.empty())
    return false;
  if (type < ASCIIHex || type > Crypt || (kChainFilters[type].ImageCodec && !m_settings.ImageCodecs))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(type));
  const ChainFilter& rule = kChainFilters[type];
  // Every condition is checked before the data or the dictionary change.
  if (m_settings.CheckVersions && m_settings.Version < rule.MinVersion)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (rule.NeedsImage && !image)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (type == Crypt && !m_settings.CryptAllowed)
    MUZ_THROW(ERR_INCONSISTENCY);

  // The recorded filter goes in front of the chain, so the existing entries
  // must have a shape it can go in front of.
  ObjectPtr oldFilter = object.dictionary.Get("Filter");
  ObjectPtr oldParms = object.dictionary.Get("DecodeParms");
  if (oldFilter) {
    if (oldFilter->type == Object::Type::Name) {
      if (oldParms && oldParms->type != Object::Type::Null && oldParms->type != Object::Type::Dictionary)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    } else if (oldFilter->type == Object::Type::Array) {
      if (oldParms && (oldParms->type != Object::Type::Array || oldParms->array.Size() != oldFilter->array.Size()))
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    } else {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    }
  }

  // Encoded into a copy: a failing encoder leaves the data as it was.
  ObjectPtr parms;
  std::string data = object.text;
  switch (type) {
  case ASCIIHex: ASCIIHexEncode(data); break;
  case ASCII85: ASCII85Encode(data); break;
  case LZW:
  case Flate:
    // The predictor step writes no predictor (and no parameters) today; an
    // image goes through it so that one can be added in one place.
    if (image)
      PredictorEncode(data, parms, width, height, bitsPerComponent);
    if (type == LZW)
      LZWEncode(data);
    else
      FlateEncode(data);
    break;
  case RunLength: RunLengthEncode(data); break;
  case CCITTFax: CCITTFaxEncode(data, parms, width, height, bitsPerComponent); break;
  case JBIG2: JBIG2Encode(data, parms, width, height, bitsPerComponent); break;
  case DCT: DCTEncode(data, parms, width, height, bitsPerComponent, colorSpace, m_settings.Quality); break;
  // The highest quality (the default) codes losslessly.
  case JPX:
    JPXEncode(data, width, height, bitsPerComponent, colorSpace,
              static_cast<uint32_t>(std::max<int32_t>(1, std::min<int32_t>(100, m_settings.Quality))));
    break;
  case Crypt:
    // The data stays as it is: the Identity crypt filter tells the encryption
    // step to leave this stream in clear.
    parms = std::make_shared<Object>();
    parms->MakeDictionary();
    parms->dictionary.Set("Name", std::make_shared<Object>(std::string("Identity"), true));
    break;
  default: MUZ_THROW(ERR_NOT_IMPLEMENTED, rule.Name);
  }
  if (parms && parms->type != Object::Type::Null && parms->type != Object::Type::Dictionary)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!parms)
    parms = std::make_shared<Object>(nullptr);
  object.text.swap(data);

  ObjectPtr name = std::make_shared<Object>(std::string(rule.Name), true);
  if (!oldFilter) {
    object.dictionary.Set("Filter", name);
    // No parameters: no entry (a null value would be left out when written
    // anyway), unless the file kind records the null.
    if (parms->type == Object::Type::Null && !m_settings.NullParmsEntry)
      object.dictionary.Erase("DecodeParms");
    else
      object.dictionary.Set("DecodeParms", parms);
  } else if (oldFilter->type == Object::Type::Name) {
    ObjectPtr filters = ChainNewArray();
    filters->array.PushBack(name);
    filters->array.PushBack(oldFilter);
    ObjectPtr parmsArray = ChainNewArray();
    parmsArray->array.PushBack(parms);
    parmsArray->array.PushBack(oldParms ? oldParms : std::make_shared<Object>(nullptr));
    object.dictionary.Set("Filter", filters);
    object.dictionary.Set("DecodeParms", parmsArray);
  } else {
    if (!oldParms) {
      oldParms = ChainNewArray();
      for (uint64_t i = 0; i < oldFilter->array.Size(); ++i)
        oldParms->array.PushBack(std::make_shared<Object>(nullptr));
      object.dictionary.Set("DecodeParms", oldParms);
    }
    oldFilter->array.Insert(0, name);
    oldParms->array.Insert(0, parms);
  }
  return true;
}

bool StreamFilterChain::IsImageXObject(const Object& object, const ObjectSource& source) {
  using StreamFilterChainDetail::ChainNameOf;
  return ChainNameOf(object, "Type", source) == "XObject" && ChainNameOf(object, "Subtype", source) == "Image";
}

StreamFilterChain::ImageDescription StreamFilterChain::ReadImage(Object& object, const ObjectSource& source) const {
  using namespace StreamFilterChainDetail;
  ImageDescription image;
  image.Width = ChainDimension(object, "Width", "W", source);
  image.Height = ChainDimension(object, "Height", "H", source);
  if (ConstObjectPtr imageMask = ChainLookUp(object, "ImageMask", "IM", source)) {
    if (imageMask->type != Object::Type::Boolean)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    image.Mask = imageMask->ToBoolean();
  }
  if (ConstObjectPtr bpc = ChainLookUp(object, "BitsPerComponent", "BPC", source)) {
    if (bpc->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    const int64_t value = bpc->ToInt();
    const bool sixteen = value == 16 && m_settings.SixteenBitSamples;
    if (value != 1 && value != 2 && value != 4 && value != 8 && !sixteen)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    if (sixteen && m_settings.CheckVersions && m_settings.Version < PDF_1_5)
      MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, "BitsPerComponent", value);
    image.Bits = static_cast<uint8_t>(value);
  } else if (image.Mask) {
    image.Bits = 1;
  } else {
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  }
  ConstObjectPtr cs = ChainLookUp(object, "ColorSpace", "CS", source);
  if (cs) {
    if (cs->type == Object::Type::Name) {
      image.Family = cs->text;
    } else if (cs->type == Object::Type::Array && !cs->array.IsEmpty()) {
      ConstObjectPtr first = cs->array.Get(0);
      if (first && first->type == Object::Type::Reference)
        first = source.GetObject(first->id);
      if (!first || first->type != Object::Type::Name)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
      image.Family = first->text;
    } else {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    }
  } else if (!image.Mask) {
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  }
  if (!image.Mask) {
    if (!IsColorSpaceName(image.Family, true) || image.Family == "Pattern")
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  } else if (cs) {
    // A mask has no colour space; lenient mode accepts a grey one, which
    // says the same, and drops it.
    if (m_settings.Strict || !IsDeviceGrayName(image.Family, true))
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    object.dictionary.Erase("ColorSpace");
    object.dictionary.Erase("CS");
    image.Family = "G";
  }
  return image;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
