#include "pdf/adp/Dictionary_Page.h"

#include "pdf/Raise.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_PageDetail {
// A page dictionary by the page tree's rule (a /Type /Page with direct kids
// is a tree node). The object is borrowed, not owned, for the question.
bool IsPageDictionary(Document& document, const COS::Object& object) {
  if (object.type != COS::Object::Type::Dictionary)
    return false;
  const COS::ConstObjectPtr borrowed(COS::ConstObjectPtr(), &object);
  return GetDictionaryType(document, borrowed, DictionaryTypeGroup_PageTree) == DictionaryType_Page;
}
} // namespace Dictionary_PageDetail

Dictionary_Page::Dictionary_Page(Document& document, const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  if (!Dictionary_PageDetail::IsPageDictionary(document, *object))
    MUZ_THROW(ERR_PDF_SYNTAX);
  KeepAllEntries(*object);
}

bool Dictionary_Page::Accepts(Document& document, const COS::Object& object) {
  try {
    return Dictionary_PageDetail::IsPageDictionary(document, object);
  } catch (const KOB::Errors&) {
    return false; // a /Type that cannot be loaded: not a page we can use
  }
}

COS::ObjectPtr Dictionary_Page::SaveSerialize() const {
  return SerializeKeptEntries();
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
