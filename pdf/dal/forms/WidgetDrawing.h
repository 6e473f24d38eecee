#pragma once
// Content for generated widget appearances (push buttons, radio buttons):
// the typed operators and the paths the builders share.
#include "pdf/PDFVersion.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_J.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace WidgetDrawing {

// Bézier control distance of a quarter circle, as the builders draw it.
constexpr double Kappa = 0.552;

// The typed operators of one appearance, appended in drawing order; the
// list is written as a whole once the drawing is complete.
struct Ops {
  ADP::Content::Operators list;
  Ops& Add(ADP::Content::Operator* op) {
    list.push_back(op);
    return *this;
  }
  Ops& Re(double x, double y, double w, double h) { return Add(new ADP::Content::Operator_re(x, y, w, h)); }
  Ops& M(double x, double y) { return Add(new ADP::Content::Operator_m(x, y)); }
  Ops& L(double x, double y) { return Add(new ADP::Content::Operator_l(x, y)); }
  Ops& C(double x1, double y1, double x2, double y2, double x3, double y3) {
    return Add(new ADP::Content::Operator_c(x1, y1, x2, y2, x3, y3));
  }
  Ops& n() { return Add(new ADP::Content::Operator_n()); }
  Ops& h() { return Add(new ADP::Content::Operator_h()); }
  Ops& f() { return Add(new ADP::Content::Operator_f()); }
  Ops& S() { return Add(new ADP::Content::Operator_S()); }
  Ops& W() { return Add(new ADP::Content::Operator_W()); }
  Ops& q() { return Add(new ADP::Content::Operator_q()); }
  Ops& Q() { return Add(new ADP::Content::Operator_Q()); }
  Ops& LineWidth(double w) { return Add(new ADP::Content::Operator_w(w)); }
  Ops& Dash(const std::vector<double>& dashes) { return Add(new ADP::Content::Operator_d(dashes, 0)); }
  Ops& ButtCap() { return Add(new ADP::Content::Operator_J(ADP::Content::Operator_J::ButtCap)); }
  Ops& Gray(double g) { return Add(new ADP::Content::Operator_g(g)); }
  // Nothing for a colour of no components (no border or background). The
  // operator is the form field's own, so a count other than 1, 3 or 4 stops
  // the build instead of drawing a guess.
  Ops& Color(const std::vector<double>& c, bool stroking, double factor) {
    if (c.empty())
      return *this;
    return Add(FormField::CreateColorOp(stroking, c, factor));
  }
  // A circle of radius r about (cx, cy), four curves from its left point.
  Ops& Circle(double cx, double cy, double r) {
    const double k = Kappa * r;
    M(cx - r, cy);
    C(cx - r, cy + k, cx - k, cy + r, cx, cy + r);
    C(cx + k, cy + r, cx + r, cy + k, cx + r, cy);
    C(cx + r, cy - k, cx + k, cy - r, cx, cy - r);
    return C(cx - k, cy - r, cx - r, cy - k, cx - r, cy);
  }
  // The rectangle (x, y, w, h) with corners of radius r (closed).
  Ops& RoundRect(double x, double y, double w, double ht, double r) {
    const double k = Kappa * r;
    M(x, y + r);
    L(x, y + ht - r);
    C(x, y + ht - r + k, x + r - k, y + ht, x + r, y + ht);
    L(x + w - r, y + ht);
    C(x + w - r + k, y + ht, x + w, y + ht - r + k, x + w, y + ht - r);
    L(x + w, y + r);
    C(x + w, y + r - k, x + w - r + k, y, x + w - r, y);
    L(x + r, y);
    C(x + r - k, y, x, y + r - k, x, y + r);
    return h();
  }
  // The list as the content writer writes it at version with options.
  std::string Write(PDFVersion version, const COS::Compression& options = COS::Compression()) {
    std::string bytes;
    ADP::Content::WriteOperators(list, version, options, std::make_shared<IO::StringBuffer>(bytes));
    return bytes;
  }
};

// A number fit for content: finite and within what the renderer draws.
inline double Finite(double v, double fallback = 0) {
  return std::isfinite(v) ? std::max(-1e7, std::min(1e7, v)) : fallback;
}

} // namespace WidgetDrawing
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
