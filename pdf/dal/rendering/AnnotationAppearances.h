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

// Draws one appearance of annotation (its stored form, else the picture its
// kind generates from its keys) with renderer, whose area shows pageBox under
// rotation; false when the annotation has nothing to draw for it.
bool DrawAnnotationAppearance(Renderer& renderer, const Annotation& annotation, Annotation::Appearance appearance,
                              const RectAltUS& pageBox, const KOB::RightAnglesDegs& rotation);

// Draws with renderer, whose area shows pageBox of page under rotation;
// returns the number of appearances drawn. For print, the annotations
// flagged Print are drawn (NoView ones too); on screen those not flagged
// NoView.
size_t DrawAnnotationAppearances(Renderer& renderer, const Page& page, const RectAltUS& pageBox,
                                 const KOB::RightAnglesDegs& rotation, bool print = false);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
