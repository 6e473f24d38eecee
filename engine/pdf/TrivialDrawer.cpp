/*
 * Walks the operators of a page and of the forms it draws, and reports text runs and stroked
 * outlines to a sink, in the page's original space. Draw takes the lock, Walk sets up the first
 * state, clip and resources, and DrawOperator then handles one operator at a time. It updates the
 * current state and path, and hands painting to PaintPath, text to ShowText and forms to DrawForm,
 * which calls back into DrawOperator. DrawForm has to push and pop states and resources in step,
 * so that a form leaves its invoker's graphics state as it was.
 */
#include "engine/pdf/TrivialDrawer.h"

#include "engine/Raise.h"
#include "engine/pdf/ColorToRGB.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_CS.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_SC.h"
#include "pdf/adp/content/Operator_SCN.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_cs.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_sc.h"
#include "pdf/adp/content/Operator_scn.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operator_y.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/rendering/ConvClipper.h"

#include <agg_curves.h>

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

using namespace MUZ::ADP::Content;

namespace TrivialDrawerDetail {

// A colour the operator does not paint with.
constexpr ARGB kNone = 0x00FFFFFFu;
// Paths with more vertices than this take no more (hostile content).
constexpr unsigned kMaxPathVertices = 1u << 22;

// Checked before a computed matrix replaces a stored one: a single NaN or infinity kept in the ctm
// or a text matrix would spread to every point mapped after it.
bool Finite(const agg::trans_affine& m) {
  return std::isfinite(m.sx) && std::isfinite(m.shy) && std::isfinite(m.shx) && std::isfinite(m.sy) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// NaN compares false with 0 and so gives 0, which keeps the cast to an integer in Pack defined.
double Clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

// The engine's packing of an RGB colour, with the state's alpha in the top byte.
ARGB Pack(const double (&rgb)[3], double alpha) {
  const ARGB c = Document::ColorValuesToColor(WRT::sRGB, {rgb[0], rgb[1], rgb[2]});
  // The alpha is cut, not rounded: 0.5 gives 127.5 and so 0x7F in the top byte. White with alpha 0
  // packs to the same value as kNone, so PaintPath reports no stroke for it.
  return (c & 0x00FFFFFFu) | static_cast<ARGB>(Clamp01(alpha) * 255.0) << 24;
}

PointO Map(const agg::trans_affine& m, double x, double y) {
  // The arguments are copies, transformed in place. Clamping follows the transform, as a large ctm
  // can carry a modest point out of range.
  m.transform(&x, &y);
  return PointO(MUZ::AGG::ClampCoordinate(x), MUZ::AGG::ClampCoordinate(y));
}

// UTF-16 to wide characters (whole code points); a lone surrogate stays as it is.
std::wstring Wide(const std::u16string& s) {
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    // A high surrogate is joined with the next unit only if that is a low one. D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra step of i passes over the second
    // half. This needs a wchar_t that holds a whole code point, as on Linux.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else {
      out += static_cast<wchar_t>(c);
    }
  }
  return out;
}

} // namespace TrivialDrawerDetail

// The base class is initialised first and gets a copy of page_; moving from it into pdfPage
// afterwards therefore takes nothing from the base.
TrivialDrawer::TrivialDrawer(Document* document_, std::shared_ptr<Page> page_, bool textEnabled_, bool vgEnabled_,
                             Sink* sink_)
    : WRT::TrivialDrawer(document_, page_, textEnabled_, vgEnabled_, sink_), pdfDocument(document_),
      pdfPage(std::move(page_)) {
  if (!pdfPage)
    WRT_THROW(wrongParam);
  core = pdfDocument->GetDocumentMUZ()->GetCore();
}

TrivialDrawer::~TrivialDrawer() {}

void TrivialDrawer::Draw(ProgressMonitor* monitor) {
  MUZ::DAL::Core::AutoLock lock(core);
  // Declared after the lock, so it is destroyed before the lock is let go: the shared walk state
  // is cleared while still protected, on a normal return as on an exception. The counters must go
  // back to 0, or the limits on forms and operators would carry over into the next Draw.
  struct End {
    TrivialDrawer& d;
    ~End() {
      d.stateStack.clear();
      d.stateStackFloor = 0;
      d.operatorCounter = 0;
      d.allOperators = 0;
      d.formRuns = 0;
      d.resourceStack.clear();
      d.formsInProgress.clear();
      d.path.remove_all();
      d.progress.reset();
    }
  } end{*this};
  // Engine errors pass through unchanged, with the code they were raised with; other exceptions
  // are turned into KOB::Errors, so callers have one type to catch.
  try {
    Walk(monitor);
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::exception& e) {
    // The caller learns what went wrong, not only that something did.
    throw KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
  } catch (...) {
    WRT_THROW(unknown);
  }
}

