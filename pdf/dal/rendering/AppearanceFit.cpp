/*
 * Turns an appearance form into operators that draw it on a given rectangle. The form's box is
 * first carried through its matrix, then a fit from that upright box to the rectangle is computed,
 * and only then is the content parsed and framed. Both checks come before the parse, so a refusal
 * leaves the output as it was.
 */
#include "pdf/dal/rendering/AppearanceFit.h"

#include "common/Errors.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

// All four corners are needed because a rotation swaps the extremes: box 0 0 10 20 under matrix 0
// 1 -1 0 0 0 gives x from -20 to 0 and y from 0 to 10.
RectAltUS TransformedBBox(const double bbox[4], const double matrix[6]) {
  const double* m = matrix;
  double xs[4], ys[4];
  const double cx[4] = {bbox[0], bbox[2], bbox[2], bbox[0]}, cy[4] = {bbox[1], bbox[1], bbox[3], bbox[3]};
  for (int i = 0; i < 4; ++i) {
    xs[i] = m[0] * cx[i] + m[2] * cy[i] + m[4];
    ys[i] = m[1] * cx[i] + m[3] * cy[i] + m[5];
  }
  RectAltUS box;
  box.x1 = *std::min_element(xs, xs + 4);
  box.x2 = *std::max_element(xs, xs + 4);
  box.y1 = *std::min_element(ys, ys + 4);
  box.y2 = *std::max_element(ys, ys + 4);
  return box;
}

bool FittedFormOperators(const ADP::Stream_XObject_Form& form, const RectAltUS& rect, PDFVersion version,
                         ADP::Content::Operators& out) {
  const double* b = form.BBox;
  const double* m = form.Matrix;
  const RectAltUS box = TransformedBBox(b, m);
  const double wt = box.x2 - box.x1, ht = box.y2 - box.y1;
  // Written as !(wt > 0) so that NaN is refused too.
  if (!(wt > 0) || !(ht > 0) || !std::isfinite(wt) || !std::isfinite(ht))
    return false;
  double a = 0, d = 0, e = 0, f = 0;
  try {
    const MatrixC2C fit = CreateFitMtx(box, rect);
    a = fit.a, d = fit.d, e = fit.e, f = fit.f;
  } catch (const KOB::Errors&) {
    return false; // a rect or a scale that is not finite
  }
  const std::string data = form.GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), version, false, out);
  // Each push_front lands before the last, so these lines read backwards: the stream runs q, fit,
  // form matrix, re, W, n. The clip is thus in the form's own coordinates, which pass through its
  // matrix first and the fit second.
  out.push_front(new ADP::Content::Operator_n());
  out.push_front(new ADP::Content::Operator_W());
  out.push_front(new ADP::Content::Operator_re(b[0], b[1], b[2] - b[0], b[3] - b[1]));
  out.push_front(new ADP::Content::Operator_cm(m[0], m[1], m[2], m[3], m[4], m[5]));
  out.push_front(new ADP::Content::Operator_cm(a, 0, 0, d, e, f));
  out.push_front(new ADP::Content::Operator_q());
  out.push_back(new ADP::Content::Operator_Q());
  return true;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
