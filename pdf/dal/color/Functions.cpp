#include "pdf/dal/color/Functions.h"
#include "pdf/dal/color/PSOperandValues.h"

#include "pdf/Raise.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/GetBitsValue.h"
#include "pdf/dal/color/PSOperator.h"
#include "pdf/dal/color/PSProgram.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FunctionsDetail {

// Raises with the place given: the helpers below raise on behalf of the
// public call that reached them, and name that call (its __PRETTY_FUNCTION__).
#define MUZ_THROW_AT(place, code, ...)                                                                      \
  throw ::Brevanteclor::KOB::Errors(                                                                        \
      ::Brevanteclor::KOB::ErrorCode(::Brevanteclor::MUZ::GetErrorName(::Brevanteclor::MUZ::code)), place, \
      __LINE__, ##__VA_ARGS__)

inline double ClampToRange(double value, double lo, double hi) { return std::min(hi, std::max(lo, value)); }

// Over an interval of zero width the result is the start of the target
// range, never a division by zero.
double Interpolate(double x, double x0, double x1, double y0, double y1) {
  if (x1 == x0)
    return y0;
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// The raw sample number v of b bits, read by the shared bit reader from a
// copy of the bytes that hold it: bit positions stay 64-bit however large
// the table, and bytes past the end of a short table read as 0, so it is
// never read beyond its end.
uint32_t SampleValue(const std::string& table, uint64_t v, uint32_t bits) {
  const uint64_t first = v * bits;
  const uint64_t firstByte = first / 8;
  // A field of up to 32 bits starting anywhere in a byte spans at most 5.
  std::array<uint8_t, 5> held{};
  for (size_t i = 0; i < held.size(); ++i)
    if (firstByte + i < table.size())
      held[i] = static_cast<uint8_t>(table[firstByte + i]);
  const int lead = static_cast<int>(first % 8);
  return GetBitsValue(held.data(), lead, lead + static_cast<int>(bits));
}

struct Sampled {
  const std::string* table;
  uint32_t bits;
  double maxValue;
  double d0, d1;
  const uint64_t* lo;
  const uint64_t* hi;
  const double* fraction;
  const uint64_t* stride;

  // The blend along inputs 0..i around value index v; a corner of weight 0
  // is not visited.
  double SampleMultilinear(int i, uint64_t v) const {
    if (i < 0)
      return Interpolate(SampleValue(*table, v, bits), 0, maxValue, d0, d1);
    const uint64_t s = stride[i];
    const double low = SampleMultilinear(i - 1, v + lo[i] * s);
    const double f = fraction[i];
    if (f == 0 || hi[i] == lo[i])
      return low;
    const double high = SampleMultilinear(i - 1, v + hi[i] * s);
    return low + (high - low) * f;
  }
};

void EvaluateSampled(const ADP::Function& f, size_t m, size_t n, const double* in, double* out, const char* place) {
  if (m > MaxSampledInputs || f.Size.size() < m || f.Range.size() < 2 * n)
    MUZ_THROW_AT(place, ERR_PDF_STRUCTURE);
  const uint32_t bits = f.BitsPerSample;
  if (bits == 0 || bits > 32)
    MUZ_THROW_AT(place, ERR_PDF_STRUCTURE);
  // On the stack: a sampled function is often evaluated point by point.
  std::array<uint64_t, MaxSampledInputs> lo{}, hi{}, stride{};
  std::array<double, MaxSampledInputs> fraction{};
  const bool encodeGiven = f.Encode.size() == 2 * m;
  uint64_t s = n;
  for (size_t i = 0; i < m; ++i) {
    const uint32_t size = f.Size[i];
    if (size == 0)
      MUZ_THROW_AT(place, ERR_PDF_STRUCTURE);
    const double x = ClampToRange(in[i], f.Domain[2 * i], f.Domain[2 * i + 1]);
    const double e0 = encodeGiven ? f.Encode[2 * i] : 0.0;
    const double e1 = encodeGiven ? f.Encode[2 * i + 1] : double(size - 1);
    double e = Interpolate(x, f.Domain[2 * i], f.Domain[2 * i + 1], e0, e1);
    e = ClampToRange(e, 0, double(size - 1));
    if (std::isnan(e))
      e = 0;
    lo[i] = static_cast<uint64_t>(std::floor(e));
    hi[i] = static_cast<uint64_t>(std::ceil(e));
    fraction[i] = e - std::floor(e);
    stride[i] = s;
    // A stride beyond any table only reads zeros; keep it from wrapping.
    s = s > (UINT64_MAX >> 32) ? (UINT64_MAX >> 32) : s * size;
  }
  const std::vector<double>& decode = f.Decode.size() == 2 * n ? f.Decode : f.Range;
  Sampled sampled{&f.GetData(), bits, std::pow(2.0, bits) - 1, 0, 0, lo.data(), hi.data(), fraction.data(),
                  stride.data()};
  for (size_t j = 0; j < n; ++j) {
    sampled.d0 = decode[2 * j];
    sampled.d1 = decode[2 * j + 1];
    const double value = sampled.SampleMultilinear(static_cast<int>(m) - 1, j);
    out[j] = ClampToRange(value, f.Range[2 * j], f.Range[2 * j + 1]);
  }
}

void CheckOneInput(const ADP::Function& f, size_t m, size_t n, const char* place) {
  if (m != 1)
    MUZ_THROW_AT(place, ERR_WRONG_PARAM);
  if (!f.Range.empty() && f.Range.size() != 2 * n)
    MUZ_THROW_AT(place, ERR_PDF_STRUCTURE, f.Range.size());
}

void EvaluateExponential(const ADP::Function& f, size_t n, double input, double* out, const char* place) {
  const double x = ClampToRange(input, f.Domain[0], f.Domain[1]);
  const double N = f.N;
  if (std::floor(N) != N && x < 0)
    MUZ_THROW_AT(place, ERR_WRONG_PARAM);
  if (N < 0 && x == 0)
    MUZ_THROW_AT(place, ERR_WRONG_PARAM);
  // The linear case, by far the most common in gradients: pow(x, 1) is x
  // exactly, so the call is saved and the result is the same.
  const double power = N == 1.0 ? x : std::pow(x, N);
  for (size_t j = 0; j < n; ++j) {
    const double c0 = j < f.C0.size() ? f.C0[j] : 0.0;
    const double c1 = j < f.C1.size() ? f.C1[j] : 1.0;
    double value = c0 + power * (c1 - c0);
    if (!f.Range.empty())
      value = ClampToRange(value, f.Range[2 * j], f.Range[2 * j + 1]);
    out[j] = value;
  }
}


} // namespace FunctionsDetail

using namespace FunctionsDetail;

size_t GetFuncM(ADP::FunctionPtr function) {
  if (!function)
    MUZ_THROW(ERR_WRONG_PARAM);
  const int32_t type = function->FunctionType;
  switch (type) {
  case 0:
  case 4: return function->Domain.size() / 2;
  case 2:
  case 3: return 1;
  default: MUZ_THROW(ERR_INCONSISTENCY, type);
  }
}

// A stitching function answers for its first sub-function, followed down
// as far as the nesting allows: its own failures are raised here, whoever
// asked.
size_t GetFuncN(ADP::FunctionPtr function) {
  for (int depth = 0;; ++depth) {
    if (!function)
      MUZ_THROW(ERR_WRONG_PARAM);
    if (depth > MaxFunctionNesting)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    const int32_t type = function->FunctionType;
    switch (type) {
    case 0:
    case 4: return function->Range.size() / 2;
    case 2: return function->GetOutputCount();
    case 3: {
      if (function->Functions.empty())
        MUZ_THROW(ERR_PDF_STRUCTURE);
      const ADP::FunctionPtr first = function->Functions[0];
      function = first;
      break;
    }
    default: MUZ_THROW(ERR_INCONSISTENCY, type);
    }
  }
}

size_t Functions::Execute(ADP::FunctionPtr function, const double* inputs, size_t inputCount, double* outputs,
                          size_t room) {
  return ExecuteAt(function, inputs, inputCount, outputs, room, 0, nullptr, 0, __PRETTY_FUNCTION__);
}

size_t Functions::ExecuteEach(ADP::FunctionPtr function, const double* inputs, size_t inputCount, double* outputs,
                              size_t room, uint8_t* failed, size_t failedRoom) {
  if (!failed)
    MUZ_THROW(ERR_WRONG_PARAM);
  return ExecuteAt(function, inputs, inputCount, outputs, room, 0, failed, failedRoom, __PRETTY_FUNCTION__);
}

void Functions::Execute(ADP::FunctionPtr function, const std::vector<double>& inputs, std::vector<double>& outputs) {
  outputs.clear();
  if (!function)
    MUZ_THROW(ERR_WRONG_PARAM);
  const size_t n = GetFuncN(function);
  outputs.assign(n, 0.0);
  Execute(function, inputs.data(), inputs.size(), outputs.data(), n);
}

double Functions::Execute(ADP::FunctionPtr function, const std::vector<double>& inputs) {
  if (!function)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (GetFuncN(function) != 1)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  double result = 0;
  Execute(function, inputs.data(), inputs.size(), &result, 1);
  return result;
}

size_t Functions::ExecuteAt(const ADP::FunctionPtr& function, const double* inputs, size_t inputCount,
                            double* outputs, size_t room, int depth, uint8_t* failed,
                            size_t failedRoom, const char* place) {
  if (!function || !inputs || !outputs)
    MUZ_THROW_AT(place, ERR_WRONG_PARAM);
  if (depth > MaxFunctionNesting)
    MUZ_THROW_AT(place, ERR_PDF_STRUCTURE);
  ADP::Memory::AutoLockPtr pin(function);
  const ADP::Function& f = *function.operator->();
  const size_t m = f.Domain.size() / 2;
  if (m == 0)
    MUZ_THROW_AT(place, ERR_PDF_STRUCTURE);
  if (inputCount % m != 0)
    MUZ_THROW_AT(place, ERR_WRONG_PARAM, inputCount);
  const size_t count = inputCount / m;
  const size_t n = GetFuncN(function);
  if (room == 0)
    return count * n;
  if (room < count * n)
    MUZ_THROW_AT(place, ERR_SMALL_BUFFER, room);
  if (failed) {
    if (failedRoom < count)
      MUZ_THROW_AT(place, ERR_SMALL_BUFFER, failedRoom);
    std::fill(failed, failed + count, uint8_t(0));
  }
  // A point that fails, where failures are reported point by point: zeros
  // held in the Range.
  const auto fail = [&](size_t p) {
    failed[p] = 1;
    for (size_t j = 0; j < n; ++j)
      outputs[p * n + j] = 2 * j + 1 < f.Range.size() ? ClampToRange(0.0, f.Range[2 * j], f.Range[2 * j + 1]) : 0.0;
  };
  std::vector<double> point(m);
  switch (f.FunctionType) {
  case 0:
    for (size_t p = 0; p < count; ++p) {
      point.assign(inputs + p * m, inputs + p * m + m);
      EvaluateSampled(f, m, n, point.data(), outputs + p * n, place);
    }
    break;
  case 2:
    CheckOneInput(f, m, n, place);
    for (size_t p = 0; p < count; ++p) {
      if (failed) {
        const double x = ClampToRange(inputs[p], f.Domain[0], f.Domain[1]);
        if ((std::floor(f.N) != f.N && x < 0) || (f.N < 0 && x == 0)) {
          fail(p);
          continue;
        }
      }
      EvaluateExponential(f, n, inputs[p], outputs + p * n, place);
    }
    break;
  case 3: {
    CheckOneInput(f, m, n, place);
    const size_t k = f.Functions.size();
    if (k == 0 || f.Bounds.size() != k - 1 || f.Encode.size() != 2 * k)
      MUZ_THROW_AT(place, ERR_PDF_STRUCTURE);
    const double d0 = f.Domain[0];
    const double d1 = f.Domain[1];
    const auto GetStitchingBound = [&](long i) { return i < 0 ? d0 : i == long(k) - 1 ? d1 : f.Bounds[size_t(i)]; };
    for (size_t p = 0; p < count; ++p) {
      // The input is a value of the Domain, searched among the bounds as it is.
      const double x = ClampToRange(inputs[p], d0, d1);
      long chosen = -1;
      for (long i = 0; i + 1 < long(k); ++i)
        if (GetStitchingBound(i - 1) <= x && x < GetStitchingBound(i)) {
          chosen = i;
          break;
        }
      if (chosen < 0) {
        if (GetStitchingBound(long(k) - 2) <= x && x <= d1)
          chosen = long(k) - 1;
        else
          MUZ_THROW_AT(place, ERR_WRONG_PARAM);
      }
      const double encoded = Interpolate(x, GetStitchingBound(chosen - 1), GetStitchingBound(chosen),
                                         f.Encode[2 * chosen], f.Encode[2 * chosen + 1]);
      const ADP::FunctionPtr sub = f.Functions[size_t(chosen)];
      ExecuteAt(sub, &encoded, 1, outputs + p * n, n, depth + 1, failed ? failed + p : nullptr, 1, place);
      if (!f.Range.empty())
        for (size_t j = 0; j < n; ++j)
          outputs[p * n + j] = ClampToRange(outputs[p * n + j], f.Range[2 * j], f.Range[2 * j + 1]);
    }
    break;
  }
  case 4: {
    // Cut and parsed once for the call, before the first point (a call of
    // no points still refuses a malformed program).
    std::vector<std::string> lexemes;
    SplitToLexes(f.GetData(), lexemes);
    std::vector<PSOperator> tree;
    size_t position = 0;
    LexesToOps(lexemes, position, tree);
    std::vector<std::string>().swap(lexemes);
    // A fresh stack for every point, the inputs pushed in order (the last on
    // top); the outputs are the top n operands, the deepest first.
    std::vector<PSOperand> stack;
    stack.reserve(PSMaxStack);
    for (size_t p = 0; p < count; ++p) {
      stack.clear();
      for (size_t i = 0; i < m; ++i)
        stack.push_back(RealOperand(ClampToRange(inputs[p * m + i], f.Domain[2 * i], f.Domain[2 * i + 1])));
      if (failed) {
        try {
          ExecuteOps(tree, stack);
        } catch (const KOB::Errors&) {
          fail(p);
          continue;
        }
        if (stack.size() < n) {
          fail(p);
          continue;
        }
      } else {
        ExecuteOps(tree, stack);
        if (stack.size() < n)
          MUZ_THROW_AT(place, ERR_PS_STRUCTURE);
      }
      const size_t size = stack.size();
      for (size_t j = 0; j < n; ++j)
        outputs[p * n + j] = ClampToRange(stack[size - n + j].AsReal(), f.Range[2 * j], f.Range[2 * j + 1]);
    }
    break;
  }
  default: MUZ_THROW_AT(place, ERR_INCONSISTENCY, f.FunctionType);
  }
  return count * n;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#undef MUZ_THROW_AT