void TrivialDrawer::Walk(ProgressMonitor* monitor) {
  using namespace TrivialDrawerDetail;
  stateStack.clear();
  stateStackFloor = 0;
  path.remove_all();
  clipPending = false;
  state = std::make_shared<TrivialGraphicsState>();
  state->core = core;
  state->strokeColorSpace.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  state->fillColorSpace.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  const KOB::SimpleMatrix<MUZ::UserSpace, Space> m = pdfPage->GetUserToOriginalSpaceMatrix();
  // The ctm starts as user space to original space, with the declared rotation and not the
  // detected one. For an unrotated 612 by 792 box at the origin and a factor of 1, the point (72,
  // 720) lands at (72, 72), as y runs downwards there.
  state->ctm = agg::trans_affine(m.a, m.b, m.c, m.d, m.e, m.f);
  // The page rectangle, in original space, as the first clip.
  const RectAlt pageRect = pdfPage->GetRect();
  const KOB::RectAlt<OriginalSpace> r = pdfPage->GetInvertedOriginalMatrix().Transform(
      RectAlt(0, 0, pageRect.GetWidth(), pageRect.GetHeight()));
  // Turning the displayed rectangle back to original space can swap its corners, so they are put
  // in order again.
  const double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2), y1 = std::min(r.y1, r.y2),
               y2 = std::max(r.y1, r.y2);
  state->clipPath.move_to(x1, y1);
  state->clipPath.line_to(x2, y1);
  state->clipPath.line_to(x2, y2);
  state->clipPath.line_to(x1, y2);
  state->clipPath.end_poly(agg::path_flags_close);
  // 1 stands for the nonzero rule, as pft in PaintPath reads it. The value is copied along with
  // the state by q and by forms.
  state->clipRule = 1;
  // Throws when neither the page nor an ancestor has resources, which ends the drawing before its
  // first operator.
  resources = pdfPage->GetResourcesADP();
  MUZ::DAL::Core::AutoContentRelease release(core);
  // The shared pointer is held for the whole loop, because the operators are used through plain
  // pointers.
  std::shared_ptr<MUZ::DAL::Content> content = core->GetContent(pdfPage->GetPageADP());
  const Operators& operators = content->GetOperators();
  const int64_t n = static_cast<int64_t>(operators.size());
  progress = std::make_unique<ProgressReporter>(monitor, 0, n, ProgressMonitor::Generic);
  for (const Operator* op : operators)
    if (op)
      DrawOperator(*op);
  path.remove_all();
  // Null entries are skipped without being counted, so the last step reported in the loop can fall
  // short of n.
  progress->SetProgress(n);
}

