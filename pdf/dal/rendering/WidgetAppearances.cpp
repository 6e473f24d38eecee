#include "pdf/dal/rendering/WidgetAppearances.h"

#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/FieldRenderOptions.h"
#include "pdf/dal/rendering/OptionalContent.h"
#include "pdf/dal/rendering/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace WidgetAppearancesDetail {

// Parent chains longer than this are damaged or hostile.
constexpr int kMaxParentDepth = 64;

// Whether the widget belongs to a text or a choice field (its own type or
// its nearest ancestor's).
bool TextOrChoice(const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& widget) {
  typedef ADP::Dictionary_InteractiveForm_Field Field;
  ADP::Memory::SwapablePtr<Field> at = widget;
  for (int depth = 0; at && depth < kMaxParentDepth; ++depth) {
    if (at->FTValue != Field::FT_None)
      return at->FTValue == Field::FT_Tx || at->FTValue == Field::FT_Ch;
    at = at->Parent;
  }
  return false;
}

} // namespace WidgetAppearancesDetail

size_t DrawWidgetAppearances(Renderer& renderer, const Page& page, const RectAltUS& pageBox,
                             const KOB::RightAnglesDegs& rotation, bool print, bool leaveFieldWidgets,
                             Renderer::Monitor* fieldText) {
  typedef ADP::Dictionary_InteractiveForm_Field Field;
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& dictionary = page.GetDictionary();
  if (dictionary->Annots.IsEmpty())
    return 0;
  const Core::Ptr& core = page.GetCore();
  // Annotations of a layer that is off are not drawn.
  const OptionalContent optional(*core);
  std::vector<ADP::Memory::SwapablePtr<Field>> widgets;
  for (const auto& entry : *dictionary->Annots)
    if (!entry.first.IsEmpty() && entry.second.IsEmpty())
      widgets.push_back(entry.first);
  size_t drawn = 0;
  const auto& catalog = core->GetCatalog();
  const bool needAppearances = !catalog.IsEmpty() && !catalog->AcroForm.IsEmpty() && catalog->AcroForm->NeedAppearances;
  // The page's fields by their widget, read once when a widget needs them.
  std::map<const void*, std::shared_ptr<FormField>> fields;
  bool fieldsRead = false;
  const auto readFields = [&]() {
    if (fieldsRead)
      return;
    fieldsRead = true;
    try {
      std::vector<std::shared_ptr<FormField>> list;
      page.GetFormFields(list);
      for (const auto& field : list)
        if (field && !field->GetWidgetDictionary().IsEmpty())
          fields.emplace(field->GetWidgetDictionary().GetRef(), field);
    } catch (const KOB::Errors&) {
      fields.clear(); // no usable form: stored appearances only
    }
  };
  for (const auto& widget : widgets) {
    try {
      const Field& w = *widget;
      if (!w.IsWidget || (w.FValue & Field::F_Hidden))
        continue;
      if (print ? !(w.FValue & Field::F_Print) : (w.FValue & Field::F_NoView) != 0)
        continue;
      if (!optional.IsVisible(w.OC_Group, w.OC_Membership))
        continue;
      if (leaveFieldWidgets) {
        readFields();
        const auto found = fields.find(widget.GetRef());
        if (found != fields.end()) {
          const RectAltUS r = found->second->GetRect();
          if (std::fabs(r.x2 - r.x1) > 0 && std::fabs(r.y2 - r.y1) > 0)
            continue;
        }
      }
      ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form;
      if (!w.AP.IsEmpty()) {
        form = w.AP->N_Form;
        if (form.IsEmpty() && !w.AP->N_Dictionary.IsEmpty()) {
          const std::string state = w.AS.IsEmpty() ? std::string("Off") : w.AS->text;
          const auto it = w.AP->N_Dictionary->items.find(state);
          if (it != w.AP->N_Dictionary->items.end())
            form = it->second;
        }
      }
      // Drawn from the field: a widget without a normal appearance, and
      // the text and choice widgets of a form that asks for new appearances
      // (their stored look may show an old value). A button's stored look for
      // its state is its own drawing of that state, in the glyphs its file
      // embeds, and stays. The stream is built for the drawing only; nothing
      // is stored.
      RectAltUS rect;
      rect.x1 = std::min(w.Rect[0], w.Rect[2]), rect.x2 = std::max(w.Rect[0], w.Rect[2]);
      rect.y1 = std::min(w.Rect[1], w.Rect[3]), rect.y2 = std::max(w.Rect[1], w.Rect[3]);
      if (form.IsEmpty() || (needAppearances && WidgetAppearancesDetail::TextOrChoice(widget))) {
        readFields();
        const auto found = fields.find(widget.GetRef());
        if (found != fields.end()) {
          try {
            // The field's drawing is stretched onto its widget's rectangle.
            if (found->second->RenderValue(renderer, FormField::Normal, rect, rotation)) {
              ++drawn;
              continue;
            }
          } catch (const KOB::Errors&) {
            // The stored appearance, where there is one, serves instead.
          }
        }
      }
      if (form.IsEmpty())
        continue;
      const ADP::Memory::AutoLockPtr pin(form);
      ADP::Content::Operators operators;
      if (!FittedFormOperators(*form, rect, core->GetDocument().GetFormat().Version, operators))
        continue;
      // Field text names the form's default fonts: a name the resources lack
      // falls back to the standard font of that short name.
      const Renderer::Options options = FieldRenderOptions();
      Renderer::Monitor* monitor = fieldText && WidgetAppearancesDetail::TextOrChoice(widget) ? fieldText : nullptr;
      renderer.Render(core, pageBox, rotation, Renderer::NoAdjustment, operators, form->Resources, options, monitor,
                      nullptr);
      ++drawn;
    } catch (const KOB::Errors&) {
      // One broken widget does not keep the others from being drawn.
    }
  }
  return drawn;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
