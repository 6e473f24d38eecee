// One annotation drawn on its own, for callers that cache each annotation's
// picture apart from the page (the application's on-page items). It goes
// through the same drawing as the page's annotations, so that both agree.
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationBuiltLook.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

bool Annotation::Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                        std::vector<double> background, bool alpha, int32_t stride, const RectAltUS& rect,
                        const KOB::RightAnglesDegs& rotation) const {
  return Render(appearance, buffer, width, height, colorSpace, std::move(background), alpha, stride, rect, rotation,
                nullptr);
}

bool Annotation::Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                        std::vector<double> background, bool alpha, int32_t stride, const RectAltUS& rect,
                        const KOB::RightAnglesDegs& rotation, std::shared_ptr<BuiltLook> look) const {
  if (appearance != N && appearance != R && appearance != D)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(appearance));
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2) || !std::isfinite(rect.x2 - rect.x1) ||
      !std::isfinite(rect.y2 - rect.y1))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (rotation.degrees % 90 != 0 || rotation.degrees >= 360)
    MUZ_THROW(ERR_WRONG_PARAM, rotation.degrees);
  Rendering::Renderer renderer(buffer, width, height, colorSpace, std::move(background), alpha, stride, rect);
  renderer.UseOwnDrawingGlyphs(*GetCore());
  return Rendering::DrawAnnotationAppearance(renderer, *this, appearance, rect, rotation, look.get());
}

bool Annotation::RenderExisting(Rendering::Renderer& renderer, const FormPtrADP& form, const RectAltUS& area,
                                const KOB::RightAnglesDegs& rotation) const {
  Check();
  if (form.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::AutoLockPtr pin(form);
  const double* b = form->BBox;
  const double* m = form->Matrix;
  // The box mapped through the form matrix, fitted onto the rectangle.
  double xs[4], ys[4];
  const double cx[4] = {b[0], b[2], b[2], b[0]}, cy[4] = {b[1], b[1], b[3], b[3]};
  for (int i = 0; i < 4; ++i) {
    xs[i] = m[0] * cx[i] + m[2] * cy[i] + m[4];
    ys[i] = m[1] * cx[i] + m[3] * cy[i] + m[5];
  }
  const double tx1 = *std::min_element(xs, xs + 4), tx2 = *std::max_element(xs, xs + 4);
  const double ty1 = *std::min_element(ys, ys + 4), ty2 = *std::max_element(ys, ys + 4);
  // Forms are fitted to the stored rectangle, not to one a kind grows.
  const RectAltUS rect = Annotation::GetRect();
  if (!(tx2 > tx1) || !(ty2 > ty1) || !std::isfinite(tx2 - tx1) || !std::isfinite(ty2 - ty1))
    return false;
  const double a = (rect.x2 - rect.x1) / (tx2 - tx1), d = (rect.y2 - rect.y1) / (ty2 - ty1);
  const double e = rect.x1 - tx1 * a, f = rect.y1 - ty1 * d;
  if (!std::isfinite(a) || !std::isfinite(d) || !std::isfinite(e) || !std::isfinite(f))
    return false;
  ADP::Content::Operators operators;
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), m_core->GetDocument().GetFormat().Version,
                              false, operators);
  operators.push_front(new ADP::Content::Operator_n());
  operators.push_front(new ADP::Content::Operator_W());
  operators.push_front(new ADP::Content::Operator_re(b[0], b[1], b[2] - b[0], b[3] - b[1]));
  operators.push_front(new ADP::Content::Operator_cm(m[0], m[1], m[2], m[3], m[4], m[5]));
  operators.push_front(new ADP::Content::Operator_cm(a, 0, 0, d, e, f));
  operators.push_front(new ADP::Content::Operator_q());
  operators.push_back(new ADP::Content::Operator_Q());
  Rendering::Renderer::Options options;
  options.minimumLineWidth = true;
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, operators, form->Resources, options,
                  nullptr, nullptr);
  return true;
}

bool Annotation::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                               const KOB::RightAnglesDegs& rotation, BuiltLook* look) const {
  Check();
  // Kinds that can draw themselves from their keys do so, from the drawing
  // the caller built already when it has one.
  ADP::Content::Operators own;
  RectAltUS ownClip;
  const bool prebuilt = look && !look->spent;
  if (prebuilt) {
    look->spent = true;
    if (!look->built)
      return false;
  } else if (!BuildMissingAppearance(own, ownClip, appearance, Annotation::GetRect())) {
    return false;
  }
  ADP::Content::Operators& generated = prebuilt ? look->operators : own;
  const RectAltUS clip = prebuilt ? look->clip : ownClip;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = MissingAppearanceResources();
  if (!Rendering::FrameGeneratedLook(*this, generated, clip, resources))
    return false;
  Rendering::Renderer::Options options;
  options.minimumLineWidth = true;
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, generated, resources, options, nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
