#pragma once
// The typed value of a PDF colour space, every family in one class: `type`
// says which family, and each family uses its own members. The class checks
// and stores parameters only; component counts and conversions belong to its
// users, which read the members directly.
//
// Nested objects given by reference (base and alternate spaces, profiles,
// lookup streams, tint transforms, attributes) are the document's shared
// records and are read on first use; direct ones are built at once.
//
// Writing back never moves an element to another position: a member left
// empty is either written as the element read there (one this class keeps but
// does not model, such as a tint transform that is no function) or, when
// nothing can stand in its place and later elements exist, SaveSerialize
// refuses with "MUZ::ERR_INCONSISTENCY" instead of writing an array whose
// elements mean something else. Only trailing empty members are left out.
// Parameters read through references (a CIE dictionary, a lookup string) are
// written as those references again while they are unchanged, and the bare
// Name /Pattern stays a Name, so that a space nobody edited keeps its form.
//
// The reading constructor and SaveSerialize reach the document (records,
// references): call them under the document lock like every typed object.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/cos/ObjID.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Object;
}
namespace ADP {

class ColorSpace;
class Dictionary_CS_DeviceN_Attributes;
class Function;
class Stream;
class Stream_ICC_Profile;

typedef Memory::SwapablePtr<ColorSpace> ColorSpacePtr;

class ColorSpace : public CommonProperties {
public:
  enum Type : int32_t {
    DeviceGray = 0,
    DeviceRGB = 1,
    DeviceCMYK = 2,
    CalGray = 3,
    CalRGB = 4,
    Lab = 5,
    ICCBased = 6,
    Indexed = 7,
    Pattern = 8,
    Separation = 9,
    DeviceN = 10
  };

  // A DeviceGray space (the typed pointer's new value).
  ColorSpace();
  // Reads a Name or an Array (already taken out of its dictionary or loaded as
  // an indirect object). Malformed input raises "MUZ::ERR_PDF_SYNTAX"; an
  // empty pointer "MUZ::ERR_WRONG_PARAM". An empty Array gives DeviceGray.
  ColorSpace(Document& document, const COS::ConstObjectPtr& object);
  // A space of the family with the family's default parameters and empty
  // members, for code that fills them itself. "MUZ::ERR_WRONG_PARAM" for a
  // value outside the enumeration.
  explicit ColorSpace(Type family);
  ~ColorSpace() override;

  // Names and Arrays; whether the family and its elements are right is only
  // known when the space is built.
  static bool Accepts(Document& document, const COS::Object& object);

  // A new direct Name or Array. "MUZ::ERR_INCONSISTENCY" for a family value
  // outside the enumeration or an empty member followed by a written one;
  // "MUZ::ERR_WRONG_PARAM" for a DeviceN space without colourant names, a
  // direct profile or lookup stream, or a name holding a zero byte.
  COS::ObjectPtr SaveSerialize() const override;

  Type type = DeviceGray;
  std::array<double, 3> whitePoint{{1, 1, 1}};               // CalGray, CalRGB, Lab
  std::array<double, 3> blackPoint{{0, 0, 0}};               // CalGray, CalRGB, Lab
  std::array<double, 3> gamma{{1, 1, 1}};                    // CalGray (first only), CalRGB
  std::array<double, 9> matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}}; // CalRGB: XA YA ZA XB YB ZB XC YC ZC
  std::array<double, 4> range{{-100, 100, -100, 100}};       // Lab: amin amax bmin bmax
  Memory::SwapablePtr<Stream_ICC_Profile> iccProfile;        // ICCBased
  ColorSpacePtr indexedBase;                                 // Indexed
  uint8_t hiVal = 0;                                         // Indexed
  Memory::SwapablePtr<Stream> lookupStream;                  // Indexed: table in a stream, else
  std::string lookupString;                                  //   in a string
  ColorSpacePtr patternBase;                                 // Pattern (uncoloured patterns)
  std::string colorant;                                      // Separation, without the slash
  ColorSpacePtr separationAlternate;
  Memory::SwapablePtr<Function> separationTintTransform;
  std::vector<std::string> colorants; // DeviceN, without slashes
  ColorSpacePtr deviceNAlternate;
  Memory::SwapablePtr<Function> deviceNTintTransform;
  Memory::SwapablePtr<Dictionary_CS_DeviceN_Attributes> deviceNAttributes;

  // What the array held that no member models, by element position: elements
  // past the family's layout, and elements whose kind the member's class does
  // not take (a tint transform given as a name, an attributes entry that is
  // no dictionary). Written back in place where the member is empty, so that
  // an unedited space keeps every element.
  std::vector<std::pair<uint32_t, COS::ConstObjectPtr>> UnmodelledElements;
  // CIE parameter dictionary entries that are not modelled or whose value was
  // refused; written after the modelled keys unless a modelled key of the
  // same name is written. Forget a refused key when setting its member to
  // the family default on purpose.
  UnmodelledEntries UnmodelledParameters;

private:
  struct CIEParameters {
    std::array<double, 3> whitePoint, blackPoint, gamma;
    std::array<double, 9> matrix;
    std::array<double, 4> range;
    bool operator==(const CIEParameters& other) const;
  };

  void ReadArray(Document& document, const COS::Object& array);
  void ReadCIE(Document& document, const COS::ConstObjectPtr& element);
  void ReadIndexed(Document& document, const COS::Object& array);
  void ReadDeviceN(Document& document, const COS::Object& array);
  void SetFamilyDefaults();
  CIEParameters GetCIEParameters() const;
  COS::ObjectPtr SerializeCIE() const;

  // A CIE dictionary read through a reference is written as that reference
  // again while its parameters are as read, so an unedited space keeps it.
  COS::ObjID m_parametersID;
  CIEParameters m_parametersRead{};
  // Read from the bare Name /Pattern: written as that Name again while it has
  // no underlying space, rather than as the equivalent [/Pattern].
  bool m_bareName = false;
  // A lookup string read through a reference is written as that reference
  // again while it is as read.
  COS::ObjID m_lookupID;
  std::string m_lookupRead;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
