/*
 * Reads a PDF shading into typed members and writes it back, choosing the written form by
 * comparison with a snapshot taken at the end of reading. The reading constructor stops with an
 * error where the type, the coordinates or the mesh layout cannot be used, while optional entries
 * it refuses go to Unmodelled and so survive a save. SerializeMembers turns the members into a
 * dictionary: once for the snapshot, and again in SaveSerialize, where StreamPayload::WriteEntries
 * picks the original entries or the members. Mesh types also hold a StreamPayload, which keeps the
 * bytes with their filters and decodes them on demand.
 */
#include "pdf/adp/Shading.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/StreamPayload.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace ShadingDetail {
// The keys of all seven types together. The constructor keeps an entry in Unmodelled when its key
// is neither here nor a data key, so a newly modelled key must be added or it would be written
// from both places.
const char* const ModelledKeys[] = {
    "ShadingType", "ColorSpace", "Background",    "BBox",   "AntiAlias",         "Domain",
    "Matrix",      "Function",   "Coords",        "Extend", "BitsPerCoordinate", "BitsPerComponent",
    "BitsPerFlag", "Decode",     "VerticesPerRow"};

// These entries describe the stored bytes and are left to the payload. Kept in Unmodelled, an old
// /Filter would be written beside new, unfiltered data.
bool IsDataKey(const std::string& key) {
  return key == "Length" || key == "Filter" || key == "DecodeParms" || key == "DL";
}

// A required 8-bit depth from its list.
uint8_t ReadDepth(Document& document, const COS::Dictionary& entries, const char* key,
                  std::initializer_list<int64_t> allowed) {
  const COS::ConstObjectPtr value = entries.Get(key);
  if (!value)
    MUZ_THROW(ERR_PDF_SYNTAX, key);
  // 0 is in none of the lists passed in, so a value the getter leaves unset ends in the error
  // below.
  int64_t read = 0;
  GetInteger(document, value, read, true);
  for (int64_t depth : allowed)
    if (read == depth)
      return static_cast<uint8_t>(read);
  MUZ_THROW(ERR_PDF_SYNTAX, key, read);
}

} // namespace ShadingDetail

// m_original and m_asRead stay null here, so a new shading is always written from its members.
Shading::Shading(ShadingKind type) : CommonProperties(Bulky), ShadingType(type) {}

Shading::~Shading() {}

