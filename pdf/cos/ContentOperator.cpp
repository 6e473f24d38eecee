#include "pdf/cos/ContentOperator.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

namespace ContentOperatorDetail {
ObjectPtr Number(double value) { return std::make_shared<Object>(value); }
ObjectPtr Integer(int64_t value) { return std::make_shared<Object>(value); }
ObjectPtr Name(const std::string &text) { return std::make_shared<Object>(text, true); }
ObjectPtr String(const std::string &text) { return std::make_shared<Object>(text, false); }

std::vector<ObjectPtr> Numbers(const double *values, size_t count) {
  std::vector<ObjectPtr> result;
  result.reserve(count);
  for (size_t i = 0; i < count; ++i)
    result.push_back(Number(values[i]));
  return result;
}
} // namespace ContentOperatorDetail

Operator::Operator(const Operator &other) : name(other.name) {
  operands.reserve(other.operands.size());
  for (const ObjectPtr &operand : other.operands)
    operands.push_back(operand ? std::make_shared<Object>(*operand) : ObjectPtr());
}

Operator &Operator::operator=(const Operator &other) {
  if (this != &other) {
    // Copy first, so that a failing copy leaves this operator as it was.
    Operator copy(other);
    Clear();
    name.swap(copy.name);
    operands.swap(copy.operands);
  }
  return *this;
}

void Operator::Clear() {
  name.clear();
  operands.clear();
}

// The new operands are made before anything is cleared: a refused operand
// (a name holding NUL) leaves the operator as it was.
void Operator::Set(const char *keyword, std::vector<ObjectPtr> &&newOperands) {
  std::string newName(keyword);
  Clear();
  name.swap(newName);
  operands.swap(newOperands);
}

void Operator::Make_q() { Set("q", {}); }
void Operator::Make_Q() { Set("Q", {}); }
void Operator::Make_BT() { Set("BT", {}); }
void Operator::Make_ET() { Set("ET", {}); }
void Operator::Make_T_star() { Set("T*", {}); }

void Operator::Make_cm(const double matrix[6]) { Set("cm", ContentOperatorDetail::Numbers(matrix, 6)); }

void Operator::Make_cm(double a, double b, double c, double d, double e, double f) {
  const double matrix[6] = {a, b, c, d, e, f};
  Make_cm(matrix);
}

void Operator::Make_Tm(const double matrix[6]) { Set("Tm", ContentOperatorDetail::Numbers(matrix, 6)); }

void Operator::Make_Tm(double a, double b, double c, double d, double e, double f) {
  const double matrix[6] = {a, b, c, d, e, f};
  Make_Tm(matrix);
}

void Operator::Make_Tw(double value) { Set("Tw", {ContentOperatorDetail::Number(value)}); }
void Operator::Make_TL(double value) { Set("TL", {ContentOperatorDetail::Number(value)}); }
void Operator::Make_Ts(double value) { Set("Ts", {ContentOperatorDetail::Number(value)}); }
void Operator::Make_Tz(double value) { Set("Tz", {ContentOperatorDetail::Number(value)}); }
void Operator::Make_Tc(double value) { Set("Tc", {ContentOperatorDetail::Number(value)}); }
void Operator::Make_Tr(int mode) { Set("Tr", {ContentOperatorDetail::Integer(mode)}); }
void Operator::Make_Tj(const std::string &text) { Set("Tj", {ContentOperatorDetail::String(text)}); }
void Operator::Make_Quote(const std::string &text) { Set("'", {ContentOperatorDetail::String(text)}); }

void Operator::Make_DoubleQuote(double aw, double ac, const std::string &text) {
  Set("\"",
      {ContentOperatorDetail::Number(aw), ContentOperatorDetail::Number(ac), ContentOperatorDetail::String(text)});
}

void Operator::Make_Do(const std::string &xobject) { Set("Do", {ContentOperatorDetail::Name(xobject)}); }

void Operator::Make_Tf(const std::string &font, double size) {
  if (font.empty())
    MUZ_THROW(ERR_WRONG_PARAM, size);
  Set("Tf", {ContentOperatorDetail::Name(font), ContentOperatorDetail::Number(size)});
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