// Runs up to three switches over the same operator: state, colour, clip and forms first, whichever
// outputs are enabled, then paths if vgEnabled, then text if textEnabled.
void TrivialDrawer::DrawOperator(const Operator& op) {
  using namespace TrivialDrawerDetail;
  // The resource stack is empty just while the page's own operators run. Operators inside forms do
  // not move the progress, whose range is the page's operator count.
  if (resourceStack.empty()) {
    progress->SetProgress(static_cast<int64_t>(operatorCounter));
    ++operatorCounter;
  }
  // Unlike operatorCounter, this also counts what forms run; DrawForm holds it against
  // kMaxOperators.
  ++allOperators;
  // This refers to the state object current on entry. Q and Do put another object in its place,
  // after which the old one may be gone, so the painting and text code below reads state afresh.
  TrivialGraphicsState& gs = *state;
  switch (op.GetType()) {
  case OP_q: stateStack.push_back(std::make_shared<TrivialGraphicsState>(gs)); break;
  case OP_Q:
    // With nothing saved above the floor the Q is passed over. The floor is 0 on the page; inside
    // a form it lies above all that was saved outside, so extra Q operators cannot unwind the
    // invoker's states.
    if (stateStack.size() > stateStackFloor) {
      state = stateStack.back();
      stateStack.pop_back();
    }
    break;
  case OP_cm: {
    const double* v = static_cast<const Operator_cm&>(op).matrix;
    agg::trans_affine product(v[0], v[1], v[2], v[3], v[4], v[5]);
    // The new matrix is applied before the old ctm. With a ctm that scales by 2, a cm moving by
    // (10, 0) puts the user origin at x = 20; the other order would give 10.
    product.multiply(gs.ctm);
    if (Finite(product))
      gs.ctm = product;
    break;
  }
  case OP_gs: Gs(static_cast<const Operator_gs&>(op).dictName); break;
  // W changes no clip by itself. It leaves a mark, and the next PaintPath cuts the clip with the
  // path built by then.
  case OP_W:
    clipPending = true;
    clipNonZero = 1;
    break;
  case OP_W_star:
    clipPending = true;
    clipNonZero = 0;
    break;
  case OP_n: PaintPath(kNone, kNone); break;
  case OP_CS: SetColorSpace(static_cast<const Operator_CS&>(op).colorSpaceName, true); break;
  case OP_cs: SetColorSpace(static_cast<const Operator_cs&>(op).colorSpaceName, false); break;
  case OP_SC:
  case OP_SCN:
  case OP_sc:
  case OP_scn: {
    const bool stroke = op.GetType() == OP_SC || op.GetType() == OP_SCN;
    const MUZ::ADP::ColorSpacePtr& space = stroke ? gs.strokeColorSpace : gs.fillColorSpace;
    // For a pattern the operands do not give a colour of their own here, so the grey that
    // SetColorSpace chose for the space stays.
    if ((op.GetType() == OP_SCN || op.GetType() == OP_scn) && space && space->type == MUZ::ADP::ColorSpace::Pattern)
      break;
    std::vector<double> c;
    if (op.GetType() == OP_SC) {
      const auto& o = static_cast<const Operator_SC&>(op);
      // At most four values are copied from the operator's array, whatever its count says.
      c.assign(o.components, o.components + std::min<size_t>(o.componentCount, 4));
    } else if (op.GetType() == OP_sc) {
      const auto& o = static_cast<const Operator_sc&>(op);
      c.assign(o.components, o.components + std::min<size_t>(o.componentCount, 4));
    } else if (op.GetType() == OP_SCN) {
      c = static_cast<const Operator_SCN&>(op).components;
    } else {
      c = static_cast<const Operator_scn&>(op).components;
    }
    SetColor(c, stroke);
    break;
  }
  case OP_G:
  case OP_g: {
    // The colour space is replaced before SetColor is called, because SetColor reads the space
    // from the state to convert the components.
    const bool stroke = op.GetType() == OP_G;
    const double v = stroke ? static_cast<const Operator_G&>(op).gray : static_cast<const Operator_g&>(op).gray;
    (stroke ? gs.strokeColorSpace : gs.fillColorSpace)
        .Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
    SetColor({v}, stroke);
    break;
  }
  case OP_RG:
  case OP_rg: {
    const bool stroke = op.GetType() == OP_RG;
    (stroke ? gs.strokeColorSpace : gs.fillColorSpace)
        .Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceRGB));
    if (stroke) {
      const auto& o = static_cast<const Operator_RG&>(op);
      SetColor({o.red, o.green, o.blue}, true);
    } else {
      const auto& o = static_cast<const Operator_rg&>(op);
      SetColor({o.red, o.green, o.blue}, false);
    }
    break;
  }
  case OP_K:
  case OP_k: {
    const bool stroke = op.GetType() == OP_K;
    (stroke ? gs.strokeColorSpace : gs.fillColorSpace)
        .Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceCMYK));
    if (stroke) {
      const auto& o = static_cast<const Operator_K&>(op);
      SetColor({o.cyan, o.magenta, o.yellow, o.black}, true);
    } else {
      const auto& o = static_cast<const Operator_k&>(op);
      SetColor({o.cyan, o.magenta, o.yellow, o.black}, false);
    }
    break;
  }
  case OP_Do: DrawForm(static_cast<const Operator_Do&>(op).xObjectName); break;
  default: break;
  }
  // Path points are gathered in user space and meet the ctm in PathPolygons, when the path is
  // painted. Without vgEnabled no points are added, and the clipping done for n works on an empty
  // path; text does not consult the clip.
  if (vgEnabled) {
    switch (op.GetType()) {
    case OP_w: {
      const double w = static_cast<const Operator_w&>(op).lineWidth;
      // Kept in user units as written: the ctm does not scale it, and PaintPath hands it to the
      // sink in that form.
      gs.lineWidth = std::isfinite(w) ? w : 1;
      break;
    }
    case OP_m:
    case OP_l: {
      if (path.total_vertices() >= kMaxPathVertices)
        break;
      double x = 0, y = 0;
      if (op.GetType() == OP_m) {
        x = static_cast<const Operator_m&>(op).x;
        y = static_cast<const Operator_m&>(op).y;
      } else {
        x = static_cast<const Operator_l&>(op).x;
        y = static_cast<const Operator_l&>(op).y;
      }
      x = MUZ::AGG::ClampCoordinate(x);
      y = MUZ::AGG::ClampCoordinate(y);
      if (op.GetType() == OP_m)
        path.move_to(x, y);
      else
        path.line_to(x, y);
      break;
    }
    case OP_c: {
      const auto& o = static_cast<const Operator_c&>(op);
      CurveTo(o.x1, o.y1, o.x2, o.y2, o.x3, o.y3);
      break;
    }
    case OP_v: {
      const auto& o = static_cast<const Operator_v&>(op);
      double x = 0, y = 0;
      // v names no first control point; the path's last point serves instead, or (0, 0) on an
      // empty path.
      if (path.total_vertices())
        path.last_vertex(&x, &y);
      CurveTo(x, y, o.x2, o.y2, o.x3, o.y3);
      break;
    }
    case OP_y: {
      const auto& o = static_cast<const Operator_y&>(op);
      // y gives one point for both the second control point and the end, so it is passed twice.
      CurveTo(o.x1, o.y1, o.x3, o.y3, o.x3, o.y3);
      break;
    }
    case OP_h: ClosePath(); break;
    case OP_re: {
      // The limit is tested once for the whole rectangle, so the path can pass it by a few
      // vertices but cannot go on growing.
      if (path.total_vertices() >= kMaxPathVertices)
        break;
      const auto& o = static_cast<const Operator_re&>(op);
      const double x = MUZ::AGG::ClampCoordinate(o.x), y = MUZ::AGG::ClampCoordinate(o.y);
      const double w = MUZ::AGG::ClampCoordinate(o.width), h = MUZ::AGG::ClampCoordinate(o.height);
      path.move_to(x, y);
      path.line_to(x + w, y);
      path.line_to(x + w, y + h);
      path.line_to(x, y + h);
      path.end_poly(agg::path_flags_close);
      break;
    }
    case OP_S: PaintPath(state->strokeColor, kNone); break;
    case OP_s:
      ClosePath();
      PaintPath(state->strokeColor, kNone);
      break;
    case OP_f:
      // Fills reach no receiver, yet the call matters: PaintPath applies a pending clip and
      // empties the path for the next one.
      ClosePath();
      clipNonZero = 1;
      PaintPath(kNone, state->fillColor);
      break;
    case OP_f_star:
      clipNonZero = 0;
      PaintPath(kNone, state->fillColor);
      break;
    case OP_B:
    case OP_B_star:
      clipNonZero = op.GetType() == OP_B ? 1 : 0;
      PaintPath(state->strokeColor, state->fillColor);
      break;
    case OP_b:
    case OP_b_star:
      ClosePath();
      clipNonZero = op.GetType() == OP_b ? 1 : 0;
      PaintPath(state->strokeColor, state->fillColor);
      break;
    default: break;
    }
  }
  if (textEnabled) {
    TrivialGraphicsState& ts = *state;
    auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    switch (op.GetType()) {
    case OP_BT:
      // Both matrices return to identity, so positions do not carry over from one text object to
      // the next.
      textMatrix.reset();
      textLineMatrix.reset();
      break;
    case OP_Tc: ts.charSpacing = finite(static_cast<const Operator_Tc&>(op).charSpacing, 0); break;
    case OP_Tw: ts.wordSpacing = finite(static_cast<const Operator_Tw&>(op).wordSpacing, 0); break;
    case OP_Tz: ts.horizontalScaling = finite(static_cast<const Operator_Tz&>(op).horScaling, 1); break;
    case OP_TL: ts.leading = finite(static_cast<const Operator_TL&>(op).leading, 0); break;
    case OP_Ts: ts.rise = finite(static_cast<const Operator_Ts&>(op).rise, 0); break;
    case OP_Tf: {
      const auto& o = static_cast<const Operator_Tf&>(op);
      // A name that cannot be resolved stores null, replacing the font before it; ShowText then
      // does nothing until a font is set.
      ts.font = GetFontByName(o.fontName);
      ts.fontSize = finite(o.fontSize, 0);
      break;
    }
    case OP_Td:
    case OP_T_star: {
      // T* is a Td of (0, -leading): a leading of 12 goes down by 12 units of text space.
      double tx = 0, ty = -ts.leading;
      if (op.GetType() == OP_Td) {
        tx = static_cast<const Operator_Td&>(op).tx;
        ty = static_cast<const Operator_Td&>(op).ty;
      }
      agg::trans_affine line = agg::trans_affine_translation(tx, ty);
      // The offset is applied in the line's own coordinates and counts from the line's start, not
      // from where shown text ended. For a line begun at (100, 700), Td 0 -12 after a run 50 wide
      // leads to (100, 688), not (150, 688).
      line.multiply(textLineMatrix);
      if (Finite(line)) {
        textLineMatrix = line;
        textMatrix = line;
      }
      break;
    }
    case OP_Tm: {
      const double* v = static_cast<const Operator_Tm&>(op).matrix;
      const agg::trans_affine tm(v[0], v[1], v[2], v[3], v[4], v[5]);
      // Tm replaces both matrices instead of adding to them. With a value that is not finite, both
      // stay as they were.
      if (Finite(tm))
        textMatrix = textLineMatrix = tm;
      break;
    }
    case OP_TJ: ShowText(static_cast<const Operator_TJ&>(op)); break;
    default: break;
    }
  }
}

