#include "pdf/dal/content/Redaction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/content/ImageToken.h"
#include "pdf/dal/content/PathToken.h"
#include "pdf/dal/content/VectorToken.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextToken.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace RedactionDetail {

namespace C = ADP::Content;

// a b c d e f; Then(m, n) maps by m, then by n.
typedef C::CTMatrix M;
M Then(const M& m, const M& n) { return C::ConcatenateMatrix(m, n); }

RectAltUS MapBox(const M& m, double x1, double y1, double x2, double y2) {
  const double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
  double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
  for (int i = 0; i < 4; ++i) {
    const double x = m[0] * xs[i] + m[2] * ys[i] + m[4], y = m[1] * xs[i] + m[3] * ys[i] + m[5];
    lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
  }
  return RectAltUS(lx, ly, hx, hy);
}

// Text whose matrix maps the axes onto the axes (upright, mirrored or turned
// by a right angle); exact comparisons.
bool Upright(const M& m) { return (m[0] == 0 && m[3] == 0) || (m[1] == 0 && m[2] == 0); }

// Strict overlap of two intervals: touching ends do not count; a zero-length
// interval overlaps when it lies strictly inside the other (a character
// without width inside the area goes too).
bool Overlaps(double a1, double a2, double b1, double b2) {
  if (a1 < a2)
    return a1 < b2 && a2 > b1;
  return a1 == a2 && b1 < a1 && a1 < b2;
}

bool Hits(const RectAltUS& r, const RectAltUS& area) {
  return Overlaps(r.x1, r.x2, area.x1, area.x2) && Overlaps(r.y1, r.y2, area.y1, area.y2);
}

bool IsPainting(C::OperatorType t) {
  switch (t) {
  case C::OP_S:
  case C::OP_s:
  case C::OP_f:
  case C::OP_f_star:
  case C::OP_B:
  case C::OP_B_star:
  case C::OP_b:
  case C::OP_b_star:
  case C::OP_n: return true;
  default: return false;
  }
}

// The colours a text operator paints with, read as a path token reads its
// own: text is painted with the same pen and brush.
class TextPaint : public PathToken {
public:
  TextPaint(const Core::Ptr& core, const Content::Ptr& content, const TextToken& text)
      : PathToken(Token::Text, core, content, text.GetTokenFirstOpIt()) {}
  bool GetStrokeMode() const override { return false; }
  void SetStrokeMode(bool) override { MUZ_THROW(ERR_NOT_IMPLEMENTED); }
  FillMode GetFillMode() const override { return FillMode::None; }
  void SetFillMode(FillMode) override { MUZ_THROW(ERR_NOT_IMPLEMENTED); }
  FillMode GetClipMode() const override { return FillMode::None; }
  void SetClipMode(FillMode) override { MUZ_THROW(ERR_NOT_IMPLEMENTED); }
  bool IsInside(const PointUS&) const override { return false; }
  RectAltOC GetBoundingRectO() const override { return RectAltOC(); }
  void Render(uint8_t*, uint32_t, uint32_t, DAL::ColorSpace, const std::vector<double>&, bool, int32_t,
              const RectAltUS&, const KOB::RightAnglesDegs&) const override {
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  }
  void Delete() override { MUZ_THROW(ERR_NOT_IMPLEMENTED); }
};

struct Box {
  RectAltUS rect;
  std::vector<double> rgb;
};

class Walker {
public:
  Walker(const Core::Ptr& core, const RectAltUS& area, RedactionReport& report)
      : m_core(core), m_area(area), m_report(report) {}

  // The content's tokens in order, with outer mapping the content's user
  // space into the redacted content's.
  void Walk(const Content::Ptr& content, const M& outer, int depth);

  std::vector<Box> boxes;

private:
  void Text(const Content::Ptr& content, TextToken& token, const M& outer);
  // Counts a graphic whose box (in its content's user space) overlaps; one
  // whose box cannot be read counts too (nothing says it lies elsewhere).
  template <class Tok> void Graphic(const Tok& token, const M& outer, size_t& count) {
    RectAltUS box;
    try {
      box = token.GetBoundingRectF();
    } catch (const KOB::Errors&) {
      ++count;
      return;
    }
    if (Hits(MapBox(outer, box.x1, box.y1, box.x2, box.y2), m_area))
      ++count;
  }
  std::vector<double> Colour(const Content::Ptr& content, const TextToken& token, bool fill) const;

