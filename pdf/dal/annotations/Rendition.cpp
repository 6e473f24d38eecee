/*
 * Chooses the rendition class for a dictionary and answers the questions common to both kinds.
 * Create dispatches on S, and the derived objects keep the dictionary and core they were given. A
 * rendition made without a dictionary knows its type but cannot report a name.
 */
#include "pdf/dal/annotations/Rendition.h"

#include "pdf/Raise.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/MediaRendition.h"
#include "pdf/dal/annotations/SelectorRendition.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Rendition::Ptr Rendition::Create(ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core) {
  if (dictionary.IsEmpty())
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  switch (dictionary->S) {
  case Type::Media: return std::make_shared<MediaRendition>(dictionary, core);
  case Type::Selector: return std::make_shared<SelectorRendition>(dictionary, core);
  default: break;
  }
  MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(dictionary->S));
}

Rendition::Rendition(Type type, const std::u16string& name) : m_type(type), m_name(name) {}

Rendition::Rendition(Type type, const std::u16string& name, ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core)
    : m_core(std::move(core)), m_dictionary(std::move(dictionary)), m_type(type), m_name(name) {
  // The arguments have been moved from by now, so the checks must look at the members. The shorter
  // constructor delegates here and gets the same checks.
  if (m_dictionary.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Rendition::Rendition(Type type, ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core)
    : Rendition(type, std::u16string(), std::move(dictionary), std::move(core)) {}

Rendition::~Rendition() = default;

Rendition::Type Rendition::GetRenditionType() const {
  // With a dictionary present its S wins over the type passed at construction.
  return m_dictionary.IsEmpty() ? m_type : m_dictionary->S;
}

std::u16string Rendition::GetName() const {
  if (m_dictionary.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return m_dictionary->N.IsEmpty() ? std::u16string() : m_dictionary->N->text;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
