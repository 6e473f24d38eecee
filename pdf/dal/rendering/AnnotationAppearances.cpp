#include "pdf/dal/rendering/AnnotationAppearances.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/OptionalContent.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

bool FrameGeneratedLook(const Annotation& annotation, ADP::Content::Operators& generated, const RectAltUS& clip,
                        ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) {
  const AnnotationPtrADP& entry = annotation.GetDictionary();
  typedef enum ADP::Dictionary_Annotation::Subtype Kind;
  const Kind kind = entry->Subtype;
  // Lines and open or closed paths show their whole shape, however
  // small their rectangle; other kinds keep to it.
  const bool whole = kind == Kind::Line || kind == Kind::PolyLine || kind == Kind::Polygon;
  if (!whole && (!(clip.x2 > clip.x1) || !(clip.y2 > clip.y1)))
    return false;
  // The constant opacity of shapes drawn from their keys.
  const bool shape = whole || kind == Kind::Square || kind == Kind::Circle;
  const double opacity = entry->markup.CA;
  if (shape && std::isfinite(opacity) && opacity < 1) {
    if (resources.IsEmpty())
      resources.New();
    ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs;
    gs.New();
    gs->CA.New();
    gs->CA->SetDouble(std::max(0.0, opacity));
    gs->ca.New();
    gs->ca->SetDouble(std::max(0.0, opacity));
    resources->ExtGState.items["AnnotationOpacity"] = gs;
    generated.push_front(new ADP::Content::Operator_gs("AnnotationOpacity"));
  }
  if (!whole) {
    generated.push_front(new ADP::Content::Operator_n());
    generated.push_front(new ADP::Content::Operator_W());
    generated.push_front(new ADP::Content::Operator_re(clip.x1, clip.y1, clip.x2 - clip.x1, clip.y2 - clip.y1));
  }
  generated.push_front(new ADP::Content::Operator_q());
  generated.push_back(new ADP::Content::Operator_Q());
  return true;
}

void DrawStoredAppearance(Renderer& renderer, const Annotation& annotation, const FormPtrADP& form,
                          const RectAltUS& target, const RectAltUS& area, const KOB::RightAnglesDegs& rotation) {
  if (annotation.GetDictionary().IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (form.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::AutoLockPtr pin(form);
  const Core::Ptr& core = annotation.GetCore();
  ADP::Content::Operators operators;
  if (!FittedFormOperators(*form, target, core->GetDocument().GetFormat().Version, operators)) {
    // A box of no area has no matrix that maps it: the fit says so.
    CreateFitMtx(TransformedBBox(form->BBox, form->Matrix), target);
    MUZ_THROW(ERR_WRONG_PARAM);
  }
  renderer.Render(core, area, rotation, Renderer::NoAdjustment, operators, form->Resources, AppearanceRenderOptions(),
                  nullptr, nullptr);
}

bool DrawAnnotationAppearance(Renderer& renderer, const Annotation& annotation, Annotation::Appearance appearance,
                              const RectAltUS& pageBox, const KOB::RightAnglesDegs& rotation,
                              AnnotationLooks::Look* look) {
  const FormPtrADP form = AnnotationLooks::GetDrawnStream(annotation, appearance);
  if (!form.IsEmpty()) {
    // Forms are fitted to the stored rectangle, not to one a kind grows;
    // the application's items show that Rect widened to whole pixels.
    DrawStoredAppearance(renderer, annotation, form, annotation.Annotation::GetRect(), pageBox, rotation);
    return true;
  }
  // The picture the caller built already, when it has one.
  AnnotationLooks::Look own;
  AnnotationLooks::Look* const drawing = look && !look->spent ? look : &own;
  if (drawing == &own)
    AnnotationLooks::Build(annotation, appearance, annotation.Annotation::GetRect(), own);
  drawing->spent = true;
  if (!drawing->built)
    return false;
  if (!FrameGeneratedLook(annotation, drawing->operators, drawing->clip, drawing->resources))
    return false;
  renderer.Render(annotation.GetCore(), pageBox, rotation, Renderer::NoAdjustment, drawing->operators,
                  drawing->resources, AppearanceRenderOptions(), nullptr, nullptr);
  return true;
}

bool IsAnnotationShown(const Annotation& annotation, bool print) {
  const AnnotationPtrADP& entry = annotation.GetDictionary();
  if (entry.IsEmpty())
    return false;
  const uint32_t flags = static_cast<uint32_t>(entry->F);
  // Hidden 2, Print 4, NoView 32.
  if ((flags & 2u) || (print ? !(flags & 4u) : (flags & 32u) != 0))
    return false;
  const OptionalContent optional(*annotation.GetCore());
  return optional.IsVisible(entry->OC_Group, entry->OC_Membership);
}

size_t DrawAnnotationAppearances(Renderer& renderer, const Page& page, const RectAltUS& pageBox,
                                 const KOB::RightAnglesDegs& rotation, bool print, AnnotationDrawnApart drawnApart) {
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& dictionary = page.GetDictionary();
  if (dictionary->Annots.IsEmpty())
    return 0;
  const Core::Ptr& core = page.GetCore();
  // Annotations of a layer that is off are not drawn.
  const OptionalContent optional(*core);
  size_t drawn = 0;
  // The list is copied: drawing may load objects and must not walk a list
  // that changes under it.
  std::vector<AnnotationPtrADP> entries;
  for (const auto& entry : *dictionary->Annots)
    if (!entry.second.IsEmpty())
      entries.push_back(entry.second);
  for (const AnnotationPtrADP& entry : entries) {
    try {
      const uint32_t flags = static_cast<uint32_t>(entry->F);
      // Hidden 2, Print 4, NoView 32.
      if ((flags & 2u) || (print ? !(flags & 4u) : (flags & 32u) != 0))
        continue;
      if (!optional.IsVisible(entry->OC_Group, entry->OC_Membership))
        continue;
      const Annotation::Ptr annotation = Annotation::Create(core, dictionary, entry);
      if (drawnApart && drawnApart(*annotation))
        continue;
      if (DrawAnnotationAppearance(renderer, *annotation, Annotation::N, pageBox, rotation))
        ++drawn;
    } catch (const KOB::Errors&) {
      // One broken appearance does not keep the others from being drawn.
    }
  }
  return drawn;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
