#include "pdf/adp/DictionaryBase.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

DictionaryBase::DictionaryBase(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Structure, document, object) {
  if (object->type != COS::Object::Type::Dictionary)
    MUZ_THROW(ERR_PDF_SYNTAX);
}

bool DictionaryBase::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Dictionary;
}

void DictionaryBase::KeepAllEntries(const COS::Object& object) {
  Unmodelled.KeepAllBut(object.dictionary, {});
}

COS::ObjectPtr DictionaryBase::SerializeKeptEntries() const {
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  Unmodelled.AppendTo(result->dictionary);
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
