#include "pdf/adp/content/Operator.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_B.h"
#include "pdf/adp/content/Operator_BDC.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_DP.h"
#include "pdf/adp/content/Operator_EMC.h"
#include "pdf/adp/content/Operator_J.h"
#include "pdf/adp/content/Operator_M.h"
#include "pdf/adp/content/Operator_MP.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_W_star.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_d0.h"
#include "pdf/adp/content/Operator_d1.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_i.h"
#include "pdf/adp/content/Operator_j.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_ri.h"
#include "pdf/adp/content/Operator_sh.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operator_y.h"
#include "pdf/adp/content/Operator_BX.h"
#include "pdf/adp/content/Operator_B_star.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_EX.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_T_star.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_b_star.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_f_star.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_s.h"
// Text, colour and inline-image operator classes:
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_CS.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_SC.h"
#include "pdf/adp/content/Operator_SCN.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_cs.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_sc.h"
#include "pdf/adp/content/Operator_scn.h"
// (end of text, colour and inline-image includes)
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/NumberText.h"
#include "pdf/cos/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

namespace OperatorDetail {

typedef Operator* (*Maker)(const COS::Content::Operator&, PDFVersion, bool);

template <class T> Operator* Make(const COS::Content::Operator& op, PDFVersion version, bool strict) {
  return new T(op, version, strict);
}

// A keyword of up to four bytes packed into one number with its length, so
// that finding an operator's class takes a few integer comparisons rather
// than hashing and comparing its text; longer keywords (only the inline
// image's) have no packed form.
constexpr uint64_t NoKey = ~uint64_t(0);

uint64_t PackKeyword(std::string_view keyword) {
  if (keyword.size() > 4)
    return NoKey;
  uint64_t key = keyword.size();
  for (size_t i = 0; i < keyword.size(); ++i)
    key |= uint64_t(static_cast<unsigned char>(keyword[i])) << (8 * (i + 1));
  return key;
}

// Keywords with a class of their own. Keywords missing here become
// Operator_Undocumented; a class added later gets its row here.
const std::vector<std::pair<std::string_view, Maker>>& KeywordTable() {
  static const std::vector<std::pair<std::string_view, Maker>> table = {
      {"q", &Make<Operator_q>},       {"Q", &Make<Operator_Q>},       {"cm", &Make<Operator_cm>},
      {"S", &Make<Operator_S>},       {"s", &Make<Operator_s>},       {"f", &Make<Operator_f>},
      {"F", &Make<Operator_f>},       {"f*", &Make<Operator_f_star>}, {"B", &Make<Operator_B>},
      {"B*", &Make<Operator_B_star>}, {"b", &Make<Operator_b>},       {"b*", &Make<Operator_b_star>},
      {"n", &Make<Operator_n>},       {"TJ", &Make<Operator_TJ>},     {"Do", &Make<Operator_Do>},
      {"BX", &Make<Operator_BX>},     {"EX", &Make<Operator_EX>},     {"T*", &Make<Operator_T_star>},
      {"Tc", &Make<Operator_Tc>},     {"Tw", &Make<Operator_Tw>},
      // Graphics state, paths, clipping, shading, Type 3 glyphs and marked content:
      {"w", &Make<Operator_w>}, {"J", &Make<Operator_J>}, {"j", &Make<Operator_j>},
      {"M", &Make<Operator_M>}, {"d", &Make<Operator_d>}, {"ri", &Make<Operator_ri>},
      {"i", &Make<Operator_i>}, {"gs", &Make<Operator_gs>}, {"m", &Make<Operator_m>},
      {"l", &Make<Operator_l>}, {"c", &Make<Operator_c>}, {"v", &Make<Operator_v>},
      {"y", &Make<Operator_y>}, {"h", &Make<Operator_h>}, {"re", &Make<Operator_re>},
      {"W", &Make<Operator_W>}, {"W*", &Make<Operator_W_star>}, {"d0", &Make<Operator_d0>},
      {"d1", &Make<Operator_d1>}, {"sh", &Make<Operator_sh>}, {"MP", &Make<Operator_MP>},
      {"DP", &Make<Operator_DP>}, {"BMC", &Make<Operator_BMC>}, {"BDC", &Make<Operator_BDC>},
      {"EMC", &Make<Operator_EMC>},
      // Text, colour and inline-image operators:
      {"BI ID EI", &Make<Operator_BI_ID_EI>},
      {"BT", &Make<Operator_BT>},
      {"CS", &Make<Operator_CS>},
      {"ET", &Make<Operator_ET>},
      {"G", &Make<Operator_G>},
      {"K", &Make<Operator_K>},
      {"RG", &Make<Operator_RG>},
      {"SC", &Make<Operator_SC>},
      {"SCN", &Make<Operator_SCN>},
      {"TL", &Make<Operator_TL>},
      {"Td", &Make<Operator_Td>},
      {"Tf", &Make<Operator_Tf>},
      {"Tm", &Make<Operator_Tm>},
      {"Tr", &Make<Operator_Tr>},
      {"Ts", &Make<Operator_Ts>},
      {"Tz", &Make<Operator_Tz>},
      {"cs", &Make<Operator_cs>},
      {"g", &Make<Operator_g>},
      {"k", &Make<Operator_k>},
      {"rg", &Make<Operator_rg>},
      {"sc", &Make<Operator_sc>},
      {"scn", &Make<Operator_scn>},
      // (end of text, colour and inline-image operators)
  };
  return table;
}

// The table's keywords packed, in an open-addressed table of twice as many
// slots as there are keywords and more: a lookup is one multiplication and
// one or two comparisons.
struct PackedTable {
  static constexpr size_t Slots = 256;
  uint64_t keys[Slots];
  Maker makers[Slots];

