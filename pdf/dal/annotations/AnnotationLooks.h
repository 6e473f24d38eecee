#pragma once
// The pictures the kinds draw from their keys where an annotation has no
// appearance stream, for the drawings that place such a picture themselves:
// the page's drawing of its annotations, the application's on-page items
// (which size their picture by the area it covers and may draw it away from
// the document's thread) and the forms a kind stores of its drawing. What an
// annotation's own Render shows without a stream is its kind's RenderMissing.
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/Annotation.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Resource;
} // namespace ADP
namespace DAL {

class AnnotationLooks {
public:
  // One picture: operators in user space, the rectangle they keep to and
  // the resources they name (fonts of free text, opacity states). Kept from
  // the area query to the drawing, so that a caller asking both builds it
  // once; spent once drawn (the drawing's framing goes into operators).
  struct Look {
    bool built = false;
    ADP::Content::Operators operators;
    RectAltUS clip;
    ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources;
    bool spent = false;
  };

  // The picture of annotation's kind for appearance, shown in rect (its
  // Rect on a page); false when the kind draws nothing so. Nothing is
  // written. "MUZ::ERR_OBJECT_NOT_FOUND" for a handle without dictionary.
  static bool Build(const Annotation& annotation, Annotation::Appearance appearance, const RectAltUS& rect, Look& look);
  // The stored stream the drawings of a page and its items show for an
  // appearance, as Annotation::GetAppStmADP finds it, except that an entry
  // that gives no usable form counts as none, so that the picture from the
  // keys serves: an N without a form for the state (no /AS, a state it does
  // not hold) or with a flat or non-finite /BBox leaves no stream of any
  // kind; such an R or D gives N. "MUZ::ERR_OBJECT_NOT_FOUND" for a handle
  // without dictionary.
  static FormPtrADP GetDrawnStream(const Annotation& annotation, Annotation::Appearance appearance);
  // Whether the annotation looks other than normal in that appearance: N
  // always; R and D with a stream of their own (GetDrawnStream gives the
  // normal one for them otherwise), or, drawn from its keys, a note whose
  // icon has artwork for it.
  static bool HasOwnLook(const Annotation& annotation, Annotation::Appearance appearance);
  // The area the drawing of an appearance covers in user space: Rect for a
  // stored stream (which is fitted to it), else the area of the picture the
  // kind makes from its keys (quadrilaterals, strokes, icons drawn at their
  // own size), which need not lie inside Rect; Rect when nothing is drawn.
  // In look, the picture built on the way (none for a stored stream), to be
  // drawn by Rendering::RenderAnnotationLook before the annotation changes.
  static RectAltUS GetDrawnRect(const Annotation& annotation, Annotation::Appearance appearance,
                                std::shared_ptr<Look>& look);
  static RectAltUS GetDrawnRect(const Annotation& annotation, Annotation::Appearance appearance);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
