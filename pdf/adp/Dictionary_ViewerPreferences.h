#pragma once
// The viewer preferences of the catalog (/ViewerPreferences): how a viewer
// shows its window and interface, and the print dialog's presets. Plain
// members start at the standard's defaults and are written only when they
// differ (an entry read from the file and not changed is written as read).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_ViewerPreferences : public TypedDictionary {
public:
  // Each enumerator is the PDF name (or value) that stands for it.
  enum class NonFullScreenPageMode : int32_t { UseNone = 0, UseOutlines = 1, UseThumbs = 2, UseOC = 3 };
  enum class Direction : int32_t { L2R = 0, R2L = 1 };
  enum class Boundary : int32_t { MediaBox = 0, CropBox = 1, BleedBox = 2, TrimBox = 3, ArtBox = 4 };
  enum class PrintScaling : int32_t { None = 0, AppDefault = 1 };
  enum class Duplex : int32_t { Unspecified = 0, Simplex = 1, DuplexFlipShortEdge = 2, DuplexFlipLongEdge = 3 };
  enum class PickTrayByPDFSize : uint32_t { Unspecified = 0, True = 1, False = 2 };
  // Page numbers taken in pairs: first and last page of one sub-range. A
  // class (not an alias) so that the member can bear its name.
  struct PrintPageRange : std::vector<uint32_t> {
    PrintPageRange() = default;
    PrintPageRange(std::vector<uint32_t> pages) : std::vector<uint32_t>(std::move(pages)) {}
  };

  Dictionary_ViewerPreferences();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary; every value of the wrong kind
  // or outside its list is refused leniently (kept as read).
  Dictionary_ViewerPreferences(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  bool HideToolbar = false;
  bool HideMenubar = false;
  bool HideWindowUI = false;
  bool FitWindow = false;
  bool CenterWindow = false;
  bool DisplayDocTitle = false;
  enum NonFullScreenPageMode NonFullScreenPageMode = NonFullScreenPageMode::UseNone;
  enum Direction Direction = Direction::L2R;
  Boundary ViewArea = Boundary::CropBox;
  Boundary ViewClip = Boundary::CropBox;
  Boundary PrintArea = Boundary::CropBox;
  Boundary PrintClip = Boundary::CropBox;
  enum PrintScaling PrintScaling = PrintScaling::AppDefault;
  enum Duplex Duplex = Duplex::Unspecified;
  enum PickTrayByPDFSize PickTrayByPDFSize = PickTrayByPDFSize::Unspecified;
  // Pairs of first and last page (numbered from 1); a range with a negative
  // number is refused whole, an odd last number dropped.
  struct PrintPageRange PrintPageRange;
  uint8_t NumCopies = 1; // 2 to 5 are written; other values are refused on reading
};

typedef Memory::SwapablePtr<Dictionary_ViewerPreferences> Dictionary_ViewerPreferencesPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
