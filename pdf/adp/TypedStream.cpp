/*
 * Joins a typed dictionary with a StreamPayload to form one PDF stream object. The reading
 * constructor checks the kind, hands the object to the payload and notes the filter names;
 * ReadStreamKeys, called next by the derived class, runs the key table over the same dictionary.
 * Saving serialises both halves and merges them, the payload deciding the entries that describe
 * the data.
 */
#include "pdf/adp/TypedStream.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/StreamPayload.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace TypedStreamDetail {
// Both ReadStreamKeys and SaveSerialize go by this list, so a key added here is neither kept on
// reading nor copied on writing.
const char* const DataKeys[] = {"Length", "Filter", "DecodeParms", "DL"};
} // namespace TypedStreamDetail

// Streams are the bulky objects the document counts and swaps out.
TypedStream::TypedStream() : m_payload(std::make_shared<StreamPayload>()) { m_swappingPriority = Bulky; }

// The base is default-constructed because its own reading constructor accepts a Dictionary only;
// the null and kind checks are therefore made here.
TypedStream::TypedStream(Document& document, const COS::ConstObjectPtr& object) {
  if (!object)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (object->type != COS::Object::Type::Stream)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<int32_t>(object->type));
  m_payload = std::make_shared<StreamPayload>(document, object);
  m_swappingPriority = Bulky;
  // Only the names are kept: the kind checks of the classes read the
  // dictionary, never the data.
  if (const COS::ConstObjectPtr filter = object->dictionary.Get("Filter")) {
    if (filter->type == COS::Object::Type::Name) {
      m_storedFilters.push_back(filter->text);
    } else if (filter->type == COS::Object::Type::Array) {
      // Array order is kept: [/ASCII85Decode /FlateDecode] gives those two names in that order.
      for (const COS::ObjectPtr& element : filter->array)
        if (element && element->type == COS::Object::Type::Name)
          m_storedFilters.push_back(element->text);
    }
  }
}

TypedStream::~TypedStream() {}

void TypedStream::ReadStreamKeys(Document& document, const COS::ConstObjectPtr& object, const KeyTable& table) {
  ReadKeys(document, object, table);
  // Must follow ReadKeys, which has just put these keys into Unmodelled as entries no row lists.
  for (const char* key : TypedStreamDetail::DataKeys)
    Unmodelled.Forget(key);
}

// Follows AcceptsTable with a Stream test in place of the dictionary one, so a new CreatorCheck
// value needs a case in both.
bool TypedStream::AcceptsStreamTable(Document& document, const COS::Object& object, const KeyTable& table) {
  if (object.type != COS::Object::Type::Stream)
    return false;
  switch (table.creatorCheck) {
  case CreatorCheck::Type:
  case CreatorCheck::TypeInCreatorOnly: return CheckDictionaryType(document, object, table.type, false, true);
  case CreatorCheck::RequiredType: return CheckDictionaryType(document, object, table.type, false, false);
  case CreatorCheck::None: break;
  }
  return true;
}

const std::string& TypedStream::GetData() const { return m_payload->GetData(); }

void TypedStream::SetData(std::string data) {
  m_payload->SetData(std::move(data));
  // The old names describe bytes that are no longer stored. They are cleared after the payload has
  // taken the data, so an exception there leaves them in place.
  m_storedFilters.clear();
}

bool TypedStream::IsDataChanged() const { return m_payload->IsDataChanged(); }

StreamBase& TypedStream::GetStreamPart() { return *m_payload; }

const StreamBase& TypedStream::GetStreamPart() const { return *m_payload; }

std::vector<std::string> TypedStream::GetStoredFilters() const { return m_storedFilters; }

COS::ObjectPtr TypedStream::SaveSerialize() const {
  const COS::ObjectPtr entries = TypedDictionary::SaveSerialize();
  COS::ObjectPtr result = m_payload->SerializeDataPart();
  for (const COS::DicItem& item : entries->dictionary) {
    bool isDataKey = false;
    for (const char* key : TypedStreamDetail::DataKeys)
      if (item.key == key)
        isDataKey = true;
    // The payload's entries are already in result, and a /Length or /Filter from the dictionary
    // side must not overwrite them.
    if (item.value && !isDataKey)
      result->dictionary.Set(item.key, item.value);
  }
  return result;
}

uint64_t TypedStream::GetMemoryFootprint() const { return m_payload->GetMemoryFootprint(); }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