void TrivialDrawer::ClosePath() {
  double lx = 0, ly = 0;
  // Closes only after a real vertex. On an empty path or one just closed, as with h followed by s,
  // no second end marker is added.
  if (path.total_vertices() && agg::is_vertex(path.last_vertex(&lx, &ly)))
    path.end_poly(agg::path_flags_close);
}

void TrivialDrawer::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  using namespace TrivialDrawerDetail;
  if (path.total_vertices() >= kMaxPathVertices)
    return;
  // From the path's last point, (0, 0) on an empty path; the flattened
  // points after the start join the current sub-path.
  double x0 = 0, y0 = 0;
  if (path.total_vertices())
    path.last_vertex(&x0, &y0);
  // The start needs no clamping here, since points are clamped before they enter the path. The
  // order matters: the subdivision must not be given NaN or huge values.
  for (double* v : {&x1, &y1, &x2, &y2, &x3, &y3})
    *v = MUZ::AGG::ClampCoordinate(*v);
  agg::curve4_div curve;
  curve.approximation_scale(1.5);
  curve.angle_tolerance(0.4363323129985824);
  curve.cusp_limit(0);
  curve.init(x0, y0, x1, y1, x2, y2, x3, y3);
  curve.rewind(0);
  double x = 0, y = 0;
  bool first = true;
  unsigned cmd;
  while (!agg::is_stop(cmd = curve.vertex(&x, &y))) {
    if (first) {
      first = false; // the curve's start is the path's last point
      continue;
    }
    // One curve may yield many points, so the limit is tested for each of them as well.
    if (path.total_vertices() >= kMaxPathVertices)
      break;
    path.line_to(x, y);
  }
}

