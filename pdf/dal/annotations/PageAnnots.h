#pragma once
// The page's list of annotations (/Annots) as the annotation classes change
// it: whether a name is still free, appending a new annotation, taking a
// widget out.
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Annotation;
class Dictionary_InteractiveForm_Field;
class Dictionary_Page;
} // namespace ADP

namespace DAL {

// True when name is empty, the page has no /Annots, or no annotation listed
// there has an /NM equal to it (widgets and annotations without /NM do not
// count). "MUZ::ERR_WRONG_PARAM" for an empty page.
bool AnnotIsNameUnique(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, const std::wstring& name);
// Appends the annotation to /Annots (made when missing), marking the array
// or the page. "MUZ::ERR_WRONG_PARAM" for an empty pointer.
void PageAddAnnot(ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                  const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& annotation);
// Takes the annotation's entry out of /Annots again (the last one that is
// it). "MUZ::ERR_WRONG_PARAM" for an empty pointer; "MUZ::ERR_OBJECT_NOT_FOUND"
// when the page does not list it.
void PageRemoveAnnot(ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                     const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& annotation);
// Takes the first entry that is the widget out of /Annots.
// "MUZ::ERR_WRONG_PARAM" for an empty page; "MUZ::ERR_OBJECT_NOT_FOUND" when
// the page does not list it.
void PageRemoveAnnot(ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                     const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& widget);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