  Core::Ptr m_core;
  RectAltUS m_area;
  RedactionReport& m_report;
  std::vector<const void*> m_activeForms;
};

void Walker::Walk(const Content::Ptr& content, const M& outer, int depth) {
  C::Operators& ops = content->GetOperators();
  const ADP::Dictionary_ResourcePtr resources = content->GetResources();
  std::vector<M> saved;
  M ctm = C::IdentityCTMatrix();
  const auto version = m_core->GetDocument().GetFormat().Version;
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::Operator* op = *it;
    // An operator given more operands than it takes is drawn with the last
    // ones: the text it shows goes like any other, and its state and forms
    // count where they are drawn.
    std::vector<std::unique_ptr<C::Operator>> made;
    if (op->GetType() == C::OP_Undocumented) {
      if (TextToken::IsAnchor(*op, *m_core)) {
        TextToken token(m_core, content, it);
        Text(content, token, outer);
        continue;
      }
      made = static_cast<const C::Operator_Undocumented*>(op)->WithLastOperands(version);
      if (made.size() == 1 && made[0]->GetType() != C::OP_BI_ID_EI && !IsPainting(made[0]->GetType()) &&
          (made[0]->GetType() != C::OP_Do ||
           !(resources &&
             resources->XObject.items1.count(static_cast<const C::Operator_Do*>(made[0].get())->xObjectName))))
        op = made[0].get();
    }
    const C::OperatorType t = op->GetType();
    switch (t) {
    case C::OP_q: saved.push_back(ctm); break;
    case C::OP_Q:
      if (!saved.empty()) {
        ctm = saved.back();
        saved.pop_back();
      }
      break;
    case C::OP_cm: {
      const double* v = static_cast<const C::Operator_cm*>(op)->matrix;
      ctm = Then(M{{v[0], v[1], v[2], v[3], v[4], v[5]}}, ctm);
      break;
    }
    case C::OP_TJ: {
      TextToken token(m_core, content, it);
      Text(content, token, outer);
      break;
    }
    case C::OP_BI_ID_EI: {
      const ImageToken token(m_core, content, it);
      Graphic(token, outer, m_report.keptImages);
      break;
    }
    case C::OP_Do: {
      if (!resources)
        break;
      const std::string& name = static_cast<const C::Operator_Do*>(op)->xObjectName;
      if (resources->XObject.items1.count(name)) {
        const ImageToken token(m_core, content, it);
        Graphic(token, outer, m_report.keptImages);
        break;
      }
      const auto found = resources->XObject.items3.find(name);
      if (found == resources->XObject.items3.end() || !found->second || depth >= Redaction::MaxFormDepth)
        break;
      const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form = found->second;
      if (std::find(m_activeForms.begin(), m_activeForms.end(), &*form) != m_activeForms.end())
        break;
      const double* f = form->Matrix;
      const M inner = Then(Then(M{{f[0], f[1], f[2], f[3], f[4], f[5]}}, ctm), outer);
      m_activeForms.push_back(&*form);
      try {
        Walk(m_core->GetContent(form), inner, depth + 1);
      } catch (...) {
        m_activeForms.pop_back();
        throw;
      }
      m_activeForms.pop_back();
      break;
    }
    default:
      if (IsPainting(t)) {
        const VectorToken token(m_core, content, it);
        // A path that only clips paints nothing.
        if (token.GetStrokeMode() || token.GetFillMode() != FillMode::None)
          Graphic(token, outer, m_report.keptPaths);
      }
      break;
    }
  }
}