// Gives the clip, held in original space, in Clipper's integer units. PathPolygons uses the same
// scale, without which the two could not be intersected.
ClipperLib::Paths TrivialDrawer::ClipPolygons(TrivialGraphicsState& gs) {
  ClipperLib::Paths out;
  MUZ::AGG::AppendPolygons(gs.clipPath, out, kClipScale);
  return out;
}

ClipperLib::Paths TrivialDrawer::PathPolygons() const {
  ClipperLib::Paths out;
  ClipperLib::Path current;
  auto flush = [&]() {
    // Fewer than three points enclose no area, so a sub-path made of one m and one l gives no
    // polygon.
    if (current.size() >= 3)
      out.push_back(current);
    current.clear();
  };
  // Reading moves the storage's iterator but not its points, so the method can stay const.
  agg::path_storage& p = const_cast<agg::path_storage&>(path);
  p.rewind(0);
  double x = 0, y = 0;
  unsigned cmd;
  while (!agg::is_stop(cmd = p.vertex(&x, &y))) {
    if (agg::is_move_to(cmd))
      flush();
    if (agg::is_vertex(cmd)) {
      // The current ctm applies to the whole path, also to points added before the last cm.
      state->ctm.transform(&x, &y);
      current.push_back(ClipperLib::IntPoint(MUZ::AGG::ToClipperUnit(x, kClipScale),
                                             MUZ::AGG::ToClipperUnit(y, kClipScale)));
    } else if (agg::is_end_poly(cmd)) {
      flush();
    }
  }
  // The last sub-path may end without a close or another move; it is taken here, closed implicitly
  // like the others.
  flush();
  return out;
}