  static size_t SlotOf(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 56); }

  PackedTable() {
    for (size_t i = 0; i < Slots; ++i) {
      keys[i] = NoKey;
      makers[i] = nullptr;
    }
    for (const auto& row : KeywordTable()) {
      const uint64_t key = PackKeyword(row.first);
      if (key == NoKey)
        continue;
      size_t slot = SlotOf(key);
      while (keys[slot] != NoKey && keys[slot] != key)
        slot = (slot + 1) % Slots;
      keys[slot] = key;
      makers[slot] = row.second;
    }
  }

  Maker Find(uint64_t key) const {
    for (size_t slot = SlotOf(key);; slot = (slot + 1) % Slots) {
      if (keys[slot] == key)
        return makers[slot];
      if (keys[slot] == NoKey)
        return nullptr;
    }
  }
};

Maker FindMaker(std::string_view keyword) {
  const uint64_t key = PackKeyword(keyword);
  if (key == NoKey) {
    for (const auto& row : KeywordTable())
      if (row.first == keyword)
        return row.second;
    return nullptr;
  }
  static const PackedTable packed;
  return packed.Find(key);
}

// The packed form of a keyword known when compiling, for the switch below.
constexpr uint64_t Key(const char* keyword) {
  uint64_t key = 0;
  size_t length = 0;
  while (keyword[length] != '\0') {
    key |= uint64_t(static_cast<unsigned char>(keyword[length])) << (8 * (length + 1));
    ++length;
  }
  return key | length;
}

