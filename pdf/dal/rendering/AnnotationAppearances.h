#pragma once
// Drawing the normal appearances of a page's annotations over the page, as
// viewers show them: each appearance form fitted to its annotation's
// rectangle and clipped to its box. Hidden and no-view annotations, and
// those without an appearance (none, a state it does not hold, a flat box)
// are left out, unless their kind generates a picture for the missing
// appearance (Annotation::GetMissingAppearance); an appearance that fails to
// draw is passed over so that the others are still drawn.
#include "common/RectAlt.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/annotations/Annotation.h"

#include <cstddef>

namespace Brevanteclor {
namespace MUZ {

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Page;

namespace Rendering {

class Renderer;

// Draws one appearance of annotation (its stored form, else what its kind's
// RenderMissing draws) with renderer, whose area shows pageBox under
// rotation; false when the annotation has nothing to draw for it.
bool DrawAnnotationAppearance(Renderer& renderer, const Annotation& annotation, Annotation::Appearance appearance,
                              const RectAltUS& pageBox, const KOB::RightAnglesDegs& rotation);

// Frames the drawing a kind generated from its keys (generated, drawn
// within clip) as it is drawn: clipped to clip (except lines and paths,
// shown whole), shapes at their constant opacity (an ExtGState added to
// resources, made when empty), the whole in q/Q. False when the kind's
// drawing shows nothing (an empty clip); generated is then left as it was.
bool FrameGeneratedLook(const Annotation& annotation, ADP::Content::Operators& generated, const RectAltUS& clip,
                        ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources);

// Whether a viewer shows annotation: not Hidden, in a layer that is on, and
// flagged Print (print) or not flagged NoView (screen).
bool IsAnnotationShown(const Annotation& annotation, bool print);

// Tells the annotations that a caller draws apart from the page (on items
// of its own) and that the page's picture leaves out.
typedef bool (*AnnotationDrawnApart)(const Annotation& annotation);

// Draws with renderer, whose area shows pageBox of page under rotation;
// returns the number of appearances drawn. For print, the annotations
// flagged Print are drawn (NoView ones too); on screen those not flagged
// NoView. Those drawnApart answers true for are left out.
size_t DrawAnnotationAppearances(Renderer& renderer, const Page& page, const RectAltUS& pageBox,
                                 const KOB::RightAnglesDegs& rotation, bool print = false,
                                 AnnotationDrawnApart drawnApart = nullptr);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