void TrivialDrawer::PaintPath(ARGB strokeColor, ARGB fillColor) {
  using namespace TrivialDrawerDetail;
  // A fill is never reported: its colour matters to no receiver.
  (void)fillColor;
  // Empties the path on every way out, including the early returns, so that no painted path leaks
  // into the next.
  struct Empty {
    agg::path_storage& p;
    ~Empty() { p.remove_all(); }
  } empty{path};
  TrivialGraphicsState& gs = *state;
  auto pft = [](int rule) { return rule ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd; };
  if (clipPending) {
    clipPending = false;
    ClipperLib::Paths result;
    try {
      ClipperLib::Clipper clipper;
      // The new clip is the overlap of path and old clip, so clipping can only shrink it until a Q
      // or the end of a form brings an earlier one back. The path is read by the rule W or W* set,
      // the old clip by its own.
      clipper.AddPaths(PathPolygons(), ClipperLib::ptSubject, true);
      clipper.AddPaths(ClipPolygons(gs), ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, result, pft(clipNonZero), pft(gs.clipRule));
    } catch (const ClipperLib::clipperException&) {
      return; // a path Clipper cannot take leaves the clip as it was
    }
    // The old clip is removed after the intersection has succeeded. Clipper winds holes against
    // their outer polygon, so the result reads correctly under the nonzero clipRule left in the
    // state.
    gs.clipPath.remove_all();
    MUZ::AGG::polygons_source polygons(result, kClipScale);
    gs.clipPath.concat_path(polygons);
    return;
  }
  if (strokeColor == kNone)
    return;
  ClipperLib::Paths result;
  try {
    ClipperLib::Clipper clipper;
    // What is reported is the border of the area shared by clip and path, not the stroked line
    // itself. The path is read as nonzero here whichever operator painted it.
    clipper.AddPaths(ClipPolygons(gs), ClipperLib::ptSubject, true);
    clipper.AddPaths(PathPolygons(), ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctIntersection, result, pft(gs.clipRule), ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException&) {
    return;
  }
  std::vector<KOB::Segment<OriginalSpace>> outline;
  bool xsDiffer = false, ysDiffer = false;
  const ClipperLib::IntPoint* first = nullptr;
  for (const ClipperLib::Path& polygon : result)
    for (size_t i = 0; i < polygon.size(); ++i) {
      const ClipperLib::IntPoint& a = polygon[i];
      // The modulo joins the last point to the first: three points give the segments 0-1, 1-2 and
      // 2-0.
      const ClipperLib::IntPoint& b = polygon[(i + 1) % polygon.size()];
      if (!first)
        first = &a;
      // All points of all polygons are compared with the first point of the first polygon, so the
      // two flags tell whether the result as a whole has width and height.
      xsDiffer = xsDiffer || a.X != first->X;
      ysDiffer = ysDiffer || a.Y != first->Y;
      outline.emplace_back(PointO(a.X / kClipScale, a.Y / kClipScale), PointO(b.X / kClipScale, b.Y / kClipScale));
    }
  // An outline lying on one vertical or horizontal line is dropped, while an empty one is still
  // passed on with its colour and width.
  if (outline.empty() || (xsDiffer && ysDiffer))
    sink->AddVG(outline, strokeColor, gs.lineWidth);
}

void TrivialDrawer::ShowText(const Operator_TJ& op) {
  using namespace TrivialDrawerDetail;
  TrivialGraphicsState& gs = *state;
  // Returns before the text matrix moves, so text without a font adds no advance either.
  if (!gs.font)
    return;
  const MUZ::DAL::Helpers::BasicFont& font = *gs.font;
  const double tfs = gs.fontSize, th = gs.horizontalScaling;
  // Maps units of one font size into text space. At size 12 and a scaling of 1, (1, 0) becomes 12
  // units to the right, and the rise lifts the whole run.
  const agg::trans_affine size(tfs * th, 0, 0, tfs, 0, gs.rise);
  // Reads textMatrix anew at each call, so it gives the position reached so far. The order is font
  // size, then text matrix, then ctm.
  auto trm = [&]() {
    agg::trans_affine m = size;
    m.multiply(textMatrix);
    m.multiply(gs.ctm);
    return m;
  };
  // Taken before the items are walked, so an adjustment at the head of the array lies inside the
  // run.
  const agg::trans_affine start = trm();
  agg::trans_affine finish = start;
  std::u16string text;
  for (const auto& item : op.items) {
    if (item.isAdjustment) {
      const double adj = item.adjTS;
      // The adjustment is added as a fraction of the font size: -0.25 at size 12 and scaling 1
      // moves back by 3. It does not update finish, so a trailing adjustment does not lengthen the
      // run, while one between two codes counts with the next code.
      if (std::isfinite(adj))
        textMatrix.premultiply(agg::trans_affine_translation(adj * tfs * th, 0));
      continue;
    }
    const std::string& bytes = item.str;
    size_t at = 0;
    while (at < bytes.size()) {
      // The font sees at most four bytes ahead. A size of 0 skips one byte, so the loop moves on
      // whatever the string holds.
      const size_t n = font.GetCharCodeSize(bytes.substr(at, 4));
      if (n == 0) {
        ++at;
        continue;
      }
      // A code cut off by the end of the string is taken with the bytes that are left.
      const size_t len = std::min(n, bytes.size() - at);
      const std::string code = bytes.substr(at, len);
      at += len;
      std::u16string unicode;
      try {
        font.GetU16Code(code, unicode);
      } catch (const KOB::Errors&) {
        unicode.clear(); // a code without text adds nothing
      }
      text += unicode;
      // A code whose width fails or is not finite advances by one whole font size, so the text
      // after it is still placed.
      double w0 = 1;
      try {
        w0 = font.GetWidth(code);
      } catch (const KOB::Errors&) {
        w0 = 1;
      }
      if (!std::isfinite(w0))
        w0 = 1;
      // Word spacing goes to the single-byte code 32 alone; a longer code gets none, even if it
      // maps to a space.
      const double tw = (len == 1 && code[0] == ' ') ? gs.wordSpacing : 0;
      // With a width of 0.5, size 12, character spacing 1 and scaling 1 the advance is 7. A space
      // with word spacing 2 makes it 9, and a scaling of 0.5 turns that into 4.5, as it covers the
      // spacings too.
      const double tx = (w0 * tfs + gs.charSpacing + tw) * th;
      if (std::isfinite(tx))
        textMatrix.premultiply(agg::trans_affine_translation(tx, 0));
      finish = trm();
    }
  }
  // In units of the font size, used when the font's box is unknown or has no area: the run then
  // reaches from the baseline to one font size above it.
  double descent = 0, ascent = 1;
  MUZ::RectAltTS box;
  bool boxKnown = false;
  try {
    boxKnown = font.GetBoundingBox(box);
  } catch (const KOB::Errors&) {
    boxKnown = false;
  }
  if (boxKnown && box.x1 < box.x2 && box.y1 < box.y2) {
    descent = box.y1;
    ascent = box.y2;
  }
  const std::wstring wide = Wide(text);
  // The corners go out as top start and end, then bottom start and end, then the baseline pair.
  // The run is reported even if none of its codes gave text.
  sink->AddText(wide, Map(start, 0, ascent), Map(finish, 0, ascent), Map(start, 0, descent), Map(finish, 0, descent),
                Map(start, 0, 0), Map(finish, 0, 0));
}

MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form>
TrivialDrawer::GetFormByName(const std::string& name) const {
  MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> form;
  if (name.empty() || !resources)
    return form;
  auto found = resources->XObject.items3.find(name);
  if (found != resources->XObject.items3.end() && found->second)
    form = found->second;
  // Null for an unknown name, which makes DrawForm pass the Do over.
  return form;
}

void TrivialDrawer::DrawForm(const std::string& name) {
  const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> form = GetFormByName(name);
  if (!form)
    return;
  // A form is left out when it has all three of these entries; with one of them missing it is
  // drawn.
  if (form->Ref && form->Metadata && form->PieceInfo)
    return;
  const void* key = form.GetRef();
  // A form that invokes itself, or a nesting too deep, is not entered.
  if (formsInProgress.count(key) || resourceStack.size() >= kMaxFormDepth || formRuns >= kMaxFormRuns ||
      allOperators >= kMaxOperators)
    return;
  // Counts all form runs of the walk, not the nesting. Forms that each invoke several others
  // multiply quickly even at a small depth, which the depth limit alone would not hold back.
  ++formRuns;
  // The pushed copy is what Leave restores, and the floor is raised above it. With two states
  // saved on the page, the push makes three and the floor becomes 3: a q in the form gives four,
  // its Q returns to three, and one more Q is passed over.
  stateStack.push_back(std::make_shared<TrivialGraphicsState>(*state));
  const size_t floor = stateStackFloor;
  stateStackFloor = stateStack.size();
  const double* v = form->Matrix;
  agg::trans_affine product(v[0], v[1], v[2], v[3], v[4], v[5]);
  product.multiply(state->ctm);
  if (TrivialDrawerDetail::Finite(product))
    state->ctm = product;
  // Pushed even if the form has no resources of its own and goes on with the invoker's: Leave pops
  // one entry per form, and the stack's depth tells DrawOperator that a form is running.
  resourceStack.push_back(resources);
  if (form->Resources)
    resources = form->Resources;
  formsInProgress.insert(key);
  struct Leave {
    TrivialDrawer& d;
    size_t floor;
    const void* key;
    // Runs also when an inner operator throws. The order counts: states the form left open are
    // dropped while its own floor still stands, then the old floor returns, and only then can the
    // saved state above it be taken back.
    ~Leave() {
      d.formsInProgress.erase(key);
      while (d.stateStack.size() > d.stateStackFloor)
        d.stateStack.pop_back();
      d.stateStackFloor = floor;
      if (d.stateStack.size() > d.stateStackFloor) {
        d.state = d.stateStack.back();
        d.stateStack.pop_back();
      }
      if (!d.resourceStack.empty()) {
        d.resources = d.resourceStack.back();
        d.resourceStack.pop_back();
      }
    }
  } leave{*this, floor, key};
  MUZ::DAL::Core::AutoContentRelease release(core);
  std::shared_ptr<MUZ::DAL::Content> content = core->GetContent(form);
  // Tested for each operator, as a nested form may use up the allowance midway. The limit cuts
  // short what forms run; the page's own operators go on to their end.
  for (const Operator* inner : content->GetOperators())
    if (inner && allOperators < kMaxOperators)
      DrawOperator(*inner);
}

MUZ::ADP::ColorSpacePtr TrivialDrawer::ColorSpaceByName(const std::string& name) const {
  MUZ::ADP::ColorSpacePtr space;
  if (name.empty() || !resources)
    return space;
  // Built-in names and their short forms are matched before the resources, so an entry of the same
  // name there is not looked up.
  if (name == "DeviceRGB" || name == "RGB")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceRGB));
  else if (name == "DeviceGray" || name == "G")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  else if (name == "DeviceCMYK" || name == "CMYK" || name == "CalCMYK")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceCMYK));
  else if (name == "Pattern")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::Pattern));
  else {
    auto it = resources->ColorSpace.items.find(name);
    // A name that is missing or has an empty entry counts as DeviceGray, so the colour operators
    // that follow still have a space to work in.
    if (it != resources->ColorSpace.items.end() && it->second)
      space = it->second;
    else
      space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  }
  return space;
}

