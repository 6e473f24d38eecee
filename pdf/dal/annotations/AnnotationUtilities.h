#pragma once
// Free functions over typed annotation and page dictionaries: the
// classification of an annotation in the reply tree, unique names, the
// page's /Annots list, pop-ups, the collectors of replies, state replies and
// group subordinates, and deletion. Entries are compared by identity (the
// same object record), never by content.
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/Annotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_InteractiveForm_Field;
class Stream_XObject_Image;
class Stream_XObject_PostScript;
} // namespace ADP
namespace DAL {

// Classification. "MUZ::ERR_WRONG_PARAM" for an empty pointer
// ("MUZ::ERR_OBJECT_NOT_FOUND" for AnnotIsTextMarkup).
bool AnnotIsMarkup(AnnotationPtrADP annotation);
bool AnnotIsTextMarkup(AnnotationPtrADP annotation);
bool AnnotIsReply(AnnotationPtrADP annotation);
bool AnnotIsStateReply(AnnotationPtrADP annotation);
bool AnnotIsGroupSubordinate(AnnotationPtrADP annotation);
bool AnnotIsMarkupPopup(AnnotationPtrADP annotation);
bool AnnotIsRoot(AnnotationPtrADP annotation);

// True when no annotation of the page carries name as /NM (an empty name
// always is). "MUZ::ERR_WRONG_PARAM" for an empty page.
bool AnnotIsNameUnique(PagePtrADP page, const std::wstring& name);

// Appends to the page's /Annots (made when missing), marking the list's holder.
void PageAddAnnot(PagePtrADP page, AnnotationPtrADP annotation);
void PageAddAnnot(PagePtrADP page,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> field);
// Removes the first entry holding the item. "MUZ::ERR_OBJECT_NOT_FOUND" when
// the page has no list or the item is not in it.
void PageRemoveAnnot(PagePtrADP page, AnnotationPtrADP annotation);
void PageRemoveAnnot(PagePtrADP page,
                     ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> field);
// Gives a markup annotation a new pop-up beside the page's media box.
void AnnotAddPopup(Core::Ptr core, PagePtrADP page, AnnotationPtrADP annotation);

// The direct replies, state replies and group subordinates of an annotation
// listed on the page, in list order. "MUZ::ERR_OBJECT_NOT_FOUND" for an empty
// page or annotation or a page without /Annots.
void AnnotGetReplies(PagePtrADP page, AnnotationPtrADP annotation, std::vector<AnnotationPtrADP>& out);
void AnnotGetStateReplies(PagePtrADP page, AnnotationPtrADP annotation,
                          std::vector<AnnotationPtrADP>& out);
void AnnotGetGroupSubordinates(PagePtrADP page, AnnotationPtrADP annotation,
                               std::vector<AnnotationPtrADP>& out);

// Deletes the annotation with its pop-up, replies and state replies (at any
// depth) and detaches its group subordinates. Everything is read and checked
// before the first change, so a failure leaves the document as it was
// ("MUZ::ERR_OBJECT_NOT_FOUND" for a page without /Annots). A pop-up the page
// does not list counts as removed; an annotation listed twice leaves the list
// with both entries. A deleted pop-up's parent loses its /Popup.
void AnnotDelete(Core::Ptr core, PagePtrADP page, AnnotationPtrADP annotation);

// Deletes the given XObjects from the document and, at any depth, the
// XObjects of the given forms' resources (each level: images, PostScript,
// then forms, in resource-name order; a form after what it uses). The
// caller hands over only XObjects nothing else uses. Each object goes once:
// one listed twice, used by two forms or reached again through a form that
// uses itself is passed over. Fonts, graphics states and the other
// resources stay. "MUZ::ERR_WRONG_PARAM" for an empty core.
void DeleteXObjectsRecursively(Core::Ptr core,
                               const std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Image>>& images,
                               const std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_PostScript>>& postScripts,
                               const std::vector<FormPtrADP>& forms);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
