// Decoding a stream's data through its filter chain.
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

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentDecodeDetail {

// The stream object gives the image filters their image keys (Width, Height,
// BitsPerComponent ...); the other filters look at their parameters only.
typedef void (*Decoder)(std::string& data, const Object& stream, const ConstObjectPtr& parms,
                        const ObjectSource* document);

void DecodeASCIIHex(std::string& data, const Object&, const ConstObjectPtr&, const ObjectSource*) {
  Filter::ASCIIHexDecode(data);
}
void DecodeASCII85(std::string& data, const Object&, const ConstObjectPtr&, const ObjectSource*) {
  Filter::ASCII85Decode(data);
}
void DecodeRunLength(std::string& data, const Object&, const ConstObjectPtr&, const ObjectSource*) {
  Filter::RunLengthDecode(data);
}
void DecodeLZW(std::string& data, const Object&, const ConstObjectPtr& parms, const ObjectSource* document) {
  Filter::LZWDecode(data, parms, document);
  Filter::PredictorDecode(data, parms, document);
}
void DecodeDCT(std::string& data, const Object& stream, const ConstObjectPtr& parms, const ObjectSource* document) {
  Filter::DCTDecode(data, stream, parms, document);
}
void DecodeCCITT(std::string& data, const Object& stream, const ConstObjectPtr& parms, const ObjectSource* document) {
  Filter::CCITTFaxDecode(data, stream, parms, document);
}
void DecodeFlate(std::string& data, const Object&, const ConstObjectPtr& parms, const ObjectSource* document) {
  Filter::FlateDecode(data);
  Filter::PredictorDecode(data, parms, document);
}

// JBIG2 globals are a stream of their own, decoded through its own filters
// by the document the data came from.
void DecodeJBIG2(std::string& data, const Object&, const ConstObjectPtr& parms, const ObjectSource* document) {
  const Document* owner = dynamic_cast<const Document*>(document);
  Filter::JBIG2Decode(data, parms, document, [owner](Object& stream) {
    if (owner)
      owner->DecodeIndirectObject(stream);
  });
}

// JPX records what it found (bit depth, colour space) in the dictionary; the
// document applies that only when the whole chain succeeded, so this plain
// form, which drops it, serves as the row's decoder and marks the row.
void DecodeJPX(std::string& data, const Object& stream, const ConstObjectPtr&, const ObjectSource* document) {
  Filter::JpxDecodeResult ignored;
  Filter::JPXDecode(data, stream, document, ignored);
}

// One recognised filter name: its full and abbreviated spelling (the latter
// accepted only in lenient mode), the oldest version that has it (checked in
// strict mode), and its decoder; no decoder yet means the image filters,
// which the filter set does not have so far.
struct FilterRow {
  const char* Name;
  const char* Abbreviation;
  PDFVersion MinVersion;
  Decoder Decode;
};

const FilterRow kFilterRows[] = {
    {"ASCIIHexDecode", "AHx", PDF_1_0, DecodeASCIIHex},
    {"ASCII85Decode", "A85", PDF_1_0, DecodeASCII85},
    {"LZWDecode", "LZW", PDF_1_0, DecodeLZW},
    {"FlateDecode", "Fl", PDF_1_2, DecodeFlate},
    {"RunLengthDecode", "RL", PDF_1_0, DecodeRunLength},
    {"CCITTFaxDecode", "CCF", PDF_1_0, DecodeCCITT},
    {"JBIG2Decode", nullptr, PDF_1_4, DecodeJBIG2},
    {"DCTDecode", "DCT", PDF_1_0, DecodeDCT},
    {"JPXDecode", nullptr, PDF_1_5, DecodeJPX},
};

const FilterRow* FindRow(const std::string& name, bool strict) {
  for (const FilterRow& row : kFilterRows)
    if (name == row.Name || (!strict && row.Abbreviation && name == row.Abbreviation))
      return &row;
  return nullptr;
}

} // namespace DocumentDecodeDetail

bool Document::DecodeIndirectObject(Object& object) const {
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, static_cast<int>(object.type));
  if (object.text.empty())
    return false;
  ConstObjectPtr filters = object.dictionary.Get("Filter");
  if (!filters)
    return false;

  if (filters->type == Object::Type::Reference)
    filters = ReadIndirectObject(*filters);
  if (filters->type == Object::Type::Name) {
    auto list = std::make_shared<Object>();
    list->MakeArray();
    list->array.PushBack(std::make_shared<Object>(*filters));
    filters = list;
  }
  const uint64_t count = filters->type == Object::Type::Array ? filters->array.Size() : 0;

  ConstObjectPtr parms = object.dictionary.Get("DecodeParms");
  if (!parms)
    parms = object.dictionary.Get("DecodeParams");
  if (!parms) {
    auto nulls = std::make_shared<Object>();
    nulls->MakeArray();
    for (uint64_t i = 0; i < count; ++i)
      nulls->array.PushBack(std::make_shared<Object>(nullptr));
    parms = nulls;
  } else if (parms->type == Object::Type::Reference) {
    parms = ReadIndirectObjectOrDefault(parms->id);
  }
  if (parms->type == Object::Type::Dictionary) {
    auto list = std::make_shared<Object>();
    list->MakeArray();
    list->array.PushBack(std::make_shared<Object>(*parms));
    parms = list;
  }
  const uint64_t parmCount = parms->type == Object::Type::Array ? parms->array.Size() : 0;
  if (parmCount != count)
    MUZ_THROW(ERR_PDF_SYNTAX, L"filter and parameter counts differ", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(parmCount));

  // The chain runs on a copy: a filter failing half-way leaves the object as
  // it was (encoded data, every filter still listed) instead of half decoded.
  std::string data = object.text;
  Filter::JpxDecodeResult jpx;
  for (uint64_t i = 0; i < count; ++i) {
    const ConstObjectPtr name = filters->array.Get(i);
    if (!name || name->type != Object::Type::Name)
      MUZ_THROW(ERR_PDF_SYNTAX, L"filter is not a name", static_cast<unsigned long long>(i));
    ConstObjectPtr parm = parms->array.Get(i);
    if (parm && parm->type == Object::Type::Reference)
      parm = ReadIndirectObjectOrDefault(parm->id);
    if (parm && parm->type == Object::Type::Null)
      parm.reset();

    if (IsCryptName(name->text))
      MUZ_THROW(ERR_INCONSISTENCY, L"Crypt filter left in a decrypted stream");
    const DocumentDecodeDetail::FilterRow* row = DocumentDecodeDetail::FindRow(name->text, m_strict);
    if (!row)
      MUZ_THROW(ERR_PDF_SYNTAX, L"unknown filter", name->text);
    if (m_strict && m_format.Version < row->MinVersion)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, name->text, GetVersionStr(m_format.Version));
    if (!row->Decode)
      MUZ_THROW(ERR_NOT_IMPLEMENTED, name->text);
    if (row->Decode == DocumentDecodeDetail::DecodeJPX)
      Filter::JPXDecode(data, object, this, jpx);
    else
      row->Decode(data, object, parm, this);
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

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