std::vector<double> Walker::Colour(const Content::Ptr& content, const TextToken& token, bool fill) const {
  std::vector<double> rgb;
  try {
    const TextPaint paint(m_core, content, token);
    rgb = fill ? paint.GetFillColor(ColorSpaceSRGB) : paint.GetStrokeColor(ColorSpaceSRGB);
  } catch (const KOB::Errors&) {
    rgb.clear(); // a pattern or a colour space the content does not name: black
  }
  if (rgb.size() != 3)
    rgb.assign(3, 0.0);
  for (double& v : rgb)
    v = std::isfinite(v) ? std::min(1.0, std::max(0.0, v)) : 0.0;
  return rgb;
}

// Whether a Tf sets the font in effect at the token: one whose font the
// resources lack is text that cannot be placed, while a text without any
// font shows nothing.
bool SetByTf(const Content::Ptr& content, const TextToken& token) {
  TextObject::OpIt it;
  try {
    it = token.GetTffsOpIt(token.GetTokenFirstOpIt());
  } catch (const KOB::Errors&) {
    return false;
  }
  return it != content->GetOperators().end() && *it && (*it)->GetType() == C::OP_Tf;
}

void Walker::Text(const Content::Ptr& content, TextToken& token, const M& outer) {
  const TextToken::Tffs tffs = token.GetTffs();
  if (!tffs.font) {
    // Without a Tf nothing is shown; a font name the resources lack is text
    // that cannot be placed.
    if (SetByTf(content, token))
      ++m_report.unreadFonts;
    return;
  }
  TextToken::OldChars chars;
  double line[6];
  bool horizontal = true;
  try {
    token.GetChars(chars);
    token.GetLineMatrix(line);
    horizontal = m_core->GetFonts().CacheFont(tffs.font)->IsHorizontal();
  } catch (const KOB::Errors&) {
    ++m_report.unreadFonts;
    return;
  }
  const M full = Then(M{{line[0], line[1], line[2], line[3], line[4], line[5]}}, outer);
  std::vector<RectAltUS> placed(chars.size());
  std::vector<bool> hit(chars.size(), false);
  size_t hits = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const TextToken::OldChar& c = chars[i];
    placed[i] = MapBox(full, c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2);
    hit[i] = Hits(placed[i], m_area);
    hits += hit[i];
  }
  if (hits == 0)
    return;
  if (!Upright(full)) {
    m_report.keptTurnedChars += hits;
    return;
  }
  // Boxes, one per run of removed characters, in the colour the text is
  // painted with; text that paints nothing (invisible, clip only) gets none.
  const int32_t mode = token.GetTmode();
  const bool visible = mode != 3 && mode != 7;
  const bool fills = mode == 0 || mode == 2 || mode == 4 || mode == 6;
  const std::vector<double> rgb = visible ? Colour(content, token, fills) : std::vector<double>();
  struct Run {
    size_t first, count;
  };
  std::vector<Run> runs;
  TextToken::OldChars kept;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (!hit[i]) {
      kept.push_back(chars[i]);
      continue;
    }
    const bool joins = i > 0 && hit[i - 1];
    if (joins) {
      ++runs.back().count;
    } else {
      runs.push_back({i, 1});
    }
    if (!visible)
      continue;
    if (joins) {
      RectAltUS& r = boxes.back().rect;
      r = RectAltUS(std::min(r.x1, placed[i].x1), std::min(r.y1, placed[i].y1), std::max(r.x2, placed[i].x2),
                    std::max(r.y2, placed[i].y2));
    } else {
      boxes.push_back({placed[i], rgb});
    }
  }
  // From the back, so that the earlier runs keep their positions.
  for (size_t r = runs.size(); r-- > 0;)
    token.RemoveChars(runs[r].first, runs[r].count);
  m_report.removedChars += hits;
  // Removing characters moves those behind them along the line (across it
  // for horizontal writing, down it for vertical): each character that
  // moved is put back once, in order, until none differs.
  const auto along = [horizontal](const TextToken::OldChar& c) { return horizontal ? c.rect.x1 : c.rect.y2; };
  std::vector<bool> corrected(kept.size(), false);
  for (size_t round = 0; round <= kept.size(); ++round) {
    TextToken::OldChars now;
    token.GetChars(now);
    if (now.size() != kept.size())
      MUZ_THROW(ERR_INCONSISTENCY, static_cast<uint64_t>(kept.size()), static_cast<uint64_t>(now.size()));
    size_t k = 0;
    while (k < kept.size() && (corrected[k] || std::fabs(along(kept[k]) - along(now[k])) <= 1e-6))
      ++k;
    if (k == kept.size())
      break;
    token.OffsetChar(k, along(kept[k]) - along(now[k]));
    corrected[k] = true;
  }
}

