// The text object's drawing of itself. It lives with the renderer, which
// is built on the text model; the two archives are linked together
// (pdf/CMakeLists.txt).
#include "pdf/dal/text/TextObject.h"

#include "common/Matrix.h"
#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/dal/rendering/RenderingMonitor.h"
#include "pdf/dal/text/TextToken.h"

#include <algorithm>
#include <memory>
#include <vector>
#include "pdf/dal/text/Affine6.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextObjectRenderDetail {

namespace C = ADP::Content;

using M6 = Affine6;

template <class M> M6 From(const M& m) {
  M6 r;
  r.a = m.a, r.b = m.b, r.c = m.c, r.d = m.d, r.e = m.e, r.f = m.f;
  return r;
}

bool IsIdentity(const M6& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0; }

} // namespace TextObjectRenderDetail

void TextObject::Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                        const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                        const KOB::RightAnglesDegs& rotation) const {
  using namespace TextObjectRenderDetail;
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const OpIt anchor = GetOpIt();
  const OpIt lineFirst = GetLineFirstOpIt(anchor);
  const OpIt last = GetTokenLastOpIt();
  C::Operators& ops = GetContent()->GetOperators();
  const OpIt end = ops.end();

  // The placement: the CTM, and the line matrix of the anchor's line in the
  // content's own space (the text-to-user record times the inverted CTM).
  const M6 ctm = From(Token::GetTransMtxF());
  const KOB::Matrix<ContentSpace, UserSpace> ctmMatrix(ctm.a, ctm.b, ctm.c, ctm.d, ctm.e, ctm.f);
  const M6 inverse = From(ctmMatrix.GetInverted()); // "KOB::operationNotAvailable" when singular
  const M6 line = Multiply(From(GetTransMtxF()), inverse);

  // The operators that give the state in effect at the line's start.
  const TextToken lineToken(GetCore(), GetContent(), lineFirst);
  const PathToken& atLine = lineToken;
  OpIt strokeSpace = end, strokeColour = end, fillSpace = end, fillColour = end;
  std::vector<double> values;
  atLine.GetStrokeColor(strokeSpace, strokeColour, values);
  atLine.GetFillColor(fillSpace, fillColour, values);
  OpIt lineWidth = end, lineCap = end, lineJoin = end, miterLimit = end, dash = end;
  atLine.GetLineWidth(lineWidth);
  atLine.GetLineCap(lineCap);
  atLine.GetLineJoin(lineJoin);
  atLine.GetMiterLimit(miterLimit);
  atLine.GetLineDashPattern(dash);
  std::vector<OpIt> graphics = {strokeSpace};
  if (strokeColour != strokeSpace)
    graphics.push_back(strokeColour);
  graphics.push_back(fillSpace);
  if (fillColour != fillSpace)
    graphics.push_back(fillColour);
  graphics.insert(graphics.end(), {lineWidth, lineCap, lineJoin, miterLimit, dash});
  const std::vector<OpIt> text = {GetTcOpIt(lineFirst),   GetTwOpIt(lineFirst),
                                  GetThOpIt(lineFirst),   last != anchor ? GetTlOpIt(lineFirst) : end,
                                  GetTffsOpIt(lineFirst), GetTmodeOpIt(lineFirst),
                                  GetTriseOpIt(lineFirst)};

  // A list position without an operator fails here, before anything is
  // drawn, as the model's other line walks fail on it.
  //
  // Every graphics state in effect at the line's start goes first, in
  // content order: its transparency (a soft mask, an alpha, a blend mode)
  // is part of how the page shows the glyphs, and none of the lookups above
  // names a gs that sets only that. The explicit setters follow and win.
  std::vector<OpIt> states;
  {
    auto it = lineFirst;
    size_t depth = 0;
    while (it != ops.begin()) {
      --it;
      if (!*it)
        MUZ_THROW(ERR_INCONSISTENCY);
      const C::OperatorType t = (*it)->GetType();
      if (t == C::OP_Q)
        ++depth;
      else if (t == C::OP_q && depth > 0)
        --depth;
      else if (t == C::OP_gs && depth == 0)
        states.push_back(it);
    }
    std::reverse(states.begin(), states.end());
  }

  C::Operators list;
  if (!IsIdentity(ctm))
    list.push_back(new C::Operator_cm(ctm.a, ctm.b, ctm.c, ctm.d, ctm.e, ctm.f));
  for (const OpIt& it : states)
    list.push_back((*it)->Clone());
  for (const OpIt& it : graphics)
    if (it != end)
      list.push_back((*it)->Clone());
  list.push_back(new C::Operator_BT());
  if (!IsIdentity(line))
    list.push_back(new C::Operator_Tm(line.a, line.b, line.c, line.d, line.e, line.f));
  for (const OpIt& it : text)
    if (it != end)
      list.push_back((*it)->Clone());
  std::unique_ptr<RenderingMonitor> monitor;
  for (OpIt it = lineFirst; it != end; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    C::Operator* copy = (*it)->Clone();
    list.push_back(copy);
    if (it == anchor)
      monitor.reset(new RenderingMonitor(copy));
    if (it == last)
      break;
  }
  list.push_back(new C::Operator_ET());
  if (!monitor)
    MUZ_THROW(ERR_INCONSISTENCY);

  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  renderer.Render(GetCore(), area, rotation, Rendering::Renderer::NoAdjustment, list, GetContent()->GetResources(),
                  Rendering::Renderer::Options(), monitor.get(), nullptr);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
