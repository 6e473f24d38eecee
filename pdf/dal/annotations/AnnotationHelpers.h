#pragma once
// Helpers the annotation classes share beside the page-list utilities: the
// page's list membership, the walk along /IRT links that refuses rings, and
// the text string conversions of the annotation entries.
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/Annotation.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace AnnotationHelpers {

// True when the page lists the annotation.
bool PageHasAnnot(const PagePtrADP& page, const AnnotationPtrADP& annotation);

// True when following /IRT from start reaches target (start itself counts),
// bounded by a visited set.
bool AnnotIrtReaches(const AnnotationPtrADP& start, const AnnotationPtrADP& target);

// A text string entry as wide text (empty when absent), and wide text as a
// new text string entry.
std::wstring AnnotTextToWide(const ADP::Memory::SwapablePtr<ADP::TextString>& text);
ADP::Memory::SwapablePtr<ADP::TextString> AnnotWideToText(const std::wstring& text);

// The PDF name of the annotation's subtype, also for one the typed
// dictionary does not model (read from its kept entries); empty when the
// dictionary has none.
std::string AnnotSubtypeName(const AnnotationPtrADP& annotation);

// A new annotation filled as the creating constructor does, as the object
// of its kind; a markup kind (opacity not NaN) also gets /CA and
// /CreationDate ("MUZ::ERR_WRONG_PARAM" with the opacity outside 0 to 1).
Annotation::Ptr CreateNewAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, int32_t subtype,
                                    const RectAltUS& rect, const std::wstring& name, double opacity);

} // namespace AnnotationHelpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
