#pragma once
// A PDF function: type 0 (sampled, a stream), 2 (exponential interpolation),
// 3 (stitching of sub-functions) and 4 (PostScript calculator, a stream).
// Every key is decoded into a plain member; only the sub-functions of a
// stitching function are typed pointers. The sample table and the program
// text are the stream's decoded data (GetData); the program is not parsed
// here.
//
// Reading checks what an evaluator relies on: pairs in /Domain and /Range,
// /Size against /Domain, a sample table at least as long as /Size, /Range and
// /BitsPerSample declare, /Bounds and /Encode against the sub-functions.
// A function nobody changed is written back exactly as read (stream bytes
// with their filters); a changed one is written from its members, followed
// by the entries it does not model.
#include "pdf/adp/Array.h"
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class StreamPayload;

class Function : public CommonProperties {
public:
  // A new function of the type (0, 2, 3 or 4): empty lists and data,
  // BitsPerSample and Order 1, N 1. Saving a type outside these raises
  // "MUZ::ERR_INCONSISTENCY".
  explicit Function(int32_t type);
  // A Dictionary or Stream holding a function. "MUZ::ERR_PDF_SYNTAX" for
  // anything the type needs that is missing, of the wrong kind or
  // inconsistent (see the header comment); errors of decoding the stream
  // data and of direct sub-functions pass through.
  Function(Document& document, const COS::ConstObjectPtr& object);
  ~Function() override;

  // A Dictionary or a Stream.
  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;
  uint64_t GetMemoryFootprint() const override;

  // Sample table (type 0) or program text (type 4), decoded.
  const std::string& GetData() const;
  void SetData(std::string data);

  // Inputs (half of /Domain) and outputs: half of /Range for types 0 and 4,
  // the length of C0 for type 2 (at least 1), 0 for type 3 (ask the first
  // sub-function).
  size_t GetInputCount() const { return Domain.size() / 2; }
  size_t GetOutputCount() const;

  int32_t FunctionType = 2;
  std::vector<double> Domain;
  std::vector<double> Range;
  // type 0
  std::vector<uint32_t> Size;
  uint8_t BitsPerSample = 1;
  uint8_t Order = 1;          // 1 linear, 3 cubic
  std::vector<double> Encode; // type 0 (2m values) and type 3 (2k values)
  std::vector<double> Decode; // type 0 (2n values)
  // type 2
  std::vector<double> C0;
  std::vector<double> C1;
  double N = 1.0;
  // type 3
  ADP::Array<Memory::SwapablePtr<Function>> Functions;
  std::vector<double> Bounds;

  // Entries of the function this class does not model, written back after
  // the modelled ones.
  UnmodelledEntries Unmodelled;

private:
  COS::ObjectPtr SerializeMembers() const;

  // Whether the function was read from a stream (types 0 and 4 must be).
  bool m_readAsStream = false;

  std::shared_ptr<StreamPayload> m_payload;
  COS::ConstObjectPtr m_original; // as read (a stream without its data); null when new
  COS::ObjectPtr m_asRead;        // the members' form right after reading
};

typedef Memory::SwapablePtr<Function> FunctionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
