/*
 * Builds and copies single content-stream operators as a keyword plus a vector of shared operand
 * objects. The builders funnel through one template that resets the operator, stores the keyword
 * and then takes the operand vector from a lambda, so an operator can be reused without leftovers
 * from its previous use. Copying allocates a new object for each non-null operand, which is what
 * lets the list in ContentOperators.cpp keep operators that the reader goes on to clear and
 * refill.
 */
#include "pdf/cos/ContentOperator.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

namespace ContentOperatorDetail {
// The argument's type picks the Object constructor: a double here, a 64-bit integer in the next
// helper. Passing an int straight to the constructor would leave that choice to overload
// resolution.
ObjectPtr Number(double value) { return std::make_shared<Object>(value); }
ObjectPtr Integer(int64_t value) { return std::make_shared<Object>(value); }
// The flag tells the two text kinds apart: true makes a Name, false a String.
ObjectPtr Name(const std::string& text) { return std::make_shared<Object>(text, true); }
ObjectPtr String(const std::string& text) { return std::make_shared<Object>(text, false); }

// The caller must supply at least count readable values; the operands keep their order.
std::vector<ObjectPtr> Numbers(const double* values, size_t count) {
  std::vector<ObjectPtr> result;
  result.reserve(count);
  for (size_t i = 0; i < count; ++i)
    result.push_back(Number(values[i]));
  return result;
}
} // namespace ContentOperatorDetail

// Copying the vector itself would only copy the pointers and leave both operators sharing objects.
// A null operand stays null and is not dereferenced.
Operator::Operator(const Operator& other) : name(other.name) {
  operands.reserve(other.operands.size());
  for (const ObjectPtr& operand : other.operands)
    operands.push_back(operand ? std::make_shared<Object>(*operand) : ObjectPtr());
}

Operator& Operator::operator=(const Operator& other) {
  // Without this test, assigning an operator to itself would clear the very operands about to be
  // copied.
  if (this != &other) {
    Clear();
    name = other.name;
    operands.reserve(other.operands.size());
    for (const ObjectPtr& operand : other.operands)
      operands.push_back(operand ? std::make_shared<Object>(*operand) : ObjectPtr());
  }
  return *this;
}

void Operator::Clear() {
  name.clear();
  // Only this operator's references are dropped; an operand that is also held elsewhere lives on.
  operands.clear();
}

namespace ContentOperatorDetail {
// Every builder clears the operator first, then sets the keyword and appends
// the operands in order.
template <class MakeOperands> void Build(Operator& op, const char* keyword, MakeOperands makeOperands) {
  // The lambdas capture their arguments by reference and run after this clear, so arguments must
  // not refer to this operator's own name or operand text.
  op.Clear();
  op.name = keyword;
  op.operands = makeOperands();
}
} // namespace ContentOperatorDetail

// Operators without operands still go through Build with an empty vector, so that operands of an
// earlier use disappear.
void Operator::Make_q() {
  ContentOperatorDetail::Build(*this, "q", [&] { return std::vector<ObjectPtr>(); });
}
void Operator::Make_Q() {
  ContentOperatorDetail::Build(*this, "Q", [&] { return std::vector<ObjectPtr>(); });
}
void Operator::Make_BT() {
  ContentOperatorDetail::Build(*this, "BT", [&] { return std::vector<ObjectPtr>(); });
}
void Operator::Make_ET() {
  ContentOperatorDetail::Build(*this, "ET", [&] { return std::vector<ObjectPtr>(); });
}
void Operator::Make_T_star() {
  ContentOperatorDetail::Build(*this, "T*", [&] { return std::vector<ObjectPtr>(); });
}

// The pointer must lead to six doubles, which become six operands in array order: 1 0 0 1 10 20
// stays in that sequence.
void Operator::Make_cm(const double matrix[6]) {
  ContentOperatorDetail::Build(*this, "cm", [&] { return ContentOperatorDetail::Numbers(matrix, 6); });
}

// The local array outlives its use, because Build calls the lambda before it returns and the
// operands hold their own values.
void Operator::Make_cm(double a, double b, double c, double d, double e, double f) {
  const double matrix[6] = {a, b, c, d, e, f};
  Make_cm(matrix);
}

void Operator::Make_Tm(const double matrix[6]) {
  ContentOperatorDetail::Build(*this, "Tm", [&] { return ContentOperatorDetail::Numbers(matrix, 6); });
}

void Operator::Make_Tm(double a, double b, double c, double d, double e, double f) {
  const double matrix[6] = {a, b, c, d, e, f};
  Make_Tm(matrix);
}

void Operator::Make_Tw(double value) {
  ContentOperatorDetail::Build(*this, "Tw",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::Number(value)}; });
}
void Operator::Make_TL(double value) {
  ContentOperatorDetail::Build(*this, "TL",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::Number(value)}; });
}
void Operator::Make_Ts(double value) {
  ContentOperatorDetail::Build(*this, "Ts",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::Number(value)}; });
}
// The value is stored as given, without scaling: 100 becomes the operand 100.
void Operator::Make_Tz(double value) {
  ContentOperatorDetail::Build(*this, "Tz",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::Number(value)}; });
}
void Operator::Make_Tc(double value) {
  ContentOperatorDetail::Build(*this, "Tc",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::Number(value)}; });
}
// The mode becomes an integer object, not a real, and its range is not checked here.
void Operator::Make_Tr(int mode) {
  ContentOperatorDetail::Build(*this, "Tr",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::Integer(mode)}; });
}
// The text goes into the String unchanged; no escaping or delimiters are added at this point.
void Operator::Make_Tj(const std::string& text) {
  ContentOperatorDetail::Build(*this, "Tj",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::String(text)}; });
}
void Operator::Make_Quote(const std::string& text) {
  ContentOperatorDetail::Build(*this, "'", [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::String(text)}; });
}

// The operand order is fixed by the PDF syntax: word spacing, character spacing, then the string.
// Swapping the first two would still read as valid content but space the text differently.
void Operator::Make_DoubleQuote(double aw, double ac, const std::string& text) {
  ContentOperatorDetail::Build(*this, "\"", [&] {
    return std::vector<ObjectPtr>{ContentOperatorDetail::Number(aw), ContentOperatorDetail::Number(ac),
                                  ContentOperatorDetail::String(text)};
  });
}

void Operator::Make_Do(const std::string& xobject) {
  ContentOperatorDetail::Build(*this, "Do",
                               [&] { return std::vector<ObjectPtr>{ContentOperatorDetail::Name(xobject)}; });
}

void Operator::Make_Tf(const std::string& font, double size) {
  // This test has to stay ahead of Build, which wipes the operator before it sets anything.
  if (font.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  ContentOperatorDetail::Build(*this, "Tf", [&] {
    return std::vector<ObjectPtr>{ContentOperatorDetail::Name(font), ContentOperatorDetail::Number(size)};
  });
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
