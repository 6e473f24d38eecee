#pragma once
// Evaluates the PDF functions of a document: sampled (type 0), exponential
// (2), stitching (3) and PostScript calculator (4) functions, one point or a
// batch of points per call. Keeps no state; callers hold the document lock
// (evaluation may load the function object).
#include "pdf/adp/Function.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Deepest nesting of stitching functions; deeper (or cyclic) functions fail
// with "MUZ::ERR_PDF_STRUCTURE".
constexpr int MaxFunctionNesting = 32;
// Most inputs a sampled function may have (2^m corners per output).
constexpr size_t MaxSampledInputs = 16;

// Inputs and outputs of a function. "MUZ::ERR_WRONG_PARAM" for an empty
// pointer, "MUZ::ERR_INCONSISTENCY" (the type) for an unknown type.
size_t GetFuncM(ADP::FunctionPtr function);
size_t GetFuncN(ADP::FunctionPtr function);

class Functions {
public:
  Functions() = default;
  virtual ~Functions() = default;

  // inputCount / m points from inputs to outputs (n values each, room values
  // available). Returns count x n; room 0 only asks for that size. Inputs
  // and outputs may be one array when n <= m.
  size_t Execute(ADP::FunctionPtr function, const double* inputs, size_t inputCount, double* outputs,
                 size_t room);
  // As the first, but a point where the function fails (a calculator
  // program that errs or leaves too few values, a power with no value)
  // takes 0 for every output, held in the Range, and failed[point] 1
  // (else 0) instead of an error for the whole call: shadings and images
  // ask at thousands of points and draw the failing ones so. Errors of the
  // function as a whole (its structure, its program's text) still raise;
  // "MUZ::ERR_SMALL_BUFFER" when failedRoom is less than the points (room
  // for inputCount flags always serves).
  size_t ExecuteEach(ADP::FunctionPtr function, const double* inputs, size_t inputCount, double* outputs,
                     size_t room, uint8_t* failed, size_t failedRoom);
  // One point; outputs becomes the n values.
  void Execute(ADP::FunctionPtr function, const std::vector<double>& inputs, std::vector<double>& outputs);
  // One point of a function with one output ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // otherwise).
  double Execute(ADP::FunctionPtr function, const std::vector<double>& inputs);

private:
  size_t ExecuteAt(const ADP::FunctionPtr& function, const double* inputs, size_t inputCount, double* outputs,
                   size_t room, int depth, uint8_t* failed, size_t failedRoom, const char* place);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
