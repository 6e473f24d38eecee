#pragma once
// Widget looks for the form field tests: a border style by its number, and
// a widget turned as a file may store it (/MK /R, written into the widget
// dictionary: the fields offer no setter for it; the caller rebuilds the
// looks that should show the turn).
#include "common/RightAngles.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace WidgetLookSupport {

// 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline.
inline enum ADP::Dictionary_BorderStyle::S StyleOf(int style) {
  return static_cast<enum ADP::Dictionary_BorderStyle::S>(style);
}

// degrees clockwise, a multiple of 90.
inline void TurnWidget(const DAL::FormField& field, int degrees) {
  auto widget = field.GetWidgetDictionary();
  widget.MarkModified();
  if (widget->MK.IsEmpty())
    widget->MK.New();
  widget->MK->R = KOB::RightAnglesDegs(static_cast<uint16_t>(((degrees % 360) + 360) % 360), true);
}

} // namespace WidgetLookSupport
} // namespace MUZ
} // namespace Brevanteclor
