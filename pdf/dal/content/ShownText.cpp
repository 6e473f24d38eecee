/*
 * Interprets a page's content operators in order and records where each shown character and each
 * painted path or image lands, with the colours and matrices in force there. The constructor
 * starts a recursive walk that enters form XObjects with a copy of the caller's graphics state, so
 * characters and graphics of nested forms join the same two lists in drawing order. Boxes are in
 * the user space of the content the walk began with, because each form's matrix is chained onto
 * the matrix at its Do. The active-form list is shared by all levels of the walk and stops a form
 * from entering itself.
 */
#include "pdf/dal/content/ShownText.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_y.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/helpers/Fonts.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ShownTextDetail {

// a b c d e f in PDF order; Then(q) applies this first, then q.
struct M {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while moving first and
  // then scaling takes it to 26.
  M Then(const M& q) const {
    return {a * q.a + b * q.c, a * q.b + b * q.d,       c * q.a + d * q.c,
            c * q.b + d * q.d, e * q.a + f * q.c + q.e, e * q.b + f * q.d + q.f};
  }
  void Map(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + e;
    oy = b * x + d * y + f;
  }
  // Compares exactly, so a tiny skew counts as turned; a font size of 0 gives all zeros and counts
  // as upright.
  bool Upright() const { return (a == 0 && d == 0) || (b == 0 && c == 0); }
};

M FromArray(const double* m) { return {m[0], m[1], m[2], m[3], m[4], m[5]}; }

// All four corners are mapped because a turn swaps the extremes: under 0 1 -1 0 0 0 the box (0,
// 0)-(2, 1) becomes (-1, 0)-(0, 2).
RectAltUS BoxOf(const M& m, double x1, double y1, double x2, double y2) {
  double xs[4], ys[4];
  m.Map(x1, y1, xs[0], ys[0]);
  m.Map(x2, y1, xs[1], ys[1]);
  m.Map(x1, y2, xs[2], ys[2]);
  m.Map(x2, y2, xs[3], ys[3]);
  return RectAltUS(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
                   *std::max_element(ys, ys + 4));
}

std::vector<double> CMYKToRGB(double c, double m, double y, double k) {
  return {1 - std::min(1.0, c + k), 1 - std::min(1.0, m + k), 1 - std::min(1.0, y + k)};
}

} // namespace ShownTextDetail

// What q saves and Q restores. The text matrices are kept outside it, so a Q does not move the
// text position. scaling is a fraction (1 for Tz 100), and the colours are held as RGB whatever
// operator set them.
struct ShownText::State {
  ShownTextDetail::M ctm;
  ADP::Dictionary_FontPtr font;
  double size = 0, charSpacing = 0, wordSpacing = 0, scaling = 1, leading = 0, rise = 0;
  int renderMode = 0;
  std::vector<double> fill{0, 0, 0}, stroke{0, 0, 0};
};

// The whole walk happens here, from the default state; an error that Walk lets through means no
// object is constructed.
ShownText::ShownText(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) : m_core(core) {
  State state;
  Walk(core->GetContent(page), GetInheritedResources(page), state, 0, false);
}

