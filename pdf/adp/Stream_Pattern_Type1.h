#pragma once
// A tiling pattern: a content stream describing one pattern cell, repeated
// to fill an area.
//
// Steps of 0 are read and written back as they are; the renderer, which
// reads the members directly, draws no cells for them.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Resource;

class Stream_Pattern_Type1 : public TypedStream {
public:
  enum class PaintType : int32_t { Colored = 0, Uncolored = 1 }; // PDF 1, 2
  enum class TilingType : int32_t { ConstantSpacing = 0, NoDistortion = 1, ConstantSpacingFasterTiling = 2 }; // 1..3

  // A new pattern: coloured, constant spacing, zero box and steps, identity matrix.
  Stream_Pattern_Type1();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream whose /Type is absent or /Pattern,
  // with /PatternType 1, /PaintType 1 or 2, /TilingType 1 to 3, /BBox of four
  // numbers, /XStep and /YStep numbers and /Resources present; /Matrix, when
  // present, must be six numbers.
  Stream_Pattern_Type1(Document& document, const COS::ConstObjectPtr& object);
  ~Stream_Pattern_Type1() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  enum PaintType PaintType = PaintType::Colored;
  enum TilingType TilingType = TilingType::ConstantSpacing;
  double BBox[4] = {0, 0, 0, 0}; // in the order of the PDF array, not normalised
  double XStep = 0;
  double YStep = 0;
  Memory::SwapablePtr<Dictionary_Resource> Resources;
  double Matrix[6] = {1, 0, 0, 1, 0, 0};
};

typedef Memory::SwapablePtr<Stream_Pattern_Type1> Stream_Pattern_Type1Ptr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
