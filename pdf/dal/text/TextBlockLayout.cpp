/*
 * Replays the operators of a text block to find where the pen stands at each glyph, and reports
 * what it meets to a visitor. Run takes the text state in force at the first TJ of the anchor's
 * line, puts the origin there, and applies the operators in order up to the block's last.
 * TakeFont, GlyphBox and CodeSize serve that walk through the shared pen, spacing and font
 * members, so GlyphBox and PenX are meant for use while Run calls the visitor. Operators before
 * the anchor move the pen without a report.
 */
#include "pdf/dal/text/TextBlockLayout.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace C = ADP::Content;

// Only the reference is kept, so the block has to outlive the layout; nothing is read from it
// before Run.
TextBlockLayout::TextBlockLayout(const TextBlock& block) : m_block(block) {}

size_t TextBlockLayout::CodeSize(const Helpers::BasicFont& font, const std::string& bytes, size_t at) {
  // After the first code the font sees at most 8 bytes, so the rest of a long string is not copied
  // at each step. With 5 bytes, at = 4 and a font that answers 2, the result is min(2, 1) = 1.
  const size_t size = font.GetCharCodeSize(at == 0 ? bytes : bytes.substr(at, 8));
  // Never nothing and never past the end: every walk over the codes moves on.
  return std::min(std::max<size_t>(size, 1), bytes.size() - at);
}

double TextBlockLayout::SpaceWidth(const Core& core, const Helpers::BasicFont& font, double size, double scale,
                                   std::string* code) {
  std::string space;
  try {
    font.GetCharCode(u" ", space);
  } catch (const KOB::Errors& errors) {
    // Only a missing space is handled here: size 10, ratio 0.25 and scale 1 give a width of 2.5.
    // Other font errors go on to the caller.
    if (!errors.IsLastError(ERR_CANNOT_MAP_CHARACTER))
      throw;
    if (code)
      code->clear();
    return size * core.GetSettings().quadMergeRatio * scale;
  }
  if (code)
    *code = space;
  return size * font.GetWidth(space) * scale;
}

void TextBlockLayout::TakeFont(const ADP::Dictionary_FontPtr& font, double size) {
  m_program = m_block.GetCore()->GetFonts().CacheFont(font);
  m_size = size;
  m_horizontal = m_program->IsHorizontal();
  RectAltTS box(0, 0, 0, 0);
  try {
    m_program->GetBoundingBox(box);
  } catch (const KOB::Errors& errors) {
    if (!errors.IsLastError(ERR_OBJ_NOT_SUPPORTED_OPERATION))
      throw;
    box = RectAltTS(0, 0, 0, 0); // no box: glyphs without height
  }
  box.Scale(size, size);
  // The edges are kept in the order they come, and a negative size can swap them, so GlyphBox
  // sorts them with min and max.
  m_b1 = box.y1;
  m_b2 = box.y2;
}

RectAltOC TextBlockLayout::GlyphBox(double w) const {
  // A negative advance puts the box left of the pen: at x = 100 with w = -5 and Th = 1 it runs
  // from 95 to 100.
  return RectAltOC(m_x + std::min(w, 0.0) * m_th, m_y + m_rise + std::min(m_b1, m_b2), m_x + std::max(w, 0.0) * m_th,
                   m_y + m_rise + std::max(m_b1, m_b2));
}

