#include "pdf/adp/Function.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/NestingGuard.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/StreamPayload.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace FunctionDetail {
const char* const ModelledKeys[] = {"FunctionType", "Domain", "Range", "Size", "BitsPerSample", "Order", "Encode",
                                    "Decode",       "C0",     "C1",    "N",    "Functions",     "Bounds"};

// Stitching functions hold their sub-functions; direct ones are built at
// once, so a hostile file could nest them without end.
struct StitchingFunctions {};
const unsigned MaxDirectNesting = 32;

// A required or present list of min/max pairs: not empty, even count.
void ReadPairs(Document& document, const COS::ConstObjectPtr& value, std::vector<double>& output) {
  GetArrayOfDouble(document, value, output, true);
  if (output.empty() || output.size() % 2 != 0)
    MUZ_THROW(ERR_PDF_SYNTAX);
}

bool IsAllowedDepth(uint32_t bits) {
  switch (bits) {
  case 1:
  case 2:
  case 4:
  case 8:
  case 12:
  case 16:
  case 24:
  case 32: return true;
  default: return false;
  }
}

// The bytes a sample table of the given shape needs, or UINT64_MAX when the
// shape is beyond any file.
uint64_t SampleTableBytes(const std::vector<uint32_t>& size, uint64_t outputs, uint64_t bits) {
  const uint64_t limit = UINT64_MAX / 64;
  uint64_t samples = outputs;
  for (uint32_t extent : size) {
    if (extent != 0 && samples > limit / extent)
      return UINT64_MAX;
    samples *= extent;
  }
  if (samples > limit / bits)
    return UINT64_MAX;
  return (samples * bits + 7) / 8;
}
} // namespace FunctionDetail

Function::Function(int32_t type) : CommonProperties(Bulky), FunctionType(type) {
  m_readAsStream = type == 0 || type == 4;
}

Function::~Function() {}