// The values of exactly N Number operands, judged as their classes' own
// readers judge them: the count, then every kind, then each value in order
// (a short number in line, any other through the object's own conversion).
template <size_t N> void NumbersOf(const COS::Content::Operator& op, double* values) {
  if (op.operands.size() != N)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const COS::ObjectPtr* const operands = op.operands.data();
  for (size_t i = 0; i < N; ++i)
    if (!operands[i] || operands[i]->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
  for (size_t i = 0; i < N; ++i)
    if (!COS::ParseShortRealText(operands[i]->text, values[i]))
      values[i] = operands[i]->ToDouble();
}

// The same for the classes that test each operand and convert it before
// they look at the next one.
template <size_t N> void NumbersInTurnOf(const COS::Content::Operator& op, double* values) {
  if (op.operands.size() != N)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const COS::ObjectPtr* const operands = op.operands.data();
  for (size_t i = 0; i < N; ++i) {
    if (!operands[i] || operands[i]->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (!COS::ParseShortRealText(operands[i]->text, values[i]))
      values[i] = operands[i]->ToDouble();
  }
}

template <class T> Operator* Bare(const COS::Content::Operator& op) {
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
  return new T();
}

// The operators that make up nearly all of a drawing's content, made from
// their values without the table and the classes' general readers (every
// one of them takes all versions and judges its operands alike in strict
// and lenient reading). Null for any other keyword.
Operator* MakeCommon(uint64_t key, const COS::Content::Operator& op) {
  double v[6];
  switch (key) {
  case Key("m"): NumbersInTurnOf<2>(op, v); return new Operator_m(v[0], v[1]);
  case Key("l"): NumbersInTurnOf<2>(op, v); return new Operator_l(v[0], v[1]);
  case Key("c"): NumbersInTurnOf<6>(op, v); return new Operator_c(v[0], v[1], v[2], v[3], v[4], v[5]);
  case Key("re"): NumbersInTurnOf<4>(op, v); return new Operator_re(v[0], v[1], v[2], v[3]);
  case Key("rg"): NumbersOf<3>(op, v); return new Operator_rg(v[0], v[1], v[2]);
  case Key("RG"): NumbersOf<3>(op, v); return new Operator_RG(v[0], v[1], v[2]);
  case Key("g"): NumbersOf<1>(op, v); return new Operator_g(v[0]);
  case Key("G"): NumbersOf<1>(op, v); return new Operator_G(v[0]);
  case Key("k"): NumbersOf<4>(op, v); return new Operator_k(v[0], v[1], v[2], v[3]);
  case Key("K"): NumbersOf<4>(op, v); return new Operator_K(v[0], v[1], v[2], v[3]);
  case Key("w"): NumbersOf<1>(op, v); return new Operator_w(v[0]);
  case Key("cm"): NumbersOf<6>(op, v); return new Operator_cm(v[0], v[1], v[2], v[3], v[4], v[5]);
  case Key("h"): return Bare<Operator_h>(op);
  case Key("f"): return Bare<Operator_f>(op);
  case Key("F"): return Bare<Operator_f>(op);
  case Key("f*"): return Bare<Operator_f_star>(op);
  case Key("S"): return Bare<Operator_S>(op);
  case Key("s"): return Bare<Operator_s>(op);
  case Key("n"): return Bare<Operator_n>(op);
  case Key("q"): return Bare<Operator_q>(op);
  case Key("Q"): return Bare<Operator_Q>(op);
  case Key("W"): return Bare<Operator_W>(op);
  case Key("W*"): return Bare<Operator_W_star>(op);
  case Key("B"): return Bare<Operator_B>(op);
  case Key("B*"): return Bare<Operator_B_star>(op);
  case Key("b"): return Bare<Operator_b>(op);
  case Key("b*"): return Bare<Operator_b_star>(op);
  default: return nullptr;
  }
}

} // namespace OperatorDetail

void Operator::Create(const COS::Content::Operator& op, PDFVersion version, bool strict,
                      std::vector<std::unique_ptr<Operator>>& out) {
  if (!out.empty())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(out.size()));

  // One empty slot first: whatever fails below leaves the slots not yet
  // filled empty, and the caller drops out as a whole.
  out.resize(1);
  const std::string_view name = op.name;
  const uint64_t key = OperatorDetail::PackKeyword(name);
  if (Operator* common = OperatorDetail::MakeCommon(key, op)) {
    out[0].reset(common);
    return;
  }

  // The text-showing shorthands become their long forms, so that text reaches
  // the rest of the system only as TJ: "Tj" is TJ with one string item, "'"
  // adds T* before it, and the double quote Tw and Tc before that. Their
  // operands are checked before anything is made.
  // Every operator of a page passes these tests: as views they compare in
  // line, without a library call each.
  const bool apostrophe = name == "'";
  const bool quote = name == "\"";
  if (name == "Tj" || apostrophe || quote) {
    const size_t count = quote ? 3 : 1;
    if (op.operands.size() != count)
      MUZ_THROW(ERR_PDF_SYNTAX);
    for (size_t i = 0; i < count; ++i) {
      const COS::Object::Type expected = i + 1 == count ? COS::Object::Type::String : COS::Object::Type::Number;
      if (!op.operands[i] || op.operands[i]->type != expected)
        MUZ_THROW(ERR_PDF_SYNTAX);
    }
    // Each operator goes into its slot as soon as it is made.
    out.resize(quote ? 4 : apostrophe ? 2 : 1);
    size_t slot = 0;
    if (quote) {
      out[slot++] = std::make_unique<Operator_Tw>(op.operands[0]->ToDouble());
      out[slot++] = std::make_unique<Operator_Tc>(op.operands[1]->ToDouble());
    }
    if (apostrophe || quote)
      out[slot++] = std::make_unique<Operator_T_star>();
    out[slot] = std::make_unique<Operator_TJ>(Operator_TJ::Item(op.operands[count - 1]->text));
    return;
  }

  // "TD" moves to the next line and sets the leading to minus its vertical
  // offset: TL then Td.
  if (name == "TD") {
    if (op.operands.size() != 2 || !op.operands[0] || op.operands[0]->type != COS::Object::Type::Number ||
        !op.operands[1] || op.operands[1]->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
    out.resize(2);
    const double ty = op.operands[1]->ToDouble();
    out[0] = std::make_unique<Operator_TL>(-ty);
    out[1] = std::make_unique<Operator_Td>(op.operands[0]->ToDouble(), ty);
    return;
  }

  const OperatorDetail::Maker maker = OperatorDetail::FindMaker(name);
  out[0].reset(maker ? maker(op, version, strict) : new Operator_Undocumented(op, version, strict));
}

// One switch on the type code: the code names the class, so no operator
// needs a copying operation of its own.
Operator* Operator::Clone() const {
  switch (m_type) {
  case OP_B:
    return new Operator_B(static_cast<const Operator_B&>(*this));
  case OP_BDC:
    return new Operator_BDC(static_cast<const Operator_BDC&>(*this));
  case OP_BI_ID_EI:
    return new Operator_BI_ID_EI(static_cast<const Operator_BI_ID_EI&>(*this));
  case OP_BMC:
    return new Operator_BMC(static_cast<const Operator_BMC&>(*this));
  case OP_BT:
    return new Operator_BT(static_cast<const Operator_BT&>(*this));
  case OP_BX:
    return new Operator_BX(static_cast<const Operator_BX&>(*this));
  case OP_B_star:
    return new Operator_B_star(static_cast<const Operator_B_star&>(*this));
  case OP_CS:
    return new Operator_CS(static_cast<const Operator_CS&>(*this));
  case OP_DP:
    return new Operator_DP(static_cast<const Operator_DP&>(*this));
  case OP_Do:
    return new Operator_Do(static_cast<const Operator_Do&>(*this));
  case OP_EMC:
    return new Operator_EMC(static_cast<const Operator_EMC&>(*this));
  case OP_ET:
    return new Operator_ET(static_cast<const Operator_ET&>(*this));
  case OP_EX:
    return new Operator_EX(static_cast<const Operator_EX&>(*this));
  case OP_G:
    return new Operator_G(static_cast<const Operator_G&>(*this));
  case OP_J:
    return new Operator_J(static_cast<const Operator_J&>(*this));
  case OP_K:
    return new Operator_K(static_cast<const Operator_K&>(*this));
  case OP_M:
    return new Operator_M(static_cast<const Operator_M&>(*this));
  case OP_MP:
    return new Operator_MP(static_cast<const Operator_MP&>(*this));
  case OP_Null:
    return new Operator_Null(static_cast<const Operator_Null&>(*this));
  case OP_Q:
    return new Operator_Q(static_cast<const Operator_Q&>(*this));
  case OP_RG:
    return new Operator_RG(static_cast<const Operator_RG&>(*this));
  case OP_S:
    return new Operator_S(static_cast<const Operator_S&>(*this));
  case OP_SC:
    return new Operator_SC(static_cast<const Operator_SC&>(*this));
  case OP_SCN:
    return new Operator_SCN(static_cast<const Operator_SCN&>(*this));
  case OP_TJ:
    return new Operator_TJ(static_cast<const Operator_TJ&>(*this));
  case OP_TL:
    return new Operator_TL(static_cast<const Operator_TL&>(*this));
  case OP_T_star:
    return new Operator_T_star(static_cast<const Operator_T_star&>(*this));
  case OP_Tc:
    return new Operator_Tc(static_cast<const Operator_Tc&>(*this));
  case OP_Td:
    return new Operator_Td(static_cast<const Operator_Td&>(*this));
  case OP_Tf:
    return new Operator_Tf(static_cast<const Operator_Tf&>(*this));
  case OP_Tm:
    return new Operator_Tm(static_cast<const Operator_Tm&>(*this));
  case OP_Tr:
    return new Operator_Tr(static_cast<const Operator_Tr&>(*this));
  case OP_Ts:
    return new Operator_Ts(static_cast<const Operator_Ts&>(*this));
  case OP_Tw:
    return new Operator_Tw(static_cast<const Operator_Tw&>(*this));
  case OP_Tz:
    return new Operator_Tz(static_cast<const Operator_Tz&>(*this));
  case OP_Undocumented:
    return new Operator_Undocumented(static_cast<const Operator_Undocumented&>(*this));
  case OP_W:
    return new Operator_W(static_cast<const Operator_W&>(*this));
  case OP_W_star:
    return new Operator_W_star(static_cast<const Operator_W_star&>(*this));
  case OP_b:
    return new Operator_b(static_cast<const Operator_b&>(*this));
  case OP_b_star:
    return new Operator_b_star(static_cast<const Operator_b_star&>(*this));
  case OP_c:
    return new Operator_c(static_cast<const Operator_c&>(*this));
  case OP_cm:
    return new Operator_cm(static_cast<const Operator_cm&>(*this));
  case OP_cs:
    return new Operator_cs(static_cast<const Operator_cs&>(*this));
  case OP_d:
    return new Operator_d(static_cast<const Operator_d&>(*this));
  case OP_d0:
    return new Operator_d0(static_cast<const Operator_d0&>(*this));
  case OP_d1:
    return new Operator_d1(static_cast<const Operator_d1&>(*this));
  case OP_f:
    return new Operator_f(static_cast<const Operator_f&>(*this));
  case OP_f_star:
    return new Operator_f_star(static_cast<const Operator_f_star&>(*this));
  case OP_g:
    return new Operator_g(static_cast<const Operator_g&>(*this));
  case OP_gs:
    return new Operator_gs(static_cast<const Operator_gs&>(*this));
  case OP_h:
    return new Operator_h(static_cast<const Operator_h&>(*this));
  case OP_i:
    return new Operator_i(static_cast<const Operator_i&>(*this));
  case OP_j:
    return new Operator_j(static_cast<const Operator_j&>(*this));
  case OP_k:
    return new Operator_k(static_cast<const Operator_k&>(*this));
  case OP_l:
    return new Operator_l(static_cast<const Operator_l&>(*this));
  case OP_m:
    return new Operator_m(static_cast<const Operator_m&>(*this));
  case OP_n:
    return new Operator_n(static_cast<const Operator_n&>(*this));
  case OP_q:
    return new Operator_q(static_cast<const Operator_q&>(*this));
  case OP_re:
    return new Operator_re(static_cast<const Operator_re&>(*this));
  case OP_rg:
    return new Operator_rg(static_cast<const Operator_rg&>(*this));
  case OP_ri:
    return new Operator_ri(static_cast<const Operator_ri&>(*this));
  case OP_s:
    return new Operator_s(static_cast<const Operator_s&>(*this));
  case OP_sc:
    return new Operator_sc(static_cast<const Operator_sc&>(*this));
  case OP_scn:
    return new Operator_scn(static_cast<const Operator_scn&>(*this));
  case OP_sh:
    return new Operator_sh(static_cast<const Operator_sh&>(*this));
  case OP_v:
    return new Operator_v(static_cast<const Operator_v&>(*this));
  case OP_w:
    return new Operator_w(static_cast<const Operator_w&>(*this));
  case OP_y:
    return new Operator_y(static_cast<const Operator_y&>(*this));
  }
  MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_type));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
