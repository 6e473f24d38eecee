#pragma once
// Reading and making the operands of typed content operators. Reading checks
// kinds and turns numbers into values; making gives Numbers whose text keeps
// the value's meaning and always reads back, and Names.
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

// The largest magnitude written: that of a 32-bit float, the range PDF
// readers are required to take. Larger values are written as this limit.
constexpr double LargestWritten = 3.4028234663852886e38;

// Whether the operand at index exists, is not empty and is of the kind.
bool IsNumber(const COS::Content::Operator& op, size_t index);
bool IsName(const COS::Content::Operator& op, size_t index);

// "MUZ::ERR_PDF_SYNTAX" unless every operand is a Number.
void RequireNumbers(const COS::Content::Operator& op);

// The value of the Number at index (kind checked by the caller); a
// conversion error passes through.
double NumberAt(const COS::Content::Operator& op, size_t index);

// The integer value of the Number at index; an integral real ("1.0") is
// accepted. A fractional or unreadable value is "MUZ::ERR_PDF_SYNTAX".
int64_t IntegerAt(const COS::Content::Operator& op, size_t index);

// The text a real operand is written with: fixed notation in the "C" form,
// ten decimals, more for small magnitudes so that ten significant digits
// stay (1e-11 is "0.00000000001", never 0), trailing zeros and a bare point
// cut; magnitudes beyond LargestWritten are written as that limit, so no
// token grows to hundreds of digits. NaN and infinities are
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
// RequireShape with one operand that must be a Name; its text.
std::string ReadName(const COS::Content::Operator& op, const char* keyword, PDFVersion since, PDFVersion version,
                     bool strict);

// Replaces out by the keyword with the operands. The operands are made by the
// caller first, so a value that cannot be written leaves out as it was.
void Replace(COS::Content::Operator& out, const char* keyword, std::vector<COS::ObjectPtr> operands);
// One Number per value (RealText), made before out is touched.
void WriteNumbers(COS::Content::Operator& out, const char* keyword, std::initializer_list<double> values);

// The colour of "SC"/"sc": 1, 3 or 4 Numbers (since PDF 1.1). Other counts,
// a DeviceN colour of 2 or 5, are "MUZ::ERR_PDF_SYNTAX" and left to the
// reader, which keeps such an operator unrecognised. Returns the count.
uint8_t ReadComponents(const COS::Content::Operator& op, const char* keyword, PDFVersion version, bool strict,
                       double (&components)[4]);
// Writes count components under keyword, or under longKeyword for a count of
// 2 (which the short form cannot carry; the long form means the same in every
// space where the short one applies). No component or more than four:
// "MUZ::ERR_WRONG_PARAM", out unchanged.
void WriteComponents(COS::Content::Operator& out, const char* keyword, const char* longKeyword, uint8_t count,
                     const double (&components)[4]);

// The colour of "SCN"/"scn" (since PDF 1.2): Numbers, optionally closed by
// the name of a pattern; the empty name ("/") is kept apart from no name.
// Anything else is "MUZ::ERR_PDF_SYNTAX" with the operand's index.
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