Function::Function(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Bulky, document, object) {
  using namespace FunctionDetail;
  const NestingGuard<StitchingFunctions> nesting(MaxDirectNesting, "Functions");
  if (!Accepts(document, *object))
    MUZ_THROW(ERR_PDF_SYNTAX);
  m_readAsStream = object->type == COS::Object::Type::Stream;
  const COS::Dictionary& entries = object->dictionary;
  // Optional values emptied or replaced by a default: kept as read.
  std::vector<std::string> refused;

  const COS::ConstObjectPtr typeValue = entries.Get("FunctionType");
  if (!typeValue)
    MUZ_THROW(ERR_PDF_SYNTAX);
  int64_t type = 0;
  // A reference to an object the file lacks gives no value: no type either.
  if (!GetInteger(document, typeValue, type, true))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (type != 0 && type != 2 && type != 3 && type != 4)
    MUZ_THROW(ERR_PDF_SYNTAX);
  FunctionType = static_cast<int32_t>(type);

  const COS::ConstObjectPtr domain = entries.Get("Domain");
  if (!domain)
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadPairs(document, domain, Domain);
  const size_t m = Domain.size() / 2;

  const bool isStreamType = FunctionType == 0 || FunctionType == 4;
  if (const COS::ConstObjectPtr range = entries.Get("Range"))
    ReadPairs(document, range, Range);
  else if (isStreamType)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const size_t n = Range.size() / 2;
  if (isStreamType != m_readAsStream)
    MUZ_THROW(ERR_PDF_SYNTAX);

  switch (FunctionType) {
  case 0: {
    const COS::ConstObjectPtr size = entries.Get("Size");
    if (!size)
      MUZ_THROW(ERR_PDF_SYNTAX);
    GetArrayOfInteger(document, size, Size, true);
    if (Size.size() != m)
      MUZ_THROW(ERR_PDF_SYNTAX);
    for (uint32_t extent : Size)
      if (extent == 0)
        MUZ_THROW(ERR_PDF_SYNTAX);
    const COS::ConstObjectPtr bits = entries.Get("BitsPerSample");
    if (!bits)
      MUZ_THROW(ERR_PDF_SYNTAX);
    int64_t depth = 0;
    GetInteger(document, bits, depth, true);
    if (depth < 0 || depth > 32 || !IsAllowedDepth(static_cast<uint32_t>(depth)))
      MUZ_THROW(ERR_PDF_SYNTAX);
    BitsPerSample = static_cast<uint8_t>(depth);
    if (const COS::ConstObjectPtr order = entries.Get("Order")) {
      int64_t read = 1;
      const bool isInteger = GetInteger(document, order, read, false);
      Order = isInteger && read == 3 ? 3 : 1;
      if (!isInteger || (read != 1 && read != 3))
        refused.push_back("Order");
    }
    if (const COS::ConstObjectPtr encode = entries.Get("Encode")) {
      if (!GetArrayOfDouble(document, encode, Encode, false))
        refused.push_back("Encode"); // the numbers before a bad element are used
      if (Encode.size() != 2 * m) {
        Encode.clear();
        refused.push_back("Encode");
      }
    } else {
      for (uint32_t extent : Size) {
        Encode.push_back(0.0);
        Encode.push_back(static_cast<double>(extent) - 1.0);
      }
    }
    if (const COS::ConstObjectPtr decode = entries.Get("Decode")) {
      if (!GetArrayOfDouble(document, decode, Decode, false))
        refused.push_back("Decode"); // the numbers before a bad element are used
      if (Decode.size() != 2 * n) {
        Decode.clear();
        refused.push_back("Decode");
      }
    } else {
      Decode = Range;
    }
    m_payload = std::make_shared<StreamPayload>(document, object);
    const uint64_t needed = SampleTableBytes(Size, n, BitsPerSample);
    // Decoded now: the evaluator reads the table by the shape declared here,
    // so a table shorter than the shape is refused before anyone reads it.
    const uint64_t held = m_payload->GetData().size();
    if (needed > held)
      MUZ_THROW(ERR_PDF_SYNTAX);
    break;
  }
  case 2: {
    size_t c = 0;
    if (const COS::ConstObjectPtr c0 = entries.Get("C0")) {
      if (!GetArrayOfDouble(document, c0, C0, false))
        refused.push_back("C0"); // the numbers before a bad element are used
      if (n != 0) {
        if (C0.size() != n) {
          C0.clear();
          refused.push_back("C0");
        }
        c = C0.size();
      } else {
        c = C0.size();
      }
    } else {
      C0 = {0.0};
      c = 1;
    }
    if (const COS::ConstObjectPtr c1 = entries.Get("C1")) {
      if (!GetArrayOfDouble(document, c1, C1, false))
        refused.push_back("C1"); // the numbers before a bad element are used
      if (c != 0 && C1.size() != c) {
        C1.clear();
        refused.push_back("C1");
      }
    } else {
      C1 = {1.0};
    }
    const COS::ConstObjectPtr exponent = entries.Get("N");
    if (!exponent)
      MUZ_THROW(ERR_PDF_SYNTAX);
    GetDouble(document, exponent, N, true);
    if (!std::isfinite(N))
      MUZ_THROW(ERR_PDF_SYNTAX);
    break;
  }
  case 3: {
    const COS::ConstObjectPtr functions = entries.Get("Functions");
    if (!functions)
      MUZ_THROW(ERR_PDF_SYNTAX);
    Functions.Fill(document, functions, true);
    const size_t k = Functions.size();
    const COS::ConstObjectPtr bounds = entries.Get("Bounds");
    if (!bounds)
      MUZ_THROW(ERR_PDF_SYNTAX);
    GetArrayOfDouble(document, bounds, Bounds, true);
    if (k == 0 || Bounds.size() != k - 1)
      MUZ_THROW(ERR_PDF_SYNTAX);
    const COS::ConstObjectPtr encode = entries.Get("Encode");
    if (!encode)
      MUZ_THROW(ERR_PDF_SYNTAX);
    GetArrayOfDouble(document, encode, Encode, true);
    if (Encode.size() != 2 * k)
      MUZ_THROW(ERR_PDF_SYNTAX);
    // C0 and C1 belong to type 2 only.
    C0.clear();
    C1.clear();
    break;
  }
  case 4:
    m_payload = std::make_shared<StreamPayload>(document, object);
    m_payload->GetData(); // decoded now, while the document that holds it is at hand
    break;
  }
  if (FunctionType != 2) {
    C0.clear();
    C1.clear();
  }

  // Kept for writing back: the entries this class does not model, and the
  // object as read (without its data, which the payload holds).
  for (const COS::DicItem& item : entries) {
    bool modelled = false;
    for (const char* key : ModelledKeys)
      if (item.key == key)
        modelled = true;
    for (const std::string& key : refused)
      if (item.key == key)
        modelled = false;
    if (!modelled && item.key != "Length" && item.key != "Filter" && item.key != "DecodeParms" && item.key != "DL" &&
        item.value)
      Unmodelled.Keep(item.key, item.value);
  }
  COS::ObjectPtr original = std::make_shared<COS::Object>();
  original->MakeDictionary();
  for (const COS::DicItem& item : entries)
    if (item.value && item.key != "Length")
      original->dictionary.Set(item.key, std::make_shared<COS::Object>(*item.value));
  m_original = original;
  m_asRead = SerializeMembers();
}

