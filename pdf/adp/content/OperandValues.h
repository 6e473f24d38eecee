#pragma once
// Reading and making the operands of typed content operators. Reading checks
// kinds and turns numbers into values; making gives Numbers whose text keeps
// the value's meaning and always reads back, and Names.
#include "common/Errors.h"
#include "pdf/ErrorNames.h"
#include "pdf/PDFVersion.h"
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {
class Operator;
} // namespace Content
} // namespace COS

namespace ADP {
namespace Content {
namespace Operands {

// A check of the operand readers below (RequireNumbers, RequireShape, the
// Read functions) that failed. Each reader is called through
// MUZ_READ_OPERANDS, which raises the refusal as KOB::Errors of the calling
// constructor, under its own signature and the line of the call; conversion
// errors of the numbers pass through unchanged.
struct Refusal {
  ErrorCode code;
};

// Whether the operand at index exists, is not empty and is of the kind.
bool IsNumber(const COS::Content::Operator& op, size_t index);
bool IsName(const COS::Content::Operator& op, size_t index);

// "MUZ::ERR_PDF_SYNTAX" unless every operand is a Number.
void RequireNumbers(const COS::Content::Operator& op);

// The value of the Number at index (kind checked by the caller); a
// conversion error passes through.
double NumberAt(const COS::Content::Operator& op, size_t index);

// The integer value of the Number at index (COS::Object::ToInt: an integral
// real such as "1.0" is accepted); its conversion errors pass through.
int64_t IntegerAt(const COS::Content::Operator& op, size_t index);

// The text a real operand is written with: fixed notation in the "C" form
// with ten decimals, trailing zeros and then a bare point cut (2.0 is "2",
// one third "0.3333333333", 1e-11 "0"). NaN and infinities are
// "MUZ::ERR_WRONG_PARAM": no reader could take them back.
std::string RealText(double value);

// A Number with RealText(value).
COS::ObjectPtr Real(double value);
// A Number with the integer in decimal.
COS::ObjectPtr Integer(int64_t value);
// A Name with the text (no solidus); a NUL byte is "MUZ::ERR_WRONG_PARAM".
COS::ObjectPtr Name(const std::string& text);

// The checks most operators begin with, in the order every class reports
// them: the keyword ("MUZ::ERR_WRONG_PARAM"), the operand count
// ("MUZ::ERR_PDF_SYNTAX"), then in strict mode the version the operator came
// with ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE"; PDF_1_0 for operators of every
// version).
void RequireShape(const COS::Content::Operator& op, const char* keyword, size_t count, PDFVersion since,
                  PDFVersion version, bool strict);

// RequireShape, then every operand a Number (all kinds are tested before any
// value is converted); values receives count values.
void ReadNumbers(const COS::Content::Operator& op, const char* keyword, size_t count, double* values);
// RequireShape, then each operand in turn tested to be a Number and
// converted before the next one is looked at.
void ReadNumbersInTurn(const COS::Content::Operator& op, const char* keyword, size_t count, double* values);
// RequireShape with one operand that must be a Name; its text.
std::string ReadName(const COS::Content::Operator& op, const char* keyword, PDFVersion since, PDFVersion version,
                     bool strict);

// Empties out and gives it the keyword; the caller then appends the operands
// one by one, so a value that cannot be written leaves out with the keyword
// and the operands appended before it.
void Begin(COS::Content::Operator& out, const char* keyword, size_t count);
// Begin, then one Number per value (RealText), in order.
void WriteNumbers(COS::Content::Operator& out, const char* keyword, std::initializer_list<double> values);

// The colour of "SC"/"sc": 1, 3 or 4 Numbers (since PDF 1.1). Other counts,
// a DeviceN colour of 2 or 5, are "MUZ::ERR_PDF_SYNTAX" and left to the
// reader, which keeps such an operator unrecognised. Returns the count.
uint8_t ReadComponents(const COS::Content::Operator& op, const char* keyword, PDFVersion version, bool strict,
                       double (&components)[4]);
// Writes count components under keyword, or under longKeyword for a count of
// 2 (which the short form cannot carry; the long form means the same in every
// space where the short one applies). No component or more than four:
// "MUZ::ERR_WRONG_PARAM", out unchanged (no reader takes the first, the
// second would read past the components).
void WriteComponents(COS::Content::Operator& out, const char* keyword, const char* longKeyword, uint8_t count,
                     const double (&components)[4]);

// The colour of "SCN"/"scn" (since PDF 1.2): Numbers, optionally closed by
// the name of a pattern; the empty name ("/") is kept apart from no name.
// Anything else is "MUZ::ERR_PDF_SYNTAX".
void ReadPatternColour(const COS::Content::Operator& op, const char* keyword, PDFVersion version, bool strict,
                       std::vector<double>& components, std::string& patternName, bool& hasPatternName);
// Neither a component nor a name: "MUZ::ERR_WRONG_PARAM" (no reader takes
// the operator without operands), out unchanged.
void WritePatternColour(COS::Content::Operator& out, const char* keyword, const std::vector<double>& components,
                        const std::string& patternName, bool hasPatternName);

} // namespace Operands
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

// Runs a statement that calls an operand reader, raising its refusal as the
// enclosing function's error.
#define MUZ_READ_OPERANDS(...)                                                                                \
  do {                                                                                                        \
    try {                                                                                                     \
      __VA_ARGS__;                                                                                            \
    } catch (const ::Brevanteclor::MUZ::ADP::Content::Operands::Refusal& refusal_) {                          \
      throw ::Brevanteclor::KOB::Errors(                                                                      \
          ::Brevanteclor::KOB::ErrorCode(::Brevanteclor::MUZ::GetErrorName(refusal_.code)), __PRETTY_FUNCTION__, \
          __LINE__);                                                                                          \
    }                                                                                                         \
  } while (0)
