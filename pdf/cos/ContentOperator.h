#pragma once
// One content-stream operator at the object layer: its keyword and its
// operands as plain PDF objects, first operand first. An inline image is one
// operator named "BI ID EI" whose operands are the image dictionary and a
// String holding the raw image bytes.
#include "pdf/cos/ObjectPtr.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace Content {

class Operator {
public:
  Operator() {}
  // Copies are deep: every operand becomes a new object, so an operator and
  // its copy never share operands.
  Operator(const Operator &other);
  Operator &operator=(const Operator &other);
  Operator(Operator &&other) noexcept = default;
  Operator &operator=(Operator &&other) noexcept = default;
  virtual ~Operator() {}

  // Empty name, no operands.
  void Clear();

  // Builders: each clears the operator first, then sets the keyword and
  // appends the operands (Numbers from doubles in the object layer's real text
  // form, 12.0 as "12").
  void Make_q();
  void Make_Q();
  void Make_BT();
  void Make_ET();
  void Make_T_star();
  void Make_cm(const double matrix[6]);
  void Make_cm(double a, double b, double c, double d, double e, double f);
  void Make_Tm(const double matrix[6]);
  void Make_Tm(double a, double b, double c, double d, double e, double f);
  void Make_Tw(double value);
  void Make_TL(double value);
  void Make_Ts(double value);
  void Make_Tz(double value);
  void Make_Tc(double value);
  void Make_Tr(int mode);
  void Make_Tj(const std::string &text);
  void Make_Quote(const std::string &text);
  void Make_DoubleQuote(double aw, double ac, const std::string &text);
  void Make_Do(const std::string &name);
  // An empty font name is "MUZ::ERR_WRONG_PARAM" and leaves the operator as it was.
  void Make_Tf(const std::string &font, double size);

  // The keyword exactly as in the stream; "BI ID EI" for an inline image.
  std::string name;
  // Never empty pointers, never Unset objects.
  std::vector<ObjectPtr> operands;

};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