// Form fields and annotations over the area: their appearances are drawn
// apart from the page's content. Links and pop-ups show no text of their own.
size_t AnnotationsOver(const Content& content, const RectAltUS& area) {
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page = content.GetPage();
  if (page.IsEmpty() || page->Annots.IsEmpty())
    return 0;
  size_t count = 0;
  for (const auto& entry : *page->Annots) {
    const double* r = nullptr;
    if (!entry.first.IsEmpty())
      r = entry.first->Rect;
    else if (!entry.second.IsEmpty() && entry.second->Subtype != ADP::Dictionary_Annotation::Subtype::Link &&
             entry.second->Subtype != ADP::Dictionary_Annotation::Subtype::Popup)
      r = entry.second->Rect;
    if (r && Hits(RectAltUS(r[0], r[1], r[2], r[3]), area))
      ++count;
  }
  return count;
}

// Paints the boxes at the end of content, from the default graphics state:
// what was drawn before is wrapped in q ... Q (with as many q as its own
// unmatched Q need, and a Q for each q it leaves open). Consecutive boxes of
// one colour are one path.
void Paint(const Core::Ptr& core, const Content::Ptr& content, const std::vector<Box>& boxes) {
  if (boxes.empty())
    return;
  C::Operators& ops = content->GetOperators();
  int64_t depth = 0, lowest = 0;
  for (const C::Operator* op : ops) {
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (op->GetType() == C::OP_q)
      ++depth;
    else if (op->GetType() == C::OP_Q)
      lowest = std::min(lowest, --depth);
  }
  const int64_t opened = 1 - lowest;
  for (int64_t i = 0; i < opened; ++i)
    content->InsertOperator(ops.begin(), new C::Operator_q());
  for (int64_t i = 0; i < opened + depth; ++i)
    content->InsertOperator(ops.end(), new C::Operator_Q());
  PathOC path;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const RectAltUS& r = boxes[i].rect;
    const double xs[5] = {r.x1, r.x2, r.x2, r.x1, r.x1}, ys[5] = {r.y1, r.y1, r.y2, r.y2, r.y1};
    for (int k = 0; k < 5; ++k) {
      PathElement e;
      e.kind = k == 0 ? PathElement::MoveTo : PathElement::LineTo;
      e.p3 = PointUS(xs[k], ys[k]);
      path.push_back(e);
    }
    PathElement close;
    close.kind = PathElement::ClosePath;
    path.push_back(close);
    if (i + 1 < boxes.size() && boxes[i + 1].rgb == boxes[i].rgb)
      continue;
    const OpIt at = content->InsertOperator(ops.end(), new C::Operator_f());
    VectorToken token(core, content, at, path, FillMode::NonZeroWinding, false, MatrixOC2US());
    token.SetFillColor(ColorSpaceSRGB, boxes[i].rgb);
    path.clear();
  }
}

} // namespace RedactionDetail

RedactionReport Redaction::Redact(const Core::Ptr& core, const Content::Ptr& content, const RectAltUS& area) {
  using namespace RedactionDetail;
  if (!core || !content)
    MUZ_THROW(ERR_WRONG_PARAM);
  const double edges[4] = {area.x1, area.y1, area.x2, area.y2};
  for (double v : edges)
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  if (!(area.x1 < area.x2) || !(area.y1 < area.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  RedactionReport report;
  Walker walker(core, area, report);
  walker.Walk(content, C::IdentityCTMatrix(), 0);
  report.keptAnnotations = AnnotationsOver(*content, area);
  if (report.removedChars == 0)
    return report;
  Paint(core, content, walker.boxes);
  report.boxes = walker.boxes.size();
  core->GetDocument().SetFullSave();
  return report;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
