#pragma once
// Content text for generated widget appearances (push buttons, radio
// buttons): numbers and colour operators as appearance content writes them,
// and the paths the builders share.
#include "pdf/PDFVersion.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/forms/AppearanceText.h"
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

struct Ops {
  explicit Ops(PDFVersion version_) : version(version_) {}
  PDFVersion version;
  std::string out;
  Ops& N(double v) {
    out += AppearanceNumber(v) + " ";
    return *this;
  }
  Ops& Op(const char* op) {
    out += op;
    out += "\n";
    return *this;
  }
  // Nothing for a colour of no components (no border or background). The
  // operator is the form field's own, written by the content writer, so a
  // count other than 1, 3 or 4 stops the build instead of drawing a guess.
  Ops& Color(const std::vector<double>& c, bool stroking, double factor) {
    if (c.empty())
      return *this;
    ADP::Content::Operators list;
    list.push_back(FormField::CreateColorOp(stroking, c, factor));
    std::string bytes;
    ADP::Content::WriteOperators(list, version, COS::Compression(), std::make_shared<IO::StringBuffer>(bytes));
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\n' || bytes.back() == '\r'))
      bytes.pop_back();
    out += bytes + "\n";
    return *this;
  }
  Ops& Re(double x, double y, double w, double h) { return N(x).N(y).N(w).N(h).Op("re"); }
  Ops& M(double x, double y) { return N(x).N(y).Op("m"); }
  Ops& L(double x, double y) { return N(x).N(y).Op("l"); }
  Ops& C(double x1, double y1, double x2, double y2, double x3, double y3) {
    return N(x1).N(y1).N(x2).N(y2).N(x3).N(y3).Op("c");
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
  Ops& RoundRect(double x, double y, double w, double h, double r) {
    const double k = Kappa * r;
    M(x, y + r);
    L(x, y + h - r);
    C(x, y + h - r + k, x + r - k, y + h, x + r, y + h);
    L(x + w - r, y + h);
    C(x + w - r + k, y + h, x + w, y + h - r + k, x + w, y + h - r);
    L(x + w, y + r);
    C(x + w, y + r - k, x + w - r + k, y, x + w - r, y);
    L(x + r, y);
    C(x + r - k, y, x, y + r - k, x, y + r);
    return Op("h");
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
