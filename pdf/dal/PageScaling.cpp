// Page::Scale and the scaling of annotations and widgets.
#include "pdf/dal/PageScaling.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/forms/FormField.h"

#include <string>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageScalingDetail {

// Written as a negated comparison so that NaN, which compares false with everything, is refused
// along with zero and negative factors.
void CheckFactor(double factor) {
  if (!(factor > 0))
    MUZ_THROW(ERR_WRONG_PARAM, factor);
}

RectAltUS Scaled(RectAltUS rect, double factor) {
  // Corner by corner, not reordered.
  rect.x1 *= factor;
  rect.y1 *= factor;
  rect.x2 *= factor;
  rect.y2 *= factor;
  return rect;
}

// Builds a new rectangle instead of changing the given one: an inherited box belongs to a parent
// node of the page tree, and altering it there would resize other pages too.
ADP::Memory::SwapablePtr<ADP::Rectangle> ScaledBox(const ADP::Memory::SwapablePtr<ADP::Rectangle>& box, double factor) {
  return ADP::Memory::SwapablePtr<ADP::Rectangle>(
      new ADP::Rectangle(box->left.GetDouble() * factor, box->bottom.GetDouble() * factor,
                         box->right.GetDouble() * factor, box->top.GetDouble() * factor));
}

// Deepest reply chain followed.
constexpr size_t MaxReplyDepth = 1024;

// The annotation, its replies and state replies and its markup pop-up, each
// once: the set stops a damaged file's reply cycle, the depth bounds a chain.
void ScaleAnnotOnce(const std::shared_ptr<Annotation>& annotation, double factor,
                    std::unordered_set<const void*>& done, size_t depth = 0) {
  if (!annotation)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (depth > MaxReplyDepth)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  // The key is the dictionary, not the handle, so two handles over one annotation count as one. It
  // is inserted before the recursion below, which is what ends a cycle.
  if (!done.insert(annotation->GetDictionary().GetRef()).second)
    return;
  annotation->SetRect(Scaled(annotation->GetRect(), factor));
  const bool root = annotation->IsRoot();
  const bool reply = !root && annotation->IsReply();
  if (root || reply)
    for (const std::shared_ptr<Annotation>& child : annotation->GetReplies())
      ScaleAnnotOnce(child, factor, done, depth + 1);
  // State replies are followed from a state reply as well, whereas ordinary replies are followed
  // only from a root or a reply.
  if (root || reply || annotation->IsStateReply())
    for (const std::shared_ptr<StickyNote>& state : annotation->GetStateReplies())
      ScaleAnnotOnce(state, factor, done, depth + 1);
  if (annotation->IsMarkupPopup() || !annotation->IsMarkupAnnotation())
    return;
  const auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(annotation);
  if (!markup)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int32_t>(annotation->GetType())));
  if (const std::shared_ptr<Annotation> popup = markup->GetMarkupPopup())
    ScaleAnnotOnce(popup, factor, done, depth + 1);
}

} // namespace PageScalingDetail

void ScaleAnnot(const std::shared_ptr<Annotation>& annotation, double factor) {
  if (!annotation)
    MUZ_THROW(ERR_WRONG_PARAM);
  PageScalingDetail::CheckFactor(factor);
  if (factor == 1)
    return;
  // The set lives for one call only, so a second call scales the same annotations again.
  std::unordered_set<const void*> done;
  PageScalingDetail::ScaleAnnotOnce(annotation, factor, done);
}

void ScaleFormFields(const std::shared_ptr<FormField>& field, double factor) {
  if (!field)
    MUZ_THROW(ERR_WRONG_PARAM);
  PageScalingDetail::CheckFactor(factor);
  if (factor == 1)
    return;
  // Only this widget's rectangle changes; a field with several widgets needs one call for each.
  field->SetRect(PageScalingDetail::Scaled(field->GetRect(), factor));
}

void Page::Scale(double factor, bool keepUnit) {
  using namespace PageScalingDetail;
  Check();
  CheckFactor(factor);
  if (factor == 1)
    return;
  // The old unit is folded into the product. With unit 2 and factor 0.25 the product is 0.5: when
  // keepUnit is true the unit becomes 1 and everything below shrinks by 0.5, not by 0.25, so the
  // page still ends at a quarter of its former size.
  const double product = GetUserUnit() * factor;
  if (!keepUnit || product >= 1) {
    SetUserUnit(product);
    return;
  }
  SetUserUnit(1.0);
  GetContentEditor()->Scale(product);
  m_page.MarkModified();
  ADP::Dictionary_Page& page = *m_page;
  page.MediaBox = ScaledBox(GetInheritedMediaBox(m_page), product);
  const ADP::Memory::SwapablePtr<ADP::Rectangle> crop = GetInheritedCropBox(m_page);
  if (!crop.IsEmpty())
    page.CropBox = ScaledBox(crop, product);
  // Only boxes the page itself has are scaled. A missing one falls back to the crop box, which
  // already has its new size.
  for (ADP::Memory::SwapablePtr<ADP::Rectangle>* box : {&page.BleedBox, &page.TrimBox, &page.ArtBox})
    if (!box->IsEmpty())
      *box = ScaledBox(*box, product);
  // One set serves all the roots, so an annotation reachable from two of them is still scaled
  // once.
  std::unordered_set<const void*> done;
  for (const std::shared_ptr<Annotation>& annotation : GetRootAnnotations())
    ScaleAnnotOnce(annotation, product, done);
  // The root annotations leave widgets out, so these need their own pass; the list holds one form
  // field per widget.
  std::vector<std::shared_ptr<FormField>> fields;
  GetFormFields(fields);
  for (const std::shared_ptr<FormField>& field : fields)
    ScaleFormFields(field, product);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