bool Function::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Dictionary || object.type == COS::Object::Type::Stream;
}

size_t Function::GetOutputCount() const {
  switch (FunctionType) {
  case 0:
  case 4: return Range.size() / 2;
  case 2: return C0.empty() ? 1 : C0.size();
  default: return 0;
  }
}

const std::string& Function::GetData() const {
  static const std::string none;
  return m_payload ? m_payload->GetData() : none;
}

void Function::SetData(std::string data) {
  if (!m_payload)
    m_payload = std::make_shared<StreamPayload>();
  m_payload->SetData(std::move(data));
}

COS::ObjectPtr Function::SerializeMembers() const {
  if (FunctionType != 0 && FunctionType != 2 && FunctionType != 3 && FunctionType != 4)
    MUZ_THROW(ERR_INCONSISTENCY, "FunctionType", FunctionType);
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  COS::Dictionary& out = result->dictionary;
  out.Set("FunctionType", MakeCOSObject(FunctionType));
  out.Set("Domain", MakeCOSArray(Domain));
  if (!Range.empty())
    out.Set("Range", MakeCOSArray(Range));
  switch (FunctionType) {
  case 0:
    out.Set("Size", MakeCOSArray(Size));
    out.Set("BitsPerSample", MakeCOSObject(static_cast<int32_t>(BitsPerSample)));
    if (Order != 1)
      out.Set("Order", MakeCOSObject(static_cast<int32_t>(Order)));
    out.Set("Encode", MakeCOSArray(Encode));
    out.Set("Decode", MakeCOSArray(Decode));
    break;
  case 2:
    if (!(C0.size() == 1 && C0[0] == 0.0))
      out.Set("C0", MakeCOSArray(C0));
    if (!(C1.size() == 1 && C1[0] == 1.0))
      out.Set("C1", MakeCOSArray(C1));
    out.Set("N", MakeCOSObject(N));
    break;
  case 3: {
    out.Set("Functions", Functions.SaveSerialize());
    COS::ObjectPtr bounds = MakeCOSArray(Bounds);
    if (!bounds) {
      bounds = std::make_shared<COS::Object>();
      bounds->MakeArray();
    }
    out.Set("Bounds", bounds);
    out.Set("Encode", MakeCOSArray(Encode));
    break;
  }
  default: break;
  }
  return result;
}

COS::ObjectPtr Function::SaveSerialize() const {
  const bool isStream = FunctionType == 0 || FunctionType == 4;
  const COS::ObjectPtr members = SerializeMembers();
  const bool dataChanged = m_payload && m_payload->IsDataChanged();
  COS::ObjectPtr result;
  if (isStream) {
    result = m_payload ? m_payload->SerializeDataPart() : std::make_shared<COS::Object>();
    if (!m_payload)
      result->MakeStream(std::string());
  } else {
    result = std::make_shared<COS::Object>();
    result->MakeDictionary();
  }
  const bool asRead = m_original && !dataChanged && m_asRead && members->IsEqual(*m_asRead) &&
                      (m_original->dictionary.Contains("FunctionType"));
  if (asRead && m_readAsStream == isStream) {
    // Unchanged: every entry as read, in its order (the data part's filter
    // entries are the same as read while the data is unchanged).
    COS::Dictionary entries;
    for (const COS::DicItem& item : m_original->dictionary)
      entries.Set(item.key, std::make_shared<COS::Object>(*item.value));
    for (const COS::DicItem& item : result->dictionary)
      entries.Set(item.key, std::make_shared<COS::Object>(*item.value));
    result->dictionary = std::move(entries);
    return result;
  }
  // Changed: the data part first (filters of unchanged data), the members,
  // then what this class does not model.
  COS::Dictionary entries;
  for (const COS::DicItem& item : members->dictionary)
    entries.Set(item.key, item.value);
  for (const COS::DicItem& item : result->dictionary)
    entries.Set(item.key, std::make_shared<COS::Object>(*item.value));
  Unmodelled.AppendTo(entries);
  result->dictionary = std::move(entries);
  return result;
}

uint64_t Function::GetMemoryFootprint() const { return m_payload ? m_payload->GetMemoryFootprint() : 0; }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
