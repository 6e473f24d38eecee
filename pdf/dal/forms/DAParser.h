#pragma once
// Reads a form field's default-appearance string (/DA): the font resource
// name and size of its last Tf and the fill colour of its last g, rg or k.
// The string is read whole, leniently, into typed content operators; the
// results come from those operators. The string comes from the file: one
// that cannot be read (broken syntax, a Tf without its size, a non-finite
// number) is taken as no string at all, Helv at size 0 in black, and a
// warning says so.
#include "pdf/cos/ContentConsumer.h"
#include "pdf/dal/Core.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
class Operator;
}
} // namespace ADP
namespace DAL {

class DAParser : public COS::Content::Consumer {
public:
  // Reads the whole string. "MUZ::ERR_WRONG_PARAM" for an empty core.
  DAParser(const Core::Ptr& core, const std::string& text);
  ~DAParser();
  DAParser(const DAParser&) = delete;
  DAParser& operator=(const DAParser&) = delete;

  // One operator from the tokenizer: kept as its typed operators. Always true.
  bool Consume(const COS::Content::Operator& op) override;

  // Sets the results from the operators read: the last Tf gives font and
  // size, the last of g, rg and k the colour, each independently. Values are
  // taken as they stand (no clamping, no resource lookup).
  void Evaluate();

  // "Helv", 0 and gray 0 until Evaluate, or when the string sets none.
  const std::string& GetFontName() const { return m_font; }
  double GetFontSize() const { return m_size; }
  // One (gray), three (RGB) or four (CMYK) components.
  const std::vector<double>& GetColor() const { return m_color; }
  // Whether the string could not be read (and so reads as the defaults).
  bool IsDamaged() const { return m_damaged; }
  // The typed operators read, in string order.
  const std::vector<std::unique_ptr<ADP::Content::Operator>>& GetOperators() const { return m_operators; }

  // A DA string of the three, numbers written as appearance content writes
  // them, each token followed by one blank.
  static std::string Make(const std::string& font, double size, const std::vector<double>& color);

private:
  Core::Ptr m_core;
  bool m_strict = false;
  std::vector<std::unique_ptr<ADP::Content::Operator>> m_operators;
  std::string m_font = "Helv";
  double m_size = 0;
  std::vector<double> m_color{0};
  bool m_damaged = false;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