void ShownText::Walk(const std::shared_ptr<Content>& content, const ADP::Dictionary_ResourcePtr& resources,
                     State& start, int depth, bool inForm) {
  using namespace ShownTextDetail;
  namespace C = ADP::Content;
  // Works on a copy, so what a form changes never reaches its caller. The stack is local too: a Q
  // without its q inside a form cannot pop the caller's state.
  State state = start;
  std::vector<State> stack;
  M tm, tlm;
  // The current path's box in user space.
  bool havePath = false;
  RectAltUS path(0, 0, 0, 0);
  C::Operators& operators = content->GetOperators();
  C::Operators::iterator pathStart = operators.end();
  C::Operators::iterator textObject = operators.end();
  // Takes the matrix at the moment of the call, which for a path is the painting operator. first
  // and last are both inclusive; an image has the same operator for both.
  auto graphic = [&](ShownGraphic::Kind kind, const RectAltUS& box, C::Operators::iterator first,
                     C::Operators::iterator last) {
    ShownGraphic g;
    g.kind = kind;
    g.box = box;
    g.content = content;
    g.first = first;
    g.last = last;
    g.inForm = inForm;
    const M& m = state.ctm;
    const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
    std::copy(values, values + 6, g.ctm);
    m_graphics.push_back(g);
  };
  // Points are mapped as they are added, since a cm changes only what follows it. Curves pass
  // their control points as well: a Bezier curve stays within the hull of these, so the box
  // encloses it but may be larger than the curve.
  auto addPoint = [&](double x, double y) {
    double ux, uy;
    state.ctm.Map(x, y, ux, uy);
    if (!havePath) {
      path = RectAltUS(ux, uy, ux, uy);
      havePath = true;
    } else {
      path = RectAltUS(std::min(path.x1, ux), std::min(path.y1, uy), std::max(path.x2, ux), std::max(path.y2, uy));
    }
  };
  for (auto it = operators.begin(); it != operators.end(); ++it) {
    C::Operator* op = *it;
    if (!op)
      continue;
    // Moves on until a first point has been added, then stays, so the recorded range begins with
    // the operator that began the path.
    if (op->IsPathConstruction() && (!havePath || pathStart == operators.end()))
      pathStart = it;
    switch (op->GetType()) {
    case C::OP_q: stack.push_back(state); break;
    case C::OP_Q:
      if (!stack.empty()) {
        state = stack.back();
        stack.pop_back();
      }
      break;
    // The new matrix is applied before the existing one, so later coordinates pass through it
    // first.
    case C::OP_cm: state.ctm = FromArray(static_cast<C::Operator_cm*>(op)->matrix).Then(state.ctm); break;
    case C::OP_g: state.fill.assign(3, static_cast<C::Operator_g*>(op)->gray); break;
    case C::OP_G: state.stroke.assign(3, static_cast<C::Operator_G*>(op)->gray); break;
    case C::OP_rg: {
      const auto* rg = static_cast<C::Operator_rg*>(op);
      state.fill = {rg->red, rg->green, rg->blue};
      break;
    }
    case C::OP_RG: {
      const auto* rg = static_cast<C::Operator_RG*>(op);
      state.stroke = {rg->red, rg->green, rg->blue};
      break;
    }
    case C::OP_k: {
      const auto* k = static_cast<C::Operator_k*>(op);
      state.fill = CMYKToRGB(k->cyan, k->magenta, k->yellow, k->black);
      break;
    }
    case C::OP_K: {
      const auto* k = static_cast<C::Operator_K*>(op);
      state.stroke = CMYKToRGB(k->cyan, k->magenta, k->yellow, k->black);
      break;
    }
    case C::OP_m: addPoint(static_cast<C::Operator_m*>(op)->x, static_cast<C::Operator_m*>(op)->y); break;
    case C::OP_l: addPoint(static_cast<C::Operator_l*>(op)->x, static_cast<C::Operator_l*>(op)->y); break;
    case C::OP_c: {
      const auto* c = static_cast<C::Operator_c*>(op);
      addPoint(c->x1, c->y1);
      addPoint(c->x2, c->y2);
      addPoint(c->x3, c->y3);
      break;
    }
    // The first control point of v is the current point, which an earlier operator has already
    // added.
    case C::OP_v: {
      const auto* v = static_cast<C::Operator_v*>(op);
      addPoint(v->x2, v->y2);
      addPoint(v->x3, v->y3);
      break;
    }
    case C::OP_y: {
      const auto* y = static_cast<C::Operator_y*>(op);
      addPoint(y->x1, y->y1);
      addPoint(y->x3, y->y3);
      break;
    }
    case C::OP_re: {
      const auto* re = static_cast<C::Operator_re*>(op);
      addPoint(re->x, re->y);
      addPoint(re->x + re->width, re->y + re->height);
      break;
    }
    case C::OP_S:
    case C::OP_s:
    case C::OP_f:
    case C::OP_f_star:
    case C::OP_B:
    case C::OP_B_star:
    case C::OP_b:
    case C::OP_b_star:
      if (havePath && pathStart != operators.end())
        graphic(ShownGraphic::Path, path, pathStart, it);
      havePath = false;
      pathStart = operators.end();
      break;
    // Ends the path without painting, as after a clip, so nothing is recorded and the next path
    // starts with a fresh box.
    case C::OP_n:
      havePath = false;
      pathStart = operators.end();
      break;
    case C::OP_BT:
      tm = tlm = M();
      textObject = it;
      break;
    case C::OP_ET: textObject = operators.end(); break;
    case C::OP_Tc: state.charSpacing = static_cast<C::Operator_Tc*>(op)->charSpacing; break;
    case C::OP_Tw: state.wordSpacing = static_cast<C::Operator_Tw*>(op)->wordSpacing; break;
    case C::OP_Tz: state.scaling = static_cast<C::Operator_Tz*>(op)->horScaling / 100; break;
    case C::OP_TL: state.leading = static_cast<C::Operator_TL*>(op)->leading; break;
    case C::OP_Ts: state.rise = static_cast<C::Operator_Ts*>(op)->rise; break;
    case C::OP_Tr: state.renderMode = static_cast<int>(static_cast<C::Operator_Tr*>(op)->mode); break;
    case C::OP_Tf: {
      const auto* tf = static_cast<C::Operator_Tf*>(op);
      state.size = tf->fontSize;
      // Cleared first, so a name the resources lack leaves no font instead of the previous one.
      state.font = ADP::Dictionary_FontPtr();
      if (resources) {
        const auto found = resources->Font.Map.find(tf->fontName);
        if (found != resources->Font.Map.end())
          state.font = found->second;
      }
      break;
    }
    case C::OP_Td: {
      const auto* td = static_cast<C::Operator_Td*>(op);
      // Moves from the start of the line, not from the end of the text last shown, which is why
      // tlm is kept beside tm.
      tlm = M{1, 0, 0, 1, td->tx, td->ty}.Then(tlm);
      tm = tlm;
      break;
    }
    case C::OP_Tm: tlm = tm = FromArray(static_cast<C::Operator_Tm*>(op)->matrix); break;
    case C::OP_T_star:
      // Same as a Td of 0 and minus the leading: with a leading of 14 the next line starts 14
      // lower.
      tlm = M{1, 0, 0, 1, 0, -state.leading}.Then(tlm);
      tm = tlm;
      break;
    case C::OP_TJ: {
      auto* tj = static_cast<C::Operator_TJ*>(op);
      Helpers::BasicFont::Ptr program;
      if (state.font) {
        try {
          program = m_core->GetFonts().CacheFont(state.font);
        } catch (const KOB::Errors&) {
          // Counted once per TJ whose font cannot be loaded. Its text is still recorded, one byte
          // per character with width 0.
          ++m_unreadFonts;
        }
      }
      RectAltTS glyphBox(0, -0.2, 1, 0.8);
      if (program) {
        try {
          program->GetBoundingBox(glyphBox);
        } catch (const KOB::Errors&) {
        }
      }
      // Boxes span the usual ascent and descent, never a runaway font box.
      const double descent = std::max(-0.5, std::min(0.0, glyphBox.y1));
      // Limits both ways: a font box from -2 to 3 gives -0.5 to 1.2, and an empty one at 0 still
      // gives an ascent of 0.5, so the character boxes keep some height.
      const double ascent = std::min(1.2, std::max(0.5, glyphBox.y2));
      const bool horizontal = !program || program->IsHorizontal();
      for (size_t i = 0; i < tj->items.size(); ++i) {
        const C::Operator_TJ::Item& item = tj->items[i];
        if (item.isAdjustment) {
          // Items hold the displacement in text space per unit of font size.
          const double move = item.adjTS * state.size;
          // With adjTS 0.25 and size 12 the move is 3, or 1.5 at a horizontal scaling of 0.5.
          // Vertical writing moves along y and ignores that scaling.
          tm = (horizontal ? M{1, 0, 0, 1, move * state.scaling, 0} : M{1, 0, 0, 1, 0, move}).Then(tm);
          continue;
        }
        size_t at = 0;
        while (at < item.str.size()) {
          ShownChar shown;
          shown.content = content;
          shown.op = it;
          shown.item = i;
          shown.offset = at;
          shown.length = 1;
          double width = 0;
          if (program) {
            const std::string rest = item.str.substr(at, 8);
            try {
              shown.length = program->GetU16Code(rest, shown.unicode);
            } catch (const KOB::Errors&) {
              try {
                shown.length = program->GetCharCodeSize(rest);
              } catch (const KOB::Errors&) {
                shown.length = 1;
              }
            }
            // At least one byte, so that the loop advances, and no more than the string still
            // holds.
            shown.length = std::max<size_t>(1, std::min(shown.length, item.str.size() - at));
            try {
              width = program->GetWidth(item.str.substr(at, shown.length));
            } catch (const KOB::Errors&) {
              width = 0;
            }
          }
          // Word spacing applies to the single-byte code 32 only, not to a space within a longer
          // code.
          const bool space = shown.length == 1 && item.str[at] == ' ';
          const double advance = width * state.size + state.charSpacing + (space ? state.wordSpacing : 0);
          // Glyph units go through size, scaling and rise, then the text matrix, then the page. At
          // size 12 with tm at (100, 700), a width of 0.5 spans x from 100 to 106.
          const M render = M{state.size * state.scaling, 0, 0, state.size, 0, state.rise}.Then(tm).Then(state.ctm);
          if (horizontal)
            shown.box = BoxOf(render, 0, descent, width, ascent);
          else
            shown.box = BoxOf(render, -0.5, 0, 0.5, width);
          shown.upright = render.Upright();
          shown.axes[0] = render.a;
          shown.axes[1] = render.b;
          shown.axes[2] = render.c;
          shown.axes[3] = render.d;
          shown.horizontal = horizontal;
          shown.renderMode = state.renderMode;
          // In the unit of adjTS, so an adjustment of this value moves the text as far as the
          // character does. Width 0.5, size 12 and character spacing 1 give an advance of 7 and 7
          // / 12 here.
          shown.keepPlace = state.size != 0 ? advance / state.size : 0;
          shown.fillRGB = state.fill;
          shown.strokeRGB = state.stroke;
          shown.inForm = inForm;
          shown.textObject = textObject;
          {
            const M& m = state.ctm;
            const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
            std::copy(values, values + 6, shown.ctm);
          }
          m_chars.push_back(shown);
          tm = (horizontal ? M{1, 0, 0, 1, advance * state.scaling, 0} : M{1, 0, 0, 1, 0, advance}).Then(tm);
          at += shown.length;
        }
      }
      break;
    }
    // An image fills the unit square: under 200 0 0 100 50 60 its box is (50, 60)-(250, 160).
    case C::OP_BI_ID_EI: graphic(ShownGraphic::Image, BoxOf(state.ctm, 0, 0, 1, 1), it, it); break;
    case C::OP_Do: {
      if (!resources)
        break;
      const std::string& name = static_cast<C::Operator_Do*>(op)->xObjectName;
      if (resources->XObject.Map1.count(name)) {
        graphic(ShownGraphic::Image, BoxOf(state.ctm, 0, 0, 1, 1), it, it);
        break;
      }
      const auto found = resources->XObject.Map3.find(name);
      if (found == resources->XObject.Map3.end() || !found->second || depth >= MaxFormDepth)
        break;
      ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form = found->second;
      // Compares with the forms being walked now, not those already finished, so a form drawn
      // twice in a row is recorded twice.
      if (std::find(m_activeForms.begin(), m_activeForms.end(), &*form) != m_activeForms.end())
        break;
      m_activeForms.push_back(&*form);
      State inner = state;
      // The form's own matrix comes first, then the matrix at the Do; font, colours and text
      // settings carry over unchanged.
      inner.ctm = FromArray(form->Matrix).Then(state.ctm);
      try {
        // A form without resources of its own looks its names up in those of the content that
        // draws it.
        Walk(m_core->GetContent(form), form->Resources ? form->Resources : resources, inner, depth + 1, true);
      } catch (const KOB::Errors&) {
        m_activeForms.pop_back();
        throw;
      }
      m_activeForms.pop_back();
      break;
    }
    default: break;
    }
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
