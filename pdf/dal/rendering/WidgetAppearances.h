#pragma once
// Drawing the normal appearances of a page's form-field widgets over the
// page, as viewers show them: the widget's N stream, or the state its /AS
// names (no /AS shows "Off"), fitted to the widget's rectangle and clipped to
// its box. Hidden and no-view widgets are left out, and one that fails to
// draw is passed over.
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cstddef>

namespace Brevanteclor {
namespace MUZ {

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Page;

namespace Rendering {

// Draws with renderer, whose area shows pageBox of page under rotation;
// returns the number of widgets drawn. For print, the widgets flagged Print
// are drawn (NoView ones too); on screen those not flagged NoView. With
// leaveFieldWidgets, the widgets of the page's form fields whose rectangle
// has an area are left out: a viewer that draws those fields itself over the
// page would otherwise show them twice. With fieldText, the stored looks
// of text and choice fields' widgets are drawn under that observer (one
// that leaves their shown text out, when the values are written as text
// over the drawing).
size_t DrawWidgetAppearances(Renderer& renderer, const Page& page, const RectAltUS& pageBox,
                             const KOB::RightAnglesDegs& rotation, bool print = false,
                             bool leaveFieldWidgets = false, Renderer::Monitor* fieldText = nullptr);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
