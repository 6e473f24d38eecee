#include "pdf/adp/content/OperandValues.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/NumberText.h"
#include "pdf/cos/Object.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
namespace Operands {

namespace OperandValuesDetail {

bool IsKind(const COS::Content::Operator& op, size_t index, COS::Object::Type kind) {
  return index < op.operands.size() && op.operands[index] && op.operands[index]->type == kind;
}

// The values of an operator's count operands, which must all be numbers
// ("MUZ::ERR_PDF_SYNTAX" before any is read, so that a wrong kind is told
// apart from a malformed number). Every operator of a page passes here: the
// operands are looked at in place, in two plain loops.
void ReadCheckedNumbers(const COS::Content::Operator& op, size_t count, double* values) {
  const COS::ObjectPtr* const operands = op.operands.data();
  for (size_t i = 0; i < count; ++i)
    if (!operands[i] || operands[i]->type != COS::Object::Type::Number)
      throw Refusal{ERR_PDF_SYNTAX};
  for (size_t i = 0; i < count; ++i)
    values[i] = operands[i]->ToDouble();
}

// The same, each operand tested and converted before the next is looked
// at, so that a number that cannot be read is reported before a wrong kind
// after it.
void ReadNumbersInTurn(const COS::Content::Operator& op, size_t count, double* values) {
  const COS::ObjectPtr* const operands = op.operands.data();
  for (size_t i = 0; i < count; ++i) {
    if (!operands[i] || operands[i]->type != COS::Object::Type::Number)
      throw Refusal{ERR_PDF_SYNTAX};
    values[i] = operands[i]->ToDouble();
  }
}

} // namespace OperandValuesDetail

bool IsNumber(const COS::Content::Operator& op, size_t index) {
  return OperandValuesDetail::IsKind(op, index, COS::Object::Type::Number);
}

bool IsName(const COS::Content::Operator& op, size_t index) {
  return OperandValuesDetail::IsKind(op, index, COS::Object::Type::Name);
}

void RequireNumbers(const COS::Content::Operator& op) {
  for (size_t i = 0; i < op.operands.size(); ++i)
    if (!IsNumber(op, i))
      throw Refusal{ERR_PDF_SYNTAX};
}

double NumberAt(const COS::Content::Operator& op, size_t index) { return op.operands.at(index)->ToDouble(); }

int64_t IntegerAt(const COS::Content::Operator& op, size_t index) { return op.operands.at(index)->ToInt(); }

std::string RealText(double value) {
  if (!std::isfinite(value))
    MUZ_THROW(ERR_WRONG_PARAM, value);
  // A whole number (most coordinates, sizes and colour values) is written as
  // its integer's digits, as the fixed form below gives it once its zero
  // decimals go; a zero keeps its sign, as the fixed form writes it.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    if (value == 0)
      return std::signbit(value) ? "-0" : "0";
    char digits[24];
    const std::to_chars_result whole = std::to_chars(digits, digits + sizeof(digits), static_cast<int64_t>(value));
    if (whole.ec == std::errc())
      return std::string(digits, whole.ptr);
  }
  char buffer[400]; // the largest finite double has 309 integer digits
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 10);
  if (result.ec != std::errc())
    MUZ_THROW(ERR_WRONG_PARAM, value);
  std::string text(buffer, result.ptr);
  const size_t point = text.find('.');
  if (point != std::string::npos) {
    const size_t last = text.find_last_not_of('0');
    text.erase(last == point ? point : last + 1);
  }
  return text;
}

COS::ObjectPtr Real(double value) {
  std::string text = RealText(value);
  auto number = std::make_shared<COS::Object>(int64_t(0));
  number->text.swap(text);
  return number;
}

COS::ObjectPtr Integer(int64_t value) { return std::make_shared<COS::Object>(value); }

COS::ObjectPtr Name(const std::string& text) { return std::make_shared<COS::Object>(text, true); }

void RequireShape(const COS::Content::Operator& op, const char* keyword, size_t count, PDFVersion since,
                  PDFVersion version, bool strict) {
  if (std::string_view(op.name) != keyword)
    throw Refusal{ERR_WRONG_PARAM};
  if (op.operands.size() != count)
    throw Refusal{ERR_PDF_SYNTAX};
  if (strict && version < since)
    throw Refusal{ERR_PDF_UNSUPPORTED_FEATURE};
}

