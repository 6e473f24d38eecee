/*
 * Turns a flat list of codes and names into a map from character code to glyph name, and the map
 * back into runs. The constructor also keeps a copy of the array and of the finished map, and
 * saving compares the maps to choose between the array as read and a rebuilt one.
 */
#include "pdf/adp/Array_Font_Encoding_Differences.h"

#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Array_Font_Encoding_Differences::Array_Font_Encoding_Differences(Document& document, const COS::ConstObjectPtr& object)
    : ArrayBase(document, object) {
  uint8_t code = 0;
  for (const COS::ObjectPtr& item : object->array) {
    COS::ConstObjectPtr element = item;
    if (element->type == COS::Object::Type::Reference)
      element = ResolveCOSObjectUndecoded(document, element, true);
    if (!element)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (element->type == COS::Object::Type::Number) {
      // Only the low 8 bits count: 256 is code 0 and -1 is code 255.
      code = static_cast<uint8_t>(static_cast<uint64_t>(element->ToInt()) & 0xFF);
    } else if (element->type == COS::Object::Type::Name) {
      differences[code] = element->text;
      ++code; // wraps from 255 to 0
    } else {
      MUZ_THROW(ERR_PDF_SYNTAX);
    }
  }
  m_read = std::make_shared<const COS::Object>(*object);
  m_readDifferences = differences;
}

COS::ObjectPtr Array_Font_Encoding_Differences::SaveSerialize() const {
  // m_read is null in an object that was not read from a document, so such an object is built from
  // the map even when both maps are empty.
  if (m_read && differences == m_readDifferences)
    return std::make_shared<COS::Object>(*m_read);
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  bool first = true;
  unsigned next = 0;
  for (const auto& entry : differences) {
    // Codes 65, 66 and 70 give 65 /a /b 70 /c: 66 equals next and needs no number, 70 does not.
    if (first || entry.first != next)
      result->array.PushBack(MakeCOSObject(entry.first));
    result->array.PushBack(MakeCOSName(entry.second));
    next = unsigned(entry.first) + 1;
    first = false;
  }
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
