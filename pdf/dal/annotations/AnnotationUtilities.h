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
bool AnnotIsMarkup(const AnnotationPtrADP& annotation);
bool AnnotIsTextMarkup(const AnnotationPtrADP& annotation);
bool AnnotIsReply(const AnnotationPtrADP& annotation);
bool AnnotIsStateReply(const AnnotationPtrADP& annotation);
bool AnnotIsGroupSubordinate(const AnnotationPtrADP& annotation);
bool AnnotIsMarkupPopup(const AnnotationPtrADP& annotation);
bool AnnotIsRoot(const AnnotationPtrADP& annotation);

// True when no annotation of the page carries name as /NM (an empty name
// always is). "MUZ::ERR_WRONG_PARAM" for an empty page.
bool AnnotIsNameUnique(const PagePtrADP& page, const std::wstring& name);

// Appends to the page's /Annots (made when missing), marking the list's holder.
void PageAddAnnot(const PagePtrADP& page, const AnnotationPtrADP& annotation);
void PageAddAnnot(const PagePtrADP& page,
                  const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& field);
// Removes the first entry holding the item. "MUZ::ERR_OBJECT_NOT_FOUND" when
// the page has no list or the item is not in it.
void PageRemoveAnnot(const PagePtrADP& page, const AnnotationPtrADP& annotation);
void PageRemoveAnnot(const PagePtrADP& page,
                     const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& field);
// True when the page lists the annotation.
bool PageHasAnnot(const PagePtrADP& page, const AnnotationPtrADP& annotation);

// Gives a markup annotation a new pop-up beside the page's media box.
void AnnotAddPopup(const Core::Ptr& core, const PagePtrADP& page, const AnnotationPtrADP& annotation);

// The direct replies, state replies and group subordinates of an annotation
// listed on the page, in list order. "MUZ::ERR_OBJECT_NOT_FOUND" for an empty
// page or annotation or a page without /Annots.
void AnnotGetReplies(const PagePtrADP& page, const AnnotationPtrADP& annotation, std::vector<AnnotationPtrADP>& out);
void AnnotGetStateReplies(const PagePtrADP& page, const AnnotationPtrADP& annotation,
                          std::vector<AnnotationPtrADP>& out);
void AnnotGetGroupSubordinates(const PagePtrADP& page, const AnnotationPtrADP& annotation,
                               std::vector<AnnotationPtrADP>& out);

// True when following /IRT from start reaches target (start itself counts),
// bounded by a visited set.
bool AnnotIrtReaches(const AnnotationPtrADP& start, const AnnotationPtrADP& target);

// A text string entry as wide text (empty when absent), and wide text as a
// new text string entry.
std::wstring AnnotTextToWide(const ADP::Memory::SwapablePtr<ADP::TextString>& text);
ADP::Memory::SwapablePtr<ADP::TextString> AnnotWideToText(const std::wstring& text);

// Deletes the annotation with its pop-up, replies and state replies (at any
// depth) and detaches its group subordinates. Everything is read and checked
// before the first change, so a failure leaves the document as it was. A
// pop-up or reply the page does not list counts as removed.
void AnnotDelete(const Core::Ptr& core, const PagePtrADP& page, const AnnotationPtrADP& annotation);

// Deletes the given XObjects from the document and, at any depth, the
// XObjects of the given forms' resources (each level: images, PostScript,
// then forms, in resource-name order; a form after what it uses). The
// caller hands over only XObjects nothing else uses. Each object goes once:
// one listed twice, used by two forms or reached again through a form that
// uses itself is passed over. Fonts, graphics states and the other
// resources stay. "MUZ::ERR_WRONG_PARAM" for an empty core.
void DeleteXObjectsRecursively(const Core::Ptr& core,
                               const std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Image>>& images,
                               const std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_PostScript>>& postScripts,
                               const std::vector<FormPtrADP>& forms);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