void TrivialDrawer::SetColorSpace(const std::string& name, bool stroke) {
  TrivialGraphicsState& gs = *state;
  // No space to name: one bad operator leaves the colour as it was.
  if (name.empty())
    return;
  const MUZ::ADP::ColorSpacePtr space = ColorSpaceByName(name);
  (stroke ? gs.strokeColorSpace : gs.fillColorSpace) = space;
  // A pattern is not evaluated: mid grey stands for it, and the SCN or scn that names the pattern
  // leaves it so.
  if (space && space->type == MUZ::ADP::ColorSpace::Pattern) {
    const double grey[3] = {128 / 255.0, 128 / 255.0, 128 / 255.0};
    (stroke ? gs.strokeColor : gs.fillColor) =
        TrivialDrawerDetail::Pack(grey, stroke ? gs.strokeAlpha : gs.fillAlpha);
    return;
  }
  std::vector<double> initial;
  if (space)
    MUZ::DAL::Colors::GetDefaultColor(space, initial);
  // Without a default colour a single 0 is tried, which is black in DeviceGray.
  if (initial.empty())
    initial.assign(1, 0.0);
  SetColor(initial, stroke);
}

void TrivialDrawer::SetColor(const std::vector<double>& components, bool stroke) {
  using namespace TrivialDrawerDetail;
  TrivialGraphicsState& gs = *state;
  double rgb[3];
  // Components that cannot be converted leave the colour as it was.
  if (!ColorToRGB(core, stroke ? gs.strokeColorSpace : gs.fillColorSpace, components, rgb))
    return;
  (stroke ? gs.strokeColor : gs.fillColor) = Pack(rgb, stroke ? gs.strokeAlpha : gs.fillAlpha);
}

MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_GraphicsStateParameter>
TrivialDrawer::GetObjectNamedExtGState(const std::string& name) const {
  if (name.empty() || !resources)
    return MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_GraphicsStateParameter>();
  auto found = resources->ExtGState.items.find(name);
  // A missing name throws, while an empty name or absent resources give an empty pointer; Gs
  // treats both as nothing to set.
  if (found == resources->ExtGState.items.end())
    WRT_THROW(unknown);
  return found->second;
}

void TrivialDrawer::Gs(const std::string& name) {
  MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_GraphicsStateParameter> gs;
  try {
    gs = GetObjectNamedExtGState(name);
  } catch (const KOB::Errors&) {
    return; // a name not there is ignored
  }
  // An empty name or no resources is no state to set: nothing changes.
  if (!gs || !gs->Font)
    return;
  if (gs->Font->empty() || !gs->Font->front().first)
    return;
  const auto& pair = gs->Font->front();
  // The font is replaced even if loading gives null, which silences the text after it. The size
  // changes only if the pair has one, and becomes 0 if that is not finite.
  state->font = LoadFont(pair.first);
  if (pair.second) {
    const double s = pair.second->GetDouble();
    state->fontSize = std::isfinite(s) ? s : 0;
  }
}

MUZ::DAL::Helpers::BasicFont::ConstPtr TrivialDrawer::GetFontByName(const std::string& name) {
  if (name.empty() || !resources)
    return nullptr;
  const auto found = resources->Font.items.find(name);
  if (found == resources->Font.items.end())
    return nullptr;
  return LoadFont(found->second);
}

MUZ::DAL::Helpers::BasicFont::ConstPtr TrivialDrawer::LoadFont(const MUZ::ADP::Dictionary_FontPtr& font) {
  if (!font)
    return nullptr;
  // A font that fails to load costs its own text and not the rest of the page.
  try {
    return core->GetFonts().CacheFont(font);
  } catch (const KOB::Errors&) {
    return nullptr; // text after it is not reported until a font is set again
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
