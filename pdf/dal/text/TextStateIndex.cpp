/*
 * Walks a content list once and records, for each operator, the text parameters, CTM and line
 * matrix in effect just before it. Values go into three append-only tables, and each node holds
 * only indices into them, so operators that change nothing share entries and a Q goes back to an
 * older index. The constructor sorts the nodes by address at the end, and Find then looks one up
 * by binary search.
 */
#include "pdf/dal/text/TextStateIndex.h"

#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_cm.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace {

namespace C = ADP::Content;
typedef TextStateIndex::Matrix Matrix;

// A point maps by m, then by n.
Matrix Multiply(const Matrix& m, const Matrix& n) {
  return {m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3],        m[2] * n[0] + m[3] * n[2],
          m[2] * n[1] + m[3] * n[3], m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

const Matrix kIdentity = {1, 0, 0, 1, 0, 0};

} // namespace

TextStateIndex::TextStateIndex(const C::Operators& operators,
                               const std::function<bool(const C::Operator&)>& setsFont) {
  // Entry 0 of each table holds the defaults, and the indices below start there.
  m_texts.emplace_back();
  m_texts.back().setBy.fill(operators.end());
  m_ctms.push_back(kIdentity);
  m_lines.push_back(kIdentity);
  m_nodes.reserve(operators.size());
  // Indices of the entries in effect; a change adds an entry.
  uint32_t text = 0, ctm = 0, line = 0;
  std::vector<std::pair<uint32_t, uint32_t>> saved; // text, ctm
  // Kept apart from Text::tl because Q restores tl but not this: after TL 12, q, TL 20, Q, tl is
  // 12 again while T* still steps by 20.
  double leading = 0;
  C::Operators::const_iterator it = operators.begin();
  // Appends a changed copy instead of editing the entry, since earlier nodes and saved pairs still
  // refer to it.
  auto setText = [&](Parameter parameter, auto change) {
    Text next = m_texts[text];
    change(next);
    next.setBy[parameter] = it;
    m_texts.push_back(std::move(next));
    text = static_cast<uint32_t>(m_texts.size() - 1);
  };
  auto setLine = [&](const Matrix& m) {
    m_lines.push_back(m);
    line = static_cast<uint32_t>(m_lines.size() - 1);
  };
  for (; it != operators.end(); ++it) {
    // Recorded before the switch, so an operator never sees its own effect. The key is the address
    // of the list's element, not of the operator it points to.
    m_nodes.push_back(Node{&*it, text, ctm, line});
    const C::Operator* op = *it;
    if (!op)
      continue;
    switch (op->GetType()) {
    case C::OP_q: saved.emplace_back(text, ctm); break;
    case C::OP_Q:
      if (!saved.empty()) {
        text = saved.back().first;
        ctm = saved.back().second;
        saved.pop_back();
      } else {
        // Only the text parameters fall back to entry 0; the CTM stays.
        text = 0; // nothing before an unmatched Q is read back
      }
      break;
    case C::OP_cm: {
      const auto* cm = static_cast<const C::Operator_cm*>(op);
      const Matrix n = {cm->matrix[0], cm->matrix[1], cm->matrix[2], cm->matrix[3], cm->matrix[4], cm->matrix[5]};
      // The new matrix applies first: after a scale by 2, a cm moving by 5 gives e = 10.
      m_ctms.push_back(Multiply(n, m_ctms[ctm]));
      ctm = static_cast<uint32_t>(m_ctms.size() - 1);
      break;
    }
    case C::OP_BT: setLine(kIdentity); break;
    case C::OP_Tm: {
      const auto* tm = static_cast<const C::Operator_Tm*>(op);
      setLine({tm->matrix[0], tm->matrix[1], tm->matrix[2], tm->matrix[3], tm->matrix[4], tm->matrix[5]});
      break;
    }
    case C::OP_Td: {
      const auto* td = static_cast<const C::Operator_Td*>(op);
      // The step is taken in the line's own space: from {12, 0, 0, 12, 100, 700}, Td 1 -2 leads to
      // e = 112 and f = 676.
      setLine(Multiply({1, 0, 0, 1, td->tx, td->ty}, m_lines[line]));
      break;
    }
    case C::OP_T_star: setLine(Multiply({1, 0, 0, 1, 0, -leading}, m_lines[line])); break;
    case C::OP_TL: {
      const double value = static_cast<const C::Operator_TL*>(op)->leading;
      leading = value;
      setText(Leading, [&](Text& t) { t.tl = value; });
      break;
    }
    case C::OP_Tc:
      setText(CharSpacing, [&](Text& t) { t.tc = static_cast<const C::Operator_Tc*>(op)->charSpacing; });
      break;
    case C::OP_Tw:
      setText(WordSpacing, [&](Text& t) { t.tw = static_cast<const C::Operator_Tw*>(op)->wordSpacing; });
      break;
    case C::OP_Tz:
      setText(HorScaling, [&](Text& t) { t.th = static_cast<const C::Operator_Tz*>(op)->horScaling; });
      break;
    case C::OP_Ts: setText(Rise, [&](Text& t) { t.rise = static_cast<const C::Operator_Ts*>(op)->rise; }); break;
    case C::OP_Tr:
      setText(RenderingMode,
              [&](Text& t) { t.tr = static_cast<int32_t>(static_cast<const C::Operator_Tr*>(op)->mode); });
      break;
    case C::OP_Tf:
      setText(FontAndSize, [&](Text& t) {
        const auto* f = static_cast<const C::Operator_Tf*>(op);
        t.font = true;
        t.fontName = f->fontName;
        t.fontSize = f->fontSize;
      });
      break;
    // With no Tf before it, font stays false although setBy names this gs.
    case C::OP_gs:
      // The reader takes the font from its ExtGState; the name and size
      // here stay those of the Tf.
      if (!setsFont || setsFont(*op))
        setText(FontAndSize, [](Text&) {});
      break;
    default: break;
    }
  }
  std::sort(m_nodes.begin(), m_nodes.end());
}

bool TextStateIndex::Find(const void* node, At& at) const {
  // The zero indices are placeholders, as nodes compare by address alone.
  const auto found = std::lower_bound(m_nodes.begin(), m_nodes.end(), Node{node, 0, 0, 0});
  if (found == m_nodes.end() || found->node != node)
    return false;
  // These pointers lead into the index's own tables, so they are valid only while it lives.
  at.text = &m_texts[found->text];
  at.ctm = &m_ctms[found->ctm];
  at.line = &m_lines[found->line];
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