Shading::Shading(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Bulky, document, object) {
  using namespace ShadingDetail;
  if (!Accepts(document, *object))
    MUZ_THROW(ERR_PDF_SYNTAX);
  const bool isStream = object->type == COS::Object::Type::Stream;
  const COS::Dictionary& entries = object->dictionary;

  const COS::ConstObjectPtr typeValue = entries.Get("ShadingType");
  if (!typeValue)
    MUZ_THROW(ERR_PDF_SYNTAX, "ShadingType");
  int64_t type = 0;
  // A value of another kind is refused inside the getter, under its own name;
  // a reference that yields no value leaves the type at 0, refused below.
  GetInteger(document, typeValue, type, true);
  if (type < 1 || type > 7)
    MUZ_THROW(ERR_PDF_SYNTAX, "ShadingType", type);
  ShadingType = static_cast<ShadingKind>(type);
  // The type number and the kind of object must agree: type 2 in a stream is refused, and so is
  // type 4 in a plain dictionary.
  const bool isMesh = type >= 4;
  if (isMesh != isStream)
    MUZ_THROW(ERR_PDF_SYNTAX, "ShadingType", type);

  // Keys whose value did not become a member. The loop at the end hands them to Unmodelled,
  // otherwise they would be lost once the shading is changed and written from its members.
  std::vector<std::string> refused;
  // Files exist whose shadings lack /ColorSpace; the shading is still kept
  // (and written back as read), the drawing code deciding what to do.
  if (const COS::ConstObjectPtr space = entries.Get("ColorSpace")) {
    try {
      ColorSpace = Memory::SwapablePtr<ADP::ColorSpace>(document, space, true);
    } catch (const KOB::Errors& errors) {
      // Leaves the pointer empty after a failure, so the check below records the key as refused.
      ColorSpace.Reset();
      Warn(std::string("Shading /ColorSpace: ") + (errors.empty() ? std::string() : errors.back().GetCode()));
    }
    if (ColorSpace.IsEmpty())
      refused.push_back("ColorSpace");
  } else {
    Warn("Shading: no /ColorSpace");
  }

  if (const COS::ConstObjectPtr background = entries.Get("Background"))
    if (!GetArrayOfDouble(document, background, Background, false))
      refused.push_back("Background");
  if (const COS::ConstObjectPtr box = entries.Get("BBox")) {
    BBox = Memory::SwapablePtr<ADP::Rectangle>(document, box, false);
    if (BBox.IsEmpty())
      refused.push_back("BBox");
  }
  if (const COS::ConstObjectPtr antiAlias = entries.Get("AntiAlias"))
    if (!GetBoolean(document, antiAlias, AntiAlias, false))
      refused.push_back("AntiAlias");

  // Tries a single function first and an array only when that gave nothing, so at most one half of
  // the pair is filled. With required set, a missing key or an error raised on the way ends the
  // reading; the mesh types pass false, do without the key and turn such an error into a warning.
  auto readFunction = [&](bool required) {
    const COS::ConstObjectPtr value = entries.Get("Function");
    if (!value) {
      if (required)
        MUZ_THROW(ERR_PDF_SYNTAX, "Function");
      return;
    }
    try {
      // A reference binds the one pointer whose class suits its target.
      const bool isReference = value->type == COS::Object::Type::Reference;
      Function.first = Memory::SwapablePtr<ADP::Function>(document, value, isReference);
      if (Function.first.IsEmpty())
        Function.second =
            Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Function>>>(document, value, isReference);
    } catch (const KOB::Errors& errors) {
      if (required)
        throw;
      Function.first.Reset();
      Function.second.Reset();
      Warn(std::string("Shading /Function: ") + (errors.empty() ? std::string() : errors.back().GetCode()));
    }
    if (Function.first.IsEmpty() && Function.second.IsEmpty())
      refused.push_back("Function");
  };

  switch (ShadingType) {
  case ShadingKind::FunctionBased: {
    if (const COS::ConstObjectPtr domain = entries.Get("Domain")) {
      GetArrayOfDouble(document, domain, Domain, false);
      // The length alone decides: anything but four numbers is dropped whole, so later code finds
      // either a full domain or an empty one.
      if (Domain.size() != 4) {
        Domain.clear();
        refused.push_back("Domain");
      }
    }
    if (const COS::ConstObjectPtr matrix = entries.Get("Matrix")) {
      // Read into a local first: Matrix has room for exactly six numbers, and an array of five
      // must leave the identity untouched.
      std::vector<double> read;
      if (GetArrayOfDouble(document, matrix, read, false) && read.size() == 6)
        std::copy(read.begin(), read.end(), Matrix);
      else
        refused.push_back("Matrix");
    }
    readFunction(true);
    break;
  }
  case ShadingKind::Axial:
  case ShadingKind::Radial: {
    // Two points make 4 numbers for an axial shading; two circles, each a centre and a radius,
    // make 6 for a radial one.
    const size_t count = ShadingType == ShadingKind::Axial ? 4 : 6;
    const COS::ConstObjectPtr coords = entries.Get("Coords");
    if (!coords)
      MUZ_THROW(ERR_PDF_SYNTAX, "Coords");
    GetArrayOfDouble(document, coords, Coords, true);
    if (Coords.size() != count)
      MUZ_THROW(ERR_PDF_SYNTAX, "Coords", static_cast<uint64_t>(Coords.size()));
    if (const COS::ConstObjectPtr domain = entries.Get("Domain")) {
      GetArrayOfDouble(document, domain, Domain, false);
      if (Domain.size() != 2) {
        Domain.clear();
        refused.push_back("Domain");
      }
    }
    readFunction(true);
    if (const COS::ConstObjectPtr extend = entries.Get("Extend")) {
      // Both flags are taken or neither, so a refused array leaves Extend at false, false.
      std::vector<bool> read;
      if (GetArrayOfBoolean(document, extend, read, false) && read.size() == 2) {
        Extend[0] = read[0];
        Extend[1] = read[1];
      } else {
        refused.push_back("Extend");
      }
    }
    break;
  }
  // Types 4 to 7, since the range check above let nothing else through.
  default: {
    BitsPerCoordinate = ReadDepth(document, entries, "BitsPerCoordinate", {1, 2, 4, 8, 12, 16, 24, 32});
    BitsPerComponent = ReadDepth(document, entries, "BitsPerComponent", {1, 2, 4, 8, 12, 16});
    if (ShadingType == ShadingKind::LatticeFormTriangleMesh) {
      const COS::ConstObjectPtr perRow = entries.Get("VerticesPerRow");
      if (!perRow)
        MUZ_THROW(ERR_PDF_SYNTAX, "VerticesPerRow");
      int64_t read = 0;
      GetInteger(document, perRow, read, true);
      // The upper bound protects the cast: 4294967298 would otherwise wrap to 2 and pass as a
      // valid row length.
      if (read < 2 || read > static_cast<int64_t>(UINT32_MAX))
        MUZ_THROW(ERR_PDF_SYNTAX, "VerticesPerRow", read);
      VerticesPerRow = static_cast<uint32_t>(read);
    } else {
      BitsPerFlag = ReadDepth(document, entries, "BitsPerFlag", {2, 4, 8});
    }
    const COS::ConstObjectPtr decode = entries.Get("Decode");
    if (!decode)
      MUZ_THROW(ERR_PDF_SYNTAX, "Decode");
    GetArrayOfDouble(document, decode, Decode, true);
    // Decode holds pairs of minimum and maximum, so an odd count leaves one without its partner.
    // Whether the number of pairs suits the colour components is not checked here.
    if (Decode.size() % 2 != 0)
      MUZ_THROW(ERR_PDF_SYNTAX, "Decode", static_cast<uint64_t>(Decode.size()));
    readFunction(false);
    m_payload = std::make_shared<StreamPayload>(document, object);
    break;
  }
  }

  // Copies of the entries, so later changes to the object read do not reach them. /Length is left
  // out because it belongs to the bytes, not to the description.
  COS::ObjectPtr original = std::make_shared<COS::Object>();
  original->MakeDictionary();
  for (const COS::DicItem& item : entries) {
    if (!item.value || item.key == "Length")
      continue;
    original->dictionary.Set(item.key, std::make_shared<COS::Object>(*item.value));
    bool modelled = IsDataKey(item.key);
    for (const char* key : ModelledKeys)
      if (item.key == key)
        modelled = true;
    // Runs after the list check to overrule it: an unusable /BBox is a modelled key, yet it must
    // go to Unmodelled because the member is empty.
    for (const std::string& key : refused)
      if (item.key == key)
        modelled = false;
    if (!modelled)
      Unmodelled.Keep(item.key, item.value);
  }
  m_original = original;
  // Must stay the last step, as a member set after it would make an untouched shading look
  // changed. Comparing two results of SerializeMembers also evens out defaults: /Domain [0 1] of
  // an axial shading is omitted from both, they match, and the original entries, which still have
  // it, are written.
  m_asRead = SerializeMembers();
}

