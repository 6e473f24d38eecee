#pragma once
// A shading (ISO 32000-1 shading types 1 to 7): types 1 to 3 are
// dictionaries, the mesh types 4 to 7 streams whose decoded data holds the
// vertex or patch records. Plain values are plain members; the colour space,
// the bounding box and the function are typed pointers.
//
// /Function is one function (first) or an array of functions, one per colour
// component (second). A reference is resolved to see which: exactly one of
// the two pointers takes it, so that one PDF object is never held as two
// different classes.
//
// A shading nobody changed is written back exactly as read (mesh data with
// its filters); a changed one from its members, then the entries it does not
// model.
#include "pdf/adp/Array.h"
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ColorSpace;
class Function;
class Rectangle;
class StreamPayload;

class Shading : public CommonProperties {
public:
  enum class ShadingKind : int32_t {
    FunctionBased = 1,
    Axial = 2,
    Radial = 3,
    FreeFormTriangleMesh = 4,
    LatticeFormTriangleMesh = 5,
    CoonsPatchMesh = 6,
    TensorProductPatchMesh = 7
  };
  typedef std::pair<Memory::SwapablePtr<ADP::Function>,
                    Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Function>>>>
      FunctionPair;

  // A new shading of the type; every other member at its default.
  explicit Shading(ShadingKind type);
  // A Dictionary (types 1 to 3) or Stream (types 4 to 7). "MUZ::ERR_PDF_SYNTAX"
  // for another object, a missing or wrong /ShadingType, a required key of the type missing or of the wrong kind,
  // /Coords of the wrong length, bit depths outside their lists, an odd
  // /Decode, or /VerticesPerRow below 2. Mesh data is held as it is, of any
  // length: its records are read (and a short one left out) by the drawing.
  Shading(Document& document, const COS::ConstObjectPtr& object);
  ~Shading() override;

  // A Dictionary or a Stream.
  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;
  uint64_t GetMemoryFootprint() const override;

  // Mesh data of types 4 to 7, decoded.
  const std::string& GetData() const;
  void SetData(std::string data);

  ShadingKind ShadingType = ShadingKind::FunctionBased;
  Memory::SwapablePtr<ADP::ColorSpace> ColorSpace; // empty when missing or unusable (warned)
  std::vector<double> Background;
  Memory::SwapablePtr<ADP::Rectangle> BBox;
  bool AntiAlias = false;
  std::vector<double> Domain;            // types 1 (4 values) and 2, 3 (2 values)
  double Matrix[6] = {1, 0, 0, 1, 0, 0}; // type 1
  FunctionPair Function;                 // required for types 1 to 3
  std::vector<double> Coords;            // types 2 (4 values) and 3 (6 values)
  bool Extend[2] = {false, false};       // types 2 and 3
  uint8_t BitsPerCoordinate = 1;         // types 4 to 7
  uint8_t BitsPerComponent = 1;          // types 4 to 7
  uint8_t BitsPerFlag = 0;               // types 4, 6 and 7
  std::vector<double> Decode;            // types 4 to 7
  uint32_t VerticesPerRow = 2;           // type 5

  UnmodelledEntries Unmodelled;

private:
  COS::ObjectPtr SerializeMembers() const;

  std::shared_ptr<StreamPayload> m_payload;
  COS::ConstObjectPtr m_original; // entries as read (without the data)
  COS::ObjectPtr m_asRead;
};

typedef Memory::SwapablePtr<Shading> ShadingPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
