#pragma once
// The schema of a portable collection: its entries map field names to
// collection field dictionaries. Every entry whose value is (or leads to) a
// dictionary is a field; the others (the /Type name among them) are kept as
// read and written back after the fields.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class Dictionary_CollectionField;

class Dictionary_CollectionSchema : public DictionaryBase {
public:
  // A collection field dictionary.
  typedef Memory::SwapablePtr<Dictionary_CollectionField> FieldPtr;

  Dictionary_CollectionSchema();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_CollectionSchema(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_CollectionSchema() override;

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);

  // "Type" first, then one key per field in map order, then the kept entries.
  COS::ObjectPtr SaveSerialize() const override;

  Memory::SwapablePtr<Name> Type;
  // Field name (compared byte by byte) -> field dictionary; no empty value.
  std::map<std::string, FieldPtr> Fields;
};

typedef Memory::SwapablePtr<Dictionary_CollectionSchema> Dictionary_CollectionSchemaPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