void TextBlockLayout::Run(Visitor& visitor) {
  const TextBlock::OpIt first = m_block.GetLineFirstOpIt(m_block.GetOpIt());
  const TextBlock::OpIt last = m_block.GetTokenLastOpIt();
  m_tc = m_block.GetTc(first);
  m_tw = m_block.GetTw(first);
  m_tl = m_block.GetTl(first);
  m_th = m_block.GetTh(first);
  m_rise = m_block.GetTrise(first);
  const TextBlock::Tffs tffs = m_block.GetTffs(first);
  TakeFont(tffs.font, tffs.size);
  m_resources = m_block.GetContent()->GetResources();
  // The line start is kept apart from the pen because Td and T* count from it: after 40 units of
  // text, Td 0 -12 puts the pen at (0, -12), not (40, -12).
  double lx = 0, ly = 0;
  m_x = m_y = 0;
  bool collecting = false;
  for (TextBlock::OpIt it = first;; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::Operator* op = *it;
    switch (op->GetType()) {
    case C::OP_Tc: m_tc = static_cast<const C::Operator_Tc*>(op)->charSpacing; break;
    case C::OP_Tw: m_tw = static_cast<const C::Operator_Tw*>(op)->wordSpacing; break;
    case C::OP_TL: m_tl = static_cast<const C::Operator_TL*>(op)->leading; break;
    case C::OP_Tz: m_th = static_cast<const C::Operator_Tz*>(op)->horScaling; break;
    case C::OP_Ts: m_rise = static_cast<const C::Operator_Ts*>(op)->rise; break;
    case C::OP_Tf: {
      const auto* tf = static_cast<const C::Operator_Tf*>(op);
      if (m_resources) {
        const auto listed = m_resources->Font.items.find(tf->fontName);
        if (listed != m_resources->Font.items.end() && listed->second)
          TakeFont(listed->second, tf->fontSize);
      }
      break;
    }
    case C::OP_gs: {
      if (!m_resources)
        MUZ_THROW(ERR_INCONSISTENCY);
      const ADP::Dictionary_GraphicsStateParameterPtr gs =
          MapGSNameToGS(m_resources, static_cast<const C::Operator_gs*>(op)->dictName);
      if (gs->Font) {
        const auto& pair = gs->Font->at(0);
        TakeFont(pair.first, pair.second->GetDouble());
      }
      break;
    }
    case C::OP_Td: {
      const auto* td = static_cast<const C::Operator_Td*>(op);
      // The visitor is told before the pen moves, so PenX still gives the end of the old line. A
      // ty that is NaN is not equal to 0 and counts as a line break.
      if (collecting && !(td->ty == 0))
        visitor.LineBreak(*this);
      else if (collecting)
        visitor.Move(*this, td->tx);
      lx += td->tx;
      ly += td->ty;
      m_x = lx;
      m_y = ly;
      break;
    }
    case C::OP_T_star:
      if (collecting)
        visitor.LineBreak(*this);
      ly -= m_tl;
      m_x = lx;
      m_y = ly;
      break;
    case C::OP_TJ: {
      if (it == m_block.GetOpIt()) {
        collecting = true;
        visitor.Begin(*this);
      }
      for (const C::Operator_TJ::Item& item : static_cast<const C::Operator_TJ*>(op)->items) {
        if (item.isAdjustment) {
          if (collecting)
            visitor.Adjust(*this, item.adjTS * m_size * m_th);
          // adjTS counts in font sizes and is added with its sign: 0.25 at size 12 and Th 1 moves
          // the pen 3 forward. Horizontal scaling has no part in vertical writing.
          if (m_horizontal)
            m_x += item.adjTS * m_size * m_th;
          else
            m_y += item.adjTS * m_size;
          continue;
        }
        for (size_t at = 0; at < item.str.size();) {
          const size_t n = CodeSize(*m_program, item.str, at);
          const std::string code = item.str.substr(at, n);
          at += n;
          double w = m_program->GetWidth(code) * m_size;
          // One NaN or infinite width would spoil the pen position for the rest of the walk.
          if (!std::isfinite(w))
            w = 0;
          if (collecting)
            visitor.Glyph(*this, code, GlyphBox(w));
          // Word spacing goes to the one-byte code 32 only, as PDF defines it. With w = 3, Tc =
          // 0.5, Tw = 2 and Th = 1 the pen moves 5.5.
          const double tw = (n == 1 && code[0] == ' ') ? m_tw : 0;
          if (m_horizontal)
            m_x += (w + m_tc + tw) * m_th;
          else
            m_y += w + m_tc + tw;
        }
      }
      break;
    }
    default: break;
    }
    if (it == last)
      break;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
