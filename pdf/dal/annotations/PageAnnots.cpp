#include "pdf/dal/annotations/PageAnnots.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageAnnotsDetail {

typedef ADP::Dictionary_Page::AnnotationList AnnotationList;

// Marks what holds the entries before they change: an indirect array
// itself, else the page that holds it directly.
void MarkAnnots(ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) {
  if (page->Annots.IsIndirect())
    page->Annots.MarkModified();
  else
    page.MarkModified();
}

} // namespace PageAnnotsDetail

bool AnnotIsNameUnique(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, const std::wstring& name) {
  if (page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (name.empty() || page->Annots.IsEmpty())
    return true;
  const std::u16string wanted = KOB::WStrToU16(name);
  for (const auto& entry : *page->Annots)
    if (!entry.Second.IsEmpty() && !entry.Second->NM.IsEmpty() && entry.Second->NM->text == wanted)
      return false;
  return true;
}

void PageAddAnnot(ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                  const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& annotation) {
  if (page.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (page->Annots.IsEmpty()) {
    page.MarkModified();
    page->Annots.New();
  } else {
    PageAnnotsDetail::MarkAnnots(page);
  }
  PageAnnotsDetail::AnnotationList::Item item;
  item.Second = annotation;
  page->Annots->push_back(item);
}

void PageRemoveAnnot(ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                     const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& annotation) {
  if (page.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const auto& annots = *page->Annots;
  for (size_t i = annots.size(); i-- > 0;)
    if (annots[i].Second == annotation) {
      PageAnnotsDetail::MarkAnnots(page);
      page->Annots->erase(page->Annots->begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void PageRemoveAnnot(ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                     const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& widget) {
  if (page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const auto& annots = *page->Annots;
  for (size_t i = 0; i < annots.size(); ++i)
    if (!widget.IsEmpty() && annots[i].First == widget) {
      PageAnnotsDetail::MarkAnnots(page);
      page->Annots->erase(page->Annots->begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
