#include "pdf/adp/Halftone.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/NestingGuard.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/StreamPayload.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace HalftoneDetail {
// Type 5 nests halftones directly; bound the depth a hostile file can reach.
struct NestedHalftones {};
const unsigned MaxDirectNesting = 16;

// Reads an optional entry into a typed pointer; true when taken. A value the
// class cannot build (or whose own reading fails) is refused.
template <class T>
bool ReadEntry(Document& document, const COS::Dictionary& entries, const char* key, Memory::SwapablePtr<T>& member,
               bool checkKind) {
  const COS::ConstObjectPtr value = entries.Get(key);
  if (!value)
    return false;
  try {
    member = Memory::SwapablePtr<T>(document, value, checkKind);
  } catch (const KOB::Errors& errors) {
    member.Reset();
    Warn(std::string("Halftone /") + key + ": " + (errors.empty() ? std::string() : errors.back().GetCode()));
  }
  return !member.IsEmpty();
}

bool IsDataKey(const std::string& key) {
  return key == "Length" || key == "Filter" || key == "DecodeParms" || key == "DL";
}
} // namespace HalftoneDetail

Halftone::Halftone() : CommonProperties(Bulky) {}

Halftone::~Halftone() {}

Halftone::Halftone(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Bulky, document, object) {
  using namespace HalftoneDetail;
  const NestingGuard<NestedHalftones> nesting(MaxDirectNesting, "Default");
  if (object->type != COS::Object::Type::Dictionary && object->type != COS::Object::Type::Stream)
    MUZ_THROW(ERR_PDF_SYNTAX);
  CheckDictionaryType(document, object, "Halftone", true, true);
  m_isStream = object->type == COS::Object::Type::Stream;
  const COS::Dictionary& entries = object->dictionary;
  std::vector<std::string> taken = {"Type"};
  if (const COS::ConstObjectPtr type = entries.Get("HalftoneType")) {
    int64_t read = 0;
    if (GetInteger(document, type, read, false)) {
      if (read != 1 && read != 5 && read != 6 && read != 10 && read != 16)
        MUZ_THROW(ERR_PDF_SYNTAX);
      HalftoneType = static_cast<int32_t>(read);
      taken.push_back("HalftoneType");
    }
  }
  auto read = [&](const char* key, auto& member, bool checkKind) {
    if (ReadEntry(document, entries, key, member, checkKind))
      taken.push_back(key);
  };
  read("HalftoneName", HalftoneName, false);
  switch (HalftoneType) {
  case 1:
    read("Frequency", Frequency, false);
    read("Angle", Angle, false);
    read("SpotFunction", SpotFunctionFunction, true);
    read("SpotFunction", SpotFunctionName, true);
    read("AccurateScreens", AccurateScreens, false);
    read("TransferFunction", TransferFunctionFunction, true);
    read("TransferFunction", TransferFunctionName, true);
    break;
  case 5: read("Default", Default, false); break;
  case 6:
    read("Width", Width6, false);
    read("Height", Height6, false);
    read("TransferFunction", TransferFunction6Function, true);
    read("TransferFunction", TransferFunction6Name, true);
    break;
  case 10:
    read("Xsquare", Xsquare, false);
    read("Ysquare", Ysquare, false);
    read("TransferFunction", TransferFunction10Function, true);
    read("TransferFunction", TransferFunction10Name, true);
    break;
  case 16:
    read("Width", Width16, false);
    read("Height", Height16, false);
    read("Width2", Width2, false);
    read("Height2", Height2, false);
    read("TransferFunction", TransferFunction16Function, true);
    read("TransferFunction", TransferFunction16Name, true);
    break;
  default: break; // no type: no group's entries are read (they stay as read)
  }
  if (m_isStream)
    m_payload = std::make_shared<StreamPayload>(document, object);

  COS::ObjectPtr original = std::make_shared<COS::Object>();
  original->MakeDictionary();
  for (const COS::DicItem& item : entries) {
    if (!item.value || item.key == "Length")
      continue;
    original->dictionary.Set(item.key, std::make_shared<COS::Object>(*item.value));
    bool modelled = IsDataKey(item.key);
    for (const std::string& key : taken)
      if (item.key == key)
        modelled = true;
    if (!modelled)
      Unmodelled.Keep(item.key, item.value);
  }
  m_original = original;
  m_asRead = SerializeMembers();
}

bool Halftone::Accepts(Document& document, const COS::Object& object) {
  if (object.type != COS::Object::Type::Dictionary && object.type != COS::Object::Type::Stream)
    return false;
  return CheckDictionaryType(document, object, "Halftone", false, true);
}

COS::ObjectPtr Halftone::SerializeMembers() const {
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  result->dictionary.Set("Type", MakeCOSName("Halftone"));
  if (HalftoneType != 0)
    result->dictionary.Set("HalftoneType", MakeCOSObject(HalftoneType));
  SetDictionaryValue(*result, "HalftoneName", HalftoneName);
  SetDictionaryValue(*result, "Frequency", Frequency);
  SetDictionaryValue(*result, "Angle", Angle);
  SetDictionaryValue(*result, "SpotFunction", SpotFunctionFunction);
  SetDictionaryValue(*result, "SpotFunction", SpotFunctionName);
  SetDictionaryValue(*result, "AccurateScreens", AccurateScreens);
  SetDictionaryValue(*result, "TransferFunction", TransferFunctionFunction);
  SetDictionaryValue(*result, "TransferFunction", TransferFunctionName);
  if (!Colorants.IsEmpty())
    for (const auto& colorant : Colorants->items)
      SetDictionaryValue(*result, colorant.first, colorant.second);
  SetDictionaryValue(*result, "Default", Default);
  SetDictionaryValue(*result, "Width", Width6);
  SetDictionaryValue(*result, "Height", Height6);
  SetDictionaryValue(*result, "TransferFunction", TransferFunction6Function);
  SetDictionaryValue(*result, "TransferFunction", TransferFunction6Name);
  SetDictionaryValue(*result, "Xsquare", Xsquare);
  SetDictionaryValue(*result, "Ysquare", Ysquare);
  SetDictionaryValue(*result, "TransferFunction", TransferFunction10Function);
  SetDictionaryValue(*result, "TransferFunction", TransferFunction10Name);
  SetDictionaryValue(*result, "Width", Width16);
  SetDictionaryValue(*result, "Height", Height16);
  SetDictionaryValue(*result, "Width2", Width2);
  SetDictionaryValue(*result, "Height2", Height2);
  SetDictionaryValue(*result, "TransferFunction", TransferFunction16Function);
  SetDictionaryValue(*result, "TransferFunction", TransferFunction16Name);
  return result;
}

COS::ObjectPtr Halftone::SaveSerialize() const {
  const COS::ObjectPtr members = SerializeMembers();
  COS::ObjectPtr result;
  if (m_payload) {
    result = m_payload->SerializeDataPart();
  } else {
    result = std::make_shared<COS::Object>();
    result->MakeDictionary();
  }
  StreamPayload::WriteEntries(*result, *members, m_original, m_asRead, m_payload && m_payload->IsDataChanged(),
                              Unmodelled);
  return result;
}

uint64_t Halftone::GetMemoryFootprint() const { return m_payload ? m_payload->GetMemoryFootprint() : 0; }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
