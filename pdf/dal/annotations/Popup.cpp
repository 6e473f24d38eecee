/*
 * Serves a pop-up annotation (subtype 15) that passes most of its properties on to a parent markup
 * annotation. HasParent decides where contents, date and colour are read or written: in the parent
 * obtained from GetParent, or in the pop-up's own entries. The title has no such fallback and
 * needs a parent, while the open state belongs to the pop-up itself.
 */
#include "pdf/dal/annotations/Popup.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Popup::Popup(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(15);
}

Popup::Popup(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
             const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), ADP::Dictionary_Annotation::Subtype::Popup,
                 rect, name) {}

// Also checks the kind, so methods that start with this call need no CheckKind of their own.
bool Popup::HasParent() const {
  AnnotationGeometry::CheckKind(*this, 15);
  return !m_annotation->popup.Parent.IsEmpty();
}

MarkupAnnotation::Ptr Popup::GetParent() const {
  Check();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Popup || m_annotation->popup.Parent.IsEmpty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const AnnotationPtrADP parent = m_annotation->popup.Parent;
  // The subtype is tested on the raw dictionary before wrapping, so an unsuitable parent is
  // reported by its number. Such a parent raises an error in the forwarding methods too; they do
  // not fall back to the pop-up's own values.
  if (!ADP::Dictionary_Annotation::IsMarkup(parent->Subtype))
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<int32_t>(parent->Subtype));
  const MarkupAnnotation::Ptr markup =
      std::dynamic_pointer_cast<MarkupAnnotation>(Annotation::Create(m_core, m_page, parent));
  // The cast gives null when the object made for the parent is no MarkupAnnotation, even though
  // its subtype counts as markup.
  if (!markup)
    MUZ_THROW(ERR_INCONSISTENCY);
  return markup;
}

std::wstring Popup::GetTitle() const {
  AnnotationGeometry::CheckKind(*this, 15);
  return GetParent()->GetTitle();
}

void Popup::SetTitle(const std::wstring& title) {
  AnnotationGeometry::CheckKind(*this, 15);
  GetParent()->SetTitle(title);
}

std::wstring Popup::GetContents() const {
  return HasParent() ? GetParent()->GetContents() : Annotation::GetContents();
}

void Popup::SetContents(const std::wstring& text) {
  if (HasParent())
    GetParent()->SetContents(text);
  else
    Annotation::SetContents(text);
}

void Popup::GetModificationDate(Date& date, std::wstring& text) const {
  if (HasParent())
    GetParent()->GetModificationDate(date, text);
  else
    Annotation::GetModificationDate(date, text);
}

Annotation::ColorRGB Popup::GetColor() const { return HasParent() ? GetParent()->GetColor() : Annotation::GetColor(); }

void Popup::SetColor(const ColorRGB& color) {
  if (HasParent())
    GetParent()->SetColor(color);
  else
    Annotation::SetColor(color);
}

bool Popup::GetIsOpen() const {
  AnnotationGeometry::CheckKind(*this, 15);
  return m_annotation->popup.Open;
}

void Popup::SetIsOpen(bool open) {
  AnnotationGeometry::CheckKind(*this, 15);
  // Setting the current state again neither marks the annotation as changed nor stamps a new date.
  if (m_annotation->popup.Open == open)
    return;
  Modify();
  m_annotation->popup.Open = open;
  SetModificationDate();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