bool Shading::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Dictionary || object.type == COS::Object::Type::Stream;
}

// Without a payload the reference is to a static empty string, so it stays valid after the shading
// is gone.
const std::string& Shading::GetData() const {
  static const std::string none;
  return m_payload ? m_payload->GetData() : none;
}

// Setting data, even the same bytes, marks the payload as changed, and the next save then uses the
// members instead of the original entries.
void Shading::SetData(std::string data) {
  if (!m_payload)
    m_payload = std::make_shared<StreamPayload>();
  m_payload->SetData(std::move(data));
}

COS::ObjectPtr Shading::SerializeMembers() const {
  const int32_t type = static_cast<int32_t>(ShadingType);
  // ShadingType is a public member and may have been given a number outside the enum.
  if (type < 1 || type > 7)
    MUZ_THROW(ERR_INCONSISTENCY, "ShadingType", type);
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  COS::Dictionary& out = result->dictionary;
  out.Set("ShadingType", MakeCOSObject(type));
  SetDictionaryValue(*result, "ColorSpace", ColorSpace);
  out.Set("Background", MakeCOSArray(Background));
  SetDictionaryValue(*result, "BBox", BBox);
  out.Set("AntiAlias", MakeCOSObject(AntiAlias));
  auto writeFunction = [&] {
    SetDictionaryValue(*result, "Function", Function.first);
    SetDictionaryValue(*result, "Function", Function.second);
  };
  switch (ShadingType) {
  case ShadingKind::FunctionBased: {
    // Values equal to the default are left out; [0 1 0 1] is not written, while [0 2 0 1] is
    // written whole.
    if (Domain.size() == 4 && !(Domain[0] == 0 && Domain[1] == 1 && Domain[2] == 0 && Domain[3] == 1))
      out.Set("Domain", MakeCOSArray(Domain));
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    bool isIdentity = true;
    for (int i = 0; i < 6; ++i)
      if (!(Matrix[i] == identity[i]))
        isIdentity = false;
    if (!isIdentity)
      out.Set("Matrix", MakeCOSArray(Matrix, 6));
    writeFunction();
    break;
  }
  case ShadingKind::Axial:
  case ShadingKind::Radial:
    // Coordinates are written only in the length that suits the type, which matters when a program
    // changed ShadingType or Coords.
    if (Coords.size() == (ShadingType == ShadingKind::Axial ? 4u : 6u))
      out.Set("Coords", MakeCOSArray(Coords));
    if (Domain.size() == 2 && !(Domain[0] == 0 && Domain[1] == 1))
      out.Set("Domain", MakeCOSArray(Domain));
    writeFunction();
    if (Extend[0] || Extend[1])
      out.Set("Extend", MakeCOSArray(Extend, 2));
    break;
  default:
    out.Set("BitsPerCoordinate", MakeCOSObject(static_cast<int32_t>(BitsPerCoordinate)));
    out.Set("BitsPerComponent", MakeCOSObject(static_cast<int32_t>(BitsPerComponent)));
    if (ShadingType == ShadingKind::LatticeFormTriangleMesh)
      out.Set("VerticesPerRow", MakeCOSObject(VerticesPerRow));
    else
      out.Set("BitsPerFlag", MakeCOSObject(static_cast<int32_t>(BitsPerFlag)));
    out.Set("Decode", MakeCOSArray(Decode));
    writeFunction();
    break;
  }
  return result;
}

COS::ObjectPtr Shading::SaveSerialize() const {
  const bool isMesh = static_cast<int32_t>(ShadingType) >= 4;
  const COS::ObjectPtr members = SerializeMembers();
  COS::ObjectPtr result;
  // The data part brings the bytes and, while they are unchanged, their filter entries. A new mesh
  // that was never given data still has to be a stream, hence the empty one below.
  if (isMesh && m_payload) {
    result = m_payload->SerializeDataPart();
  } else if (isMesh) {
    result = std::make_shared<COS::Object>();
    result->MakeStream(std::string());
  } else {
    result = std::make_shared<COS::Object>();
    result->MakeDictionary();
  }
  // The data flag is passed separately because the member dictionaries do not contain the bytes
  // and would compare equal after SetData.
  StreamPayload::WriteEntries(*result, *members, m_original, m_asRead, m_payload && m_payload->IsDataChanged(),
                              Unmodelled);
  return result;
}

uint64_t Shading::GetMemoryFootprint() const { return m_payload ? m_payload->GetMemoryFootprint() : 0; }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
