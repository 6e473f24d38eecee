#pragma once
// The appearance characteristics of a widget or screen annotation (/MK):
// rotation, border and background colours, captions and icons of push
// buttons, icon fit and caption position. Every key is read leniently: a bad
// value is kept as read and the object is still built.
#include "common/RightAngles.h"
#include "pdf/adp/Dictionary_IconFit.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_AppearanceCharacteristics : public TypedDictionary {
public:
  // A border or background colour.
  struct ColorArray {
    // The colour is given; with no components it means no colour (transparent)
    // and writes nothing.
    bool present = false;
    std::vector<double> components; // 1 gray, 3 RGB or 4 CMYK, each 0..1
    bool operator==(const ColorArray& other) const {
      return present == other.present && components == other.components;
    }
  };

  // Position of the caption relative to the icon; the numbers are PDF's.
  enum class TP : int32_t {
    CaptionOnly = 0, // default, never written
    IconOnly = 1,
    CaptionBelowIcon = 2,
    CaptionAboveIcon = 3,
    CaptionRight = 4,
    CaptionLeft = 5,
    CaptionOverlaid = 6
  };

  Dictionary_AppearanceCharacteristics();
  // "MUZ::ERR_WRONG_PARAM" for an empty object, "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_AppearanceCharacteristics(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // Held clockwise; the file stores it counterclockwise. Always written.
  KOB::RightAnglesDegs R;
  ColorArray BC;                              // border colour
  ColorArray BG;                              // background colour
  Memory::SwapablePtr<TextString> CA;         // normal caption
  Memory::SwapablePtr<TextString> RC;         // rollover caption
  Memory::SwapablePtr<TextString> AC;         // down caption
  Memory::SwapablePtr<Stream_XObject_Form> I;              // normal icon (a form XObject)
  Memory::SwapablePtr<Stream_XObject_Form> RI;             // rollover icon
  Memory::SwapablePtr<Stream_XObject_Form> IX;             // down icon
  Memory::SwapablePtr<Dictionary_IconFit> IF; // how the icon is fitted
  enum TP TP = TP::CaptionOnly;

  // Built from a COS object (not a new one): /R 0 is then left out unless read.
  bool IsRead() const { return m_read; }

private:
  bool m_read = false;
};

typedef Memory::SwapablePtr<Dictionary_AppearanceCharacteristics> Dictionary_AppearanceCharacteristicsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
