/*
 * Reads the font, size and fill colour out of a default appearance string, and writes such a
 * string. The constructor has the content reader pass each operator to Consume, which stores it in
 * m_operators. Evaluate then picks the ones that count and sets m_font, m_size and m_color; the
 * constructor does not call it. Make goes the other way and needs no parser.
 */
#include "pdf/dal/forms/DAParser.h"

#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/io/ConstStringBuffer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

DAParser::DAParser(const Core::Ptr& core, const std::string& text) : m_core(core) {
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
  try {
    auto stream = std::make_shared<IO::ConstStringBuffer>(text);
    COS::Content::Reader reader(stream, m_core->GetDocument().GetFormat().Version, m_strict);
    reader.Enumerate(*this);
  } catch (const KOB::Errors&) {
    // A damaged string names nothing: the defaults stand.
    m_operators.clear();
    m_damaged = true;
    ADP::Warn("default appearance string cannot be read; Helv at size 0 in black is used");
  }
}

DAParser::~DAParser() {}

bool DAParser::Consume(const COS::Content::Operator& op) {
  std::vector<std::unique_ptr<ADP::Content::Operator>> made;
  ADP::Content::Operator::Create(op, m_core->GetDocument().GetFormat().Version, m_strict, made);
  if (made.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // One operator read may yield several objects; they are kept in order because Evaluate depends
  // on which comes last.
  for (auto& one : made) {
    if (!one)
      MUZ_THROW(ERR_WRONG_PARAM);
    m_operators.push_back(std::move(one));
  }
  return true;
}

// The last operator of a kind wins, as it would when drawing, so both searches run from the end.
// They are separate because font and colour can come in either order: "0 g /F1 12 Tf 1 0 0 rg"
// gives F1, 12 and {1, 0, 0}.
void DAParser::Evaluate() {
  using namespace ADP::Content;
  std::string font = "Helv";
  double size = 0;
  std::vector<double> color{0};
  for (auto it = m_operators.rbegin(); it != m_operators.rend(); ++it)
    if ((*it)->GetType() == OP_Tf) {
      const auto& tf = static_cast<const Operator_Tf&>(**it);
      font = tf.fontName;
      size = tf.fontSize;
      break;
    }
  for (auto it = m_operators.rbegin(); it != m_operators.rend(); ++it) {
    const OperatorType type = (*it)->GetType();
    if (type == OP_g) {
      color = {static_cast<const Operator_g&>(**it).gray};
      break;
    }
    if (type == OP_rg) {
      const auto& rg = static_cast<const Operator_rg&>(**it);
      color = {rg.red, rg.green, rg.blue};
      break;
    }
    if (type == OP_k) {
      const auto& k = static_cast<const Operator_k&>(**it);
      color = {k.cyan, k.magenta, k.yellow, k.black};
      break;
    }
  }
  // One NaN or infinity in the size or any colour component discards all three results, the font
  // included.
  bool finite = std::isfinite(size);
  for (double c : color)
    finite = finite && std::isfinite(c);
  if (!finite) {
    // Nothing downstream can draw with an infinite size or colour.
    if (!m_damaged)
      ADP::Warn("default appearance string holds a non-finite number; Helv at size 0 in black is used");
    m_damaged = true;
    font = "Helv";
    size = 0;
    color = {0};
  }
  m_font = font;
  m_size = size;
  m_color = color;
}

// The number of components picks the operator: 1 gives g, 3 gives rg, anything else k, so a colour
// that is neither gray nor RGB must have four. The font name comes without its slash.
std::string DAParser::Make(const std::string& font, double size, const std::vector<double>& color) {
  std::string out = "/" + font + " " + AppearanceNumber(size) + " Tf ";
  for (double v : color)
    out += AppearanceNumber(v) + " ";
  out += color.size() == 1 ? "g " : color.size() == 3 ? "rg " : "k ";
  return out;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
