/*
 * Moves a property list operand, either a resource name or an inline dictionary, into a name and
 * map and back, and copies such maps. Values are copied into new objects each time, so a map and
 * an operand never share their entry objects.
 */
#include "pdf/adp/content/PropertyLists.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/Object.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
namespace PropertyLists {

// Sets just the output that matches the operand's kind and leaves the other as the caller had it.
void Read(const COS::ObjectPtr& operand, std::string& name, PropertyMap& properties) {
  if (operand && operand->type == COS::Object::Type::Name) {
    name = operand->text;
    return;
  }
  // Refusals go to the operator's constructor, which raises them as its own.
  if (!operand || operand->type != COS::Object::Type::Dictionary)
    throw Operands::Refusal{ERR_PDF_SYNTAX};
  // Collected aside and swapped in at the end, so a null value midway leaves the caller's map
  // unchanged.
  PropertyMap read;
  for (const COS::DicItem& item : operand->dictionary) {
    if (!item.value)
      throw Operands::Refusal{ERR_PDF_SYNTAX};
    read[item.key] = std::make_shared<COS::Object>(*item.value);
  }
  properties.swap(read);
}

void Fill(COS::Object& operand, const std::string& name, const PropertyMap& properties) {
  // A non-empty name wins and properties is then ignored; an empty name gives a dictionary, even
  // an empty one.
  if (!name.empty()) {
    operand.MakeName(name);
    return;
  }
  operand.MakeDictionary();
  for (const auto& entry : properties) {
    if (!entry.second)
      MUZ_THROW(ERR_INCONSISTENCY);
    operand.dictionary.Set(entry.first, std::make_shared<COS::Object>(*entry.second));
  }
}

PropertyMap Copy(const PropertyMap& properties) {
  PropertyMap copies;
  for (const auto& entry : properties) {
    if (!entry.second)
      MUZ_THROW(ERR_INCONSISTENCY);
    copies[entry.first] = std::make_shared<COS::Object>(*entry.second);
  }
  return copies;
}

} // namespace PropertyLists
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