void ReadNumbers(const COS::Content::Operator& op, const char* keyword, size_t count, double* values) {
  RequireShape(op, keyword, count, PDF_1_0, PDF_1_0, false);
  OperandValuesDetail::ReadCheckedNumbers(op, count, values);
}

void ReadNumbersInTurn(const COS::Content::Operator& op, const char* keyword, size_t count, double* values) {
  RequireShape(op, keyword, count, PDF_1_0, PDF_1_0, false);
  OperandValuesDetail::ReadNumbersInTurn(op, count, values);
}

std::string ReadName(const COS::Content::Operator& op, const char* keyword, PDFVersion since, PDFVersion version,
                     bool strict) {
  RequireShape(op, keyword, 1, since, version, strict);
  if (!IsName(op, 0))
    throw Refusal{ERR_PDF_SYNTAX};
  return op.operands[0]->text;
}

void Begin(COS::Content::Operator& out, const char* keyword, size_t count) {
  out.Clear();
  out.name = keyword;
  out.operands.reserve(count);
}

void WriteNumbers(COS::Content::Operator& out, const char* keyword, std::initializer_list<double> values) {
  Begin(out, keyword, values.size());
  for (double value : values)
    out.operands.push_back(Real(value));
}

uint8_t ReadComponents(const COS::Content::Operator& op, const char* keyword, PDFVersion version, bool strict,
                       double (&components)[4]) {
  if (std::string_view(op.name) != keyword)
    throw Refusal{ERR_WRONG_PARAM};
  const size_t count = op.operands.size();
  if (count != 1 && count != 3 && count != 4)
    throw Refusal{ERR_PDF_SYNTAX};
  if (strict && version < PDF_1_1)
    throw Refusal{ERR_PDF_UNSUPPORTED_FEATURE};
  double values[4] = {0, 0, 0, 0};
  OperandValuesDetail::ReadNumbersInTurn(op, count, values);
  for (size_t i = 0; i < 4; ++i)
    components[i] = values[i];
  return static_cast<uint8_t>(count);
}

void WriteComponents(COS::Content::Operator& out, const char* keyword, const char* longKeyword, uint8_t count,
                     const double (&components)[4]) {
  // No reader takes a colour of no component, and more than four would read
  // past the components.
  if (count == 0 || count > 4)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint32_t>(count));
  Begin(out, count == 2 ? longKeyword : keyword, count);
  for (uint8_t i = 0; i < count; ++i)
    out.operands.push_back(Real(components[i]));
}

void ReadPatternColour(const COS::Content::Operator& op, const char* keyword, PDFVersion version, bool strict,
                       std::vector<double>& components, std::string& patternName, bool& hasPatternName) {
  if (std::string_view(op.name) != keyword)
    throw Refusal{ERR_WRONG_PARAM};
  const size_t count = op.operands.size();
  if (count == 0)
    throw Refusal{ERR_PDF_SYNTAX};
  if (strict && version < PDF_1_2)
    throw Refusal{ERR_PDF_UNSUPPORTED_FEATURE};
  // Built apart and kept only when every operand passed.
  std::vector<double> values;
  values.reserve(count);
  std::string name;
  bool named = false;
  for (size_t i = 0; i < count; ++i) {
    if (IsName(op, i) && i + 1 == count) {
      name = op.operands[i]->text;
      named = true;
    } else if (IsNumber(op, i)) {
      values.push_back(NumberAt(op, i));
    } else {
      throw Refusal{ERR_PDF_SYNTAX};
    }
  }
  components.swap(values);
  patternName.swap(name);
  hasPatternName = named;
}

void WritePatternColour(COS::Content::Operator& out, const char* keyword, const std::vector<double>& components,
                        const std::string& patternName, bool hasPatternName) {
  const bool named = hasPatternName || !patternName.empty();
  if (components.empty() && !named)
    MUZ_THROW(ERR_WRONG_PARAM);
  Begin(out, keyword, components.size() + 1);
  for (double value : components)
    out.operands.push_back(Real(value));
  if (named)
    out.operands.push_back(Name(patternName));
}

} // namespace Operands
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
