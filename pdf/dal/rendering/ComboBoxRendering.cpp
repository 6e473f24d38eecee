// The combo box's drawing of one entry of its drop-down list into a caller's
// pixel buffer: it needs the page renderer, so it lives with it.
#include "pdf/dal/forms/ComboBox.h"

#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/dal/forms/ChoiceValues.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void ComboBox::RenderOption(size_t index, bool selected, uint8_t* buffer, uint32_t width, uint32_t height,
                            ColorSpace colourSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                            const RectAltUS& area, const KOB::RightAnglesDegs& rotation) const {
  RenderChoiceEntry(
      index, selected,
      [](const FormField& field, size_t i) {
        const Selection current = static_cast<const ComboBox&>(field).GetSelection();
        return current.kind == 1 && current.index == i;
      },
      1, buffer, width, height, colourSpace, background, alpha, stride, area, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
