#pragma once
// Drawing the normal appearances of a page's annotations over the page, as
// viewers show them: each appearance form fitted to its annotation's
// rectangle and clipped to its box. Hidden and no-view annotations, and
// those without an appearance (none, a state it does not hold, a flat box)
// are left out, unless their kind draws a picture from its keys for the
// missing appearance (AnnotationLooks); an appearance that fails to draw is
// passed over so that the others are still drawn.
#include "common/RectAlt.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationLooks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Page;

namespace Rendering {

class Renderer;

// Draws a stored appearance form of annotation fitted onto target (its BBox
// carried through its Matrix, stretched onto target and clipped to) with
// renderer, whose area shows area under rotation. "MUZ::ERR_OBJECT_NOT_FOUND"
// for an annotation without a dictionary, "MUZ::ERR_WRONG_PARAM" for an empty
// form, "KOB::operationNotAvailable" for a box of no area.
void DrawStoredAppearance(Renderer& renderer, const Annotation& annotation, const FormPtrADP& form,
                          const RectAltUS& target, const RectAltUS& area, const KOB::RightAnglesDegs& rotation);

// Draws one appearance of annotation with renderer, whose area shows pageBox
// under rotation: its stored form fitted to Rect, else the picture its kind
// makes from its keys (look when given and not spent yet, from
// AnnotationLooks::GetDrawnRect of the same appearance), framed by
// FrameGeneratedLook; lines thinner than a pixel are widened to one, as the
// page's own picture draws them. False when the annotation has nothing to
// draw for it.
bool DrawAnnotationAppearance(Renderer& renderer, const Annotation& annotation, Annotation::Appearance appearance,
                              const RectAltUS& pageBox, const KOB::RightAnglesDegs& rotation,
                              AnnotationLooks::Look* look = nullptr);

// For the application's on-page items: one appearance of annotation drawn
// into the caller's buffer (as Annotation::Render takes it) the way the
// page draws it (DrawAnnotationAppearance), look (from
// AnnotationLooks::GetDrawnRect) being drawn instead of building the
// picture again. The page's content is not drawn over text markup: the
// items lay such pictures over the page's own with a multiplying blend,
// which keeps the text visible already. False when nothing was drawn; the
// buffer is then white, transparent with alpha.
bool RenderAnnotationLook(const Annotation& annotation, Annotation::Appearance appearance, uint8_t* buffer,
                          uint32_t width, uint32_t height, ColorSpace colorSpace, const std::vector<double>& background,
                          bool alpha, int32_t stride, const RectAltUS& rect, const KOB::RightAnglesDegs& rotation,
                          std::shared_ptr<AnnotationLooks::Look> look);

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
