#include "pdf/dal/annotations/Annotation.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Annotation::Annotation(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                       AnnotationPtrADP annotation)
    : m_core(std::move(core)), m_page(std::move(page)), m_annotation(std::move(annotation)) {
  if (!m_core || m_page.IsEmpty() || m_annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

Annotation::~Annotation() {}

Annotation::Ptr Annotation::Create(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                                   AnnotationPtrADP annotation) {
  return Ptr(new Annotation(std::move(core), std::move(page), std::move(annotation)));
}

int32_t Annotation::GetType() const { return static_cast<int32_t>(m_annotation->Subtype); }

std::string Annotation::GetSubtypeName() const {
  const ADP::Dictionary_Annotation& annotation = *m_annotation;
  if (const char* name = ADP::Dictionary_Annotation::GetSubtypeName(annotation.Subtype))
    return name;
  // A subtype the typed dictionary does not model stays among its kept entries.
  const COS::ConstObjectPtr subtype = annotation.Unmodelled.GetEntries().Get("Subtype");
  if (subtype && subtype->type == COS::Object::Type::Name)
    return subtype->text;
  return std::string();
}

RectAltUS Annotation::GetRect() const {
  const double* rect = m_annotation->Rect;
  return RectAltUS(rect[0], rect[1], rect[2], rect[3]);
}

bool Annotation::IsRoot() const { return AnnotIsRoot(m_annotation); }

bool AnnotIsRoot(const AnnotationPtrADP& annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  typedef ADP::Dictionary_Annotation A;
  const A& dictionary = *annotation;
  if (A::IsMarkup(dictionary.Subtype) && !dictionary.markup.IRT.IsEmpty() &&
      dictionary.markup.RT == A::Markup::RT::R)
    return false;
  if (dictionary.Subtype == A::Subtype::Popup && !dictionary.popup.Parent.IsEmpty())
    return false;
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
