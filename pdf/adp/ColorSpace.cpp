#include "pdf/adp/ColorSpace.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CS_DeviceN_Attributes.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace ColorSpaceDetail {
typedef COS::Object::Type Kind;

// Colour spaces nest directly only a few levels in real files (a pattern over
// a separation over an ICC space). A deeper chain of direct arrays, or a
// cycle a program linked between direct spaces, ends in an error instead of
// exhausting the stack.
constexpr unsigned MaxNesting = 64;

class NestingGuard {
public:
  explicit NestingGuard(bool writing) {
    if (Level() >= MaxNesting) {
      if (writing)
        MUZ_THROW(ERR_INCONSISTENCY);
      MUZ_THROW(ERR_PDF_SYNTAX);
    }
    ++Level();
  }
  ~NestingGuard() { --Level(); }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

private:
  static unsigned& Level() {
    thread_local unsigned level = 0;
    return level;
  }
};

bool IsKind(const COS::ConstObjectPtr& object, Kind kind) { return object && object->type == kind; }

// Name, Array or Reference: the kinds a nested colour space may be given as.
bool IsSpaceElement(const COS::ConstObjectPtr& object) {
  return IsKind(object, Kind::Name) || IsKind(object, Kind::Array) || IsKind(object, Kind::Reference);
}

[[noreturn]] void Refuse() { MUZ_THROW(ERR_PDF_SYNTAX); }

// Reads count numbers from an Array of exactly count elements; the array and
// its elements may be given by reference (valid PDF). False, with output
// untouched, for anything else, a number that cannot be read included.
bool ReadNumbers(Document& document, const COS::ConstObjectPtr& value, double* output, size_t count) {
  const COS::ConstObjectPtr array = ResolveCOSObjectUndecoded(document, value, false);
  if (!IsKind(array, Kind::Array) || array->array.Size() != count)
    return false;
  std::vector<double> numbers(count);
  for (size_t i = 0; i < count; ++i) {
    const COS::ConstObjectPtr element = array->array.Get(i);
    if (!element || !GetDouble(document, element, numbers[i], false))
      return false;
  }
  std::copy(numbers.begin(), numbers.end(), output);
  return true;
}

bool ReadNumber(Document& document, const COS::ConstObjectPtr& value, double& output) {
  return GetDouble(document, value, output, false);
}

template <size_t N> bool AllEqual(const std::array<double, N>& values, double expected) {
  return std::all_of(values.begin(), values.end(), [expected](double v) { return v == expected; });
}

// What the space keeps as read is its own copy: the COS tree it was read
// from may be changed or reused by its owner afterwards.
COS::ObjectPtr KeepCopy(const COS::ConstObjectPtr& object) {
  return object ? std::make_shared<COS::Object>(*object) : nullptr;
}

// The pointer member's COS form, or null for an empty member.
COS::ObjectPtr MemberValue(const Memory::SwapablePtrBase& member) {
  return member.IsEmpty() ? nullptr : SerializeValue(member);
}
} // namespace ColorSpaceDetail

bool ColorSpace::CIEParameters::operator==(const CIEParameters& other) const {
  return whitePoint == other.whitePoint && blackPoint == other.blackPoint && gamma == other.gamma &&
         matrix == other.matrix && range == other.range;
}

ColorSpace::ColorSpace() : CommonProperties(Small) {}

ColorSpace::ColorSpace(Type family) : CommonProperties(Small) {
  if (family < DeviceGray || family > DeviceN)
    MUZ_THROW(ERR_WRONG_PARAM);
  type = family;
  // The member initialisers hold the defaults of every family already.
}

ColorSpace::ColorSpace(Document& document, const COS::ConstObjectPtr& object)
    : CommonProperties(Small, document, object) {
  using namespace ColorSpaceDetail;
  NestingGuard guard(false);
  if (object->type == Kind::Name) {
    const std::string& name = object->text;
    if (COS::IsDeviceGrayName(name, true))
      type = DeviceGray;
    else if (COS::IsDeviceRGBName(name, true))
      type = DeviceRGB;
    else if (COS::IsDeviceCMYKName(name, true))
      type = DeviceCMYK;
    else if (name == "Pattern")
      type = Pattern;
    else
      Refuse(); // the other families need their parameters
    m_bareName = true;
    return;
  }
  if (object->type != Kind::Array)
    Refuse();
  ReadArray(document, *object);
}

ColorSpace::~ColorSpace() {
  // Members go in reverse declaration order by the language rules: the
  // DeviceN attributes first, the ICC profile last.
}

bool ColorSpace::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::Name || object.type == COS::Object::Type::Array;
}

void ColorSpace::ReadArray(Document& document, const COS::Object& array) {
  using namespace ColorSpaceDetail;
  const uint64_t size = array.array.Size();
  // An empty array names no family; DeviceGray is the one that needs nothing.
  if (size == 0)
    return;
  const COS::ConstObjectPtr first = array.array.Get(0);
  if (!IsKind(first, Kind::Name))
    Refuse();
  const std::string& name = first->text;
  if (COS::IsDeviceGrayName(name, true))
    type = DeviceGray;
  else if (COS::IsDeviceRGBName(name, true))
    type = DeviceRGB;
  else if (COS::IsDeviceCMYKName(name, true))
    type = DeviceCMYK;
  else if (name == "CalGray")
    type = CalGray;
  else if (name == "CalRGB")
    type = CalRGB;
  else if (name == "Lab")
    type = Lab;
  else if (name == "ICCBased")
    type = ICCBased;
  else if (COS::IsIndexedName(name, true))
    type = Indexed;
  else if (name == "Pattern")
    type = Pattern;
  else if (name == "Separation")
    type = Separation;
  else if (name == "DeviceN")
    type = DeviceN;
  else
    Refuse();

  // Elements past the family's layout are kept as read, from this position.
  uint64_t modelledSize = 1;
  switch (type) {
  case DeviceGray:
  case DeviceRGB:
  case DeviceCMYK:
    // Written back as the bare Name: what follows (a CalCMYK dictionary) has
    // no meaning for a device space.
    return;
  case CalGray:
  case CalRGB:
  case Lab:
    if (size < 2)
      Refuse();
    ReadCIE(document, array.array.Get(1));
    modelledSize = 2;
    break;
  case ICCBased: {
    if (size < 2)
      Refuse();
    const COS::ConstObjectPtr profile = array.array.Get(1);
    // A stream is always indirect; a direct dictionary is no profile.
    if (!IsKind(profile, Kind::Reference))
      Refuse();
    iccProfile = Memory::SwapablePtr<Stream_ICC_Profile>(document, profile, false);
    modelledSize = 2;
    break;
  }
  case Indexed:
    ReadIndexed(document, array);
    modelledSize = 4;
    break;
  case Pattern:
    if (size > 2)
      Refuse();
    if (size == 2) {
      const COS::ConstObjectPtr base = array.array.Get(1);
      patternBase = ColorSpacePtr(document, base, false);
      if (patternBase.IsEmpty())
        UnmodelledElements.emplace_back(1, KeepCopy(base));
    }
    modelledSize = size;
    break;
  case Separation: {
    if (size < 4)
      Refuse();
    const COS::ConstObjectPtr name1 = array.array.Get(1);
    if (!IsKind(name1, Kind::Name))
      Refuse();
    colorant = name1->text;
    const COS::ConstObjectPtr alternate = array.array.Get(2);
    if (!IsSpaceElement(alternate))
      Refuse();
    separationAlternate = ColorSpacePtr(document, alternate, false);
    const COS::ConstObjectPtr tint = array.array.Get(3);
    separationTintTransform = Memory::SwapablePtr<Function>(document, tint, false);
    if (separationTintTransform.IsEmpty())
      UnmodelledElements.emplace_back(3, KeepCopy(tint));
    modelledSize = 4;
    break;
  }
  case DeviceN:
    ReadDeviceN(document, array);
    modelledSize = std::min<uint64_t>(size, 5);
    break;
  }
  for (uint64_t i = modelledSize; i < size; ++i)
    UnmodelledElements.emplace_back(static_cast<uint32_t>(i), KeepCopy(array.array.Get(i)));
}

void ColorSpace::ReadIndexed(Document& document, const COS::Object& array) {
  using namespace ColorSpaceDetail;
  if (array.array.Size() < 4)
    Refuse();
  const COS::ConstObjectPtr base = array.array.Get(1);
  if (!IsSpaceElement(base))
    Refuse();
  indexedBase = ColorSpacePtr(document, base, false);

  const COS::ConstObjectPtr high = array.array.Get(2);
  if (!IsKind(high, Kind::Number))
    Refuse();
  const int64_t value = high->ToInt();
  if (value < 0 || value > 255)
    Refuse();
  hiVal = static_cast<uint8_t>(value);

  const COS::ConstObjectPtr lookup = array.array.Get(3);
  if (IsKind(lookup, Kind::Reference)) {
    lookupStream = Memory::SwapablePtr<Stream>(document, lookup, true);
    // Not a stream (or unreadable): a string is the other form the table may
    // take; the accessor refuses any other kind and passes the document's
    // own errors for a reference it cannot load.
    if (lookupStream.IsEmpty()) {
      GetString(document, lookup, lookupString, true);
      m_lookupID = lookup->id;
      m_lookupRead = lookupString;
    }
  } else if (IsKind(lookup, Kind::String)) {
    lookupString = lookup->text;
  } else {
    Refuse();
  }
}

void ColorSpace::ReadDeviceN(Document& document, const COS::Object& array) {
  using namespace ColorSpaceDetail;
  const uint64_t size = array.array.Size();
  if (size < 4)
    Refuse();
  // The names may stand in an indirect array, as any PDF array may.
  const COS::ConstObjectPtr names = ResolveCOSObjectUndecoded(document, array.array.Get(1), false);
  if (!IsKind(names, Kind::Array) || names->array.IsEmpty())
    Refuse();
  std::vector<std::string> read;
  read.reserve(names->array.Size());
  for (const COS::ObjectPtr& name : names->array) {
    if (!IsKind(name, Kind::Name))
      Refuse();
    read.push_back(name->text);
  }
  colorants = std::move(read);

  const COS::ConstObjectPtr alternate = array.array.Get(2);
  if (!IsSpaceElement(alternate))
    Refuse();
  deviceNAlternate = ColorSpacePtr(document, alternate, false);

  // A type 2 or 3 function is a plain dictionary and may stand directly in
  // the array; the sampled and PostScript kinds are streams and so indirect.
  const COS::ConstObjectPtr tint = array.array.Get(3);
  if (!IsKind(tint, Kind::Reference) && !IsKind(tint, Kind::Dictionary))
    Refuse();
  deviceNTintTransform = Memory::SwapablePtr<Function>(document, tint, false);

  if (size >= 5) {
    const COS::ConstObjectPtr attributes = array.array.Get(4);
    if (IsKind(attributes, Kind::Reference) || IsKind(attributes, Kind::Dictionary))
      deviceNAttributes = Memory::SwapablePtr<Dictionary_CS_DeviceN_Attributes>(document, attributes, false);
    if (deviceNAttributes.IsEmpty())
      UnmodelledElements.emplace_back(4, KeepCopy(attributes));
  }
}

void ColorSpace::SetFamilyDefaults() {
  blackPoint = {{0, 0, 0}};
  gamma = {{1, 1, 1}};
  matrix = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  range = {{-100, 100, -100, 100}};
}

void ColorSpace::ReadCIE(Document& document, const COS::ConstObjectPtr& element) {
  using namespace ColorSpaceDetail;
  SetFamilyDefaults();
  COS::ConstObjectPtr dictionary = element;
  if (IsKind(element, Kind::Reference)) {
    // The parameters may be an indirect dictionary (valid PDF for every CIE
    // family); one that cannot be read makes the space unusable, and the
    // error says where, not why the document could not load it.
    dictionary = ResolveCOSObjectUndecoded(document, element, false);
    if (!IsKind(dictionary, Kind::Dictionary))
      Refuse();
    m_parametersID = element->id;
  } else if (!IsKind(dictionary, Kind::Dictionary)) {
    Refuse();
  }
  const COS::Dictionary& entries = dictionary->dictionary;

  // WhitePoint is required; its Y is 1 by definition and X and Z are positive.
  std::array<double, 3> white{};
  const COS::ConstObjectPtr whiteValue = entries.Get("WhitePoint");
  if (!whiteValue || !ReadNumbers(document, whiteValue, white.data(), 3))
    Refuse();
  if (!(white[0] > 0) || !(white[2] > 0) || white[1] != 1)
    Refuse();
  whitePoint = white;

  // Optional entries: a value of the wrong form or out of range is not used,
  // and kept as read so that saving writes it back unchanged.
  const auto refuse = [this, &entries](const char* key) {
    UnmodelledParameters.Keep(key, KeepCopy(entries.Get(key)));
  };
  if (const COS::ConstObjectPtr value = entries.Get("BlackPoint")) {
    std::array<double, 3> black{};
    if (ReadNumbers(document, value, black.data(), 3) && black[0] >= 0 && black[1] >= 0 && black[2] >= 0)
      blackPoint = black;
    else
      refuse("BlackPoint");
  }
  if (type == CalGray) {
    if (const COS::ConstObjectPtr value = entries.Get("Gamma")) {
      double g = 0;
      if (ReadNumber(document, value, g) && g > 0)
        gamma[0] = g;
      else
        refuse("Gamma");
    }
  } else if (type == CalRGB) {
    if (const COS::ConstObjectPtr value = entries.Get("Gamma")) {
      std::array<double, 3> g{};
      if (ReadNumbers(document, value, g.data(), 3) && g[0] > 0 && g[1] > 0 && g[2] > 0)
        gamma = g;
      else
        refuse("Gamma");
    }
    if (const COS::ConstObjectPtr value = entries.Get("Matrix")) {
      std::array<double, 9> m{};
      if (ReadNumbers(document, value, m.data(), 9))
        matrix = m;
      else
        refuse("Matrix");
    }
  } else {
    if (const COS::ConstObjectPtr value = entries.Get("Range")) {
      std::array<double, 4> r{};
      if (ReadNumbers(document, value, r.data(), 4) && r[0] <= r[1] && r[2] <= r[3])
        range = r;
      else
        refuse("Range");
    }
  }

  // Everything else the dictionary holds goes back with it.
  for (const COS::DicItem& item : entries) {
    const std::string& key = item.key;
    const bool modelled = key == "WhitePoint" || key == "BlackPoint" || (key == "Gamma" && type != Lab) ||
                          (key == "Matrix" && type == CalRGB) || (key == "Range" && type == Lab);
    if (!modelled)
      UnmodelledParameters.Keep(key, KeepCopy(item.value));
  }
  m_parametersRead = GetCIEParameters();
}

ColorSpace::CIEParameters ColorSpace::GetCIEParameters() const {
  return CIEParameters{whitePoint, blackPoint, gamma, matrix, range};
}

COS::ObjectPtr ColorSpace::SerializeCIE() const {
  using namespace ColorSpaceDetail;
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  COS::Dictionary& entries = result->dictionary;
  entries.Set("WhitePoint", MakeCOSArray(whitePoint.data(), whitePoint.size()));
  if (!AllEqual(blackPoint, 0))
    entries.Set("BlackPoint", MakeCOSArray(blackPoint.data(), blackPoint.size()));
  if (type == CalGray) {
    if (gamma[0] != 1)
      entries.Set("Gamma", MakeCOSObject(gamma[0]));
  } else if (type == CalRGB) {
    if (!AllEqual(gamma, 1))
      entries.Set("Gamma", MakeCOSArray(gamma.data(), gamma.size()));
    const std::array<double, 9> identity{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    if (matrix != identity)
      entries.Set("Matrix", MakeCOSArray(matrix.data(), matrix.size()));
  } else {
    const std::array<double, 4> standard{{-100, 100, -100, 100}};
    if (range != standard)
      entries.Set("Range", MakeCOSArray(range.data(), range.size()));
  }
  UnmodelledParameters.AppendTo(entries);
  return result;
}

COS::ObjectPtr ColorSpace::SaveSerialize() const {
  using namespace ColorSpaceDetail;
  NestingGuard guard(true);
  static const char* const familyNames[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalGray",    "CalRGB", "Lab",
                                            "ICCBased",   "Indexed",   "Pattern",    "Separation", "DeviceN"};
  if (type < DeviceGray || type > DeviceN)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (type <= DeviceCMYK)
    return MakeCOSName(familyNames[type]);
  if (type == Pattern && m_bareName && patternBase.IsEmpty() && UnmodelledElements.empty())
    return MakeCOSName(familyNames[type]);

  // Element by position; an empty slot is a member with nothing to write.
  std::vector<COS::ObjectPtr> slots{MakeCOSName(familyNames[type])};
  switch (type) {
  case CalGray:
  case CalRGB:
  case Lab:
    if (m_parametersID.IsValid() && GetCIEParameters() == m_parametersRead)
      slots.push_back(std::make_shared<COS::Object>(m_parametersID));
    else
      slots.push_back(SerializeCIE());
    break;
  case ICCBased: slots.push_back(MemberValue(iccProfile)); break;
  case Indexed:
    slots.push_back(MemberValue(indexedBase));
    slots.push_back(MakeCOSObject(hiVal));
    if (!lookupStream.IsEmpty())
      slots.push_back(SerializeValue(lookupStream));
    else if (m_lookupID.IsValid() && lookupString == m_lookupRead)
      slots.push_back(std::make_shared<COS::Object>(m_lookupID));
    else
      slots.push_back(MakeCOSString(lookupString));
    break;
  case Pattern: slots.push_back(MemberValue(patternBase)); break;
  case Separation:
    slots.push_back(MakeCOSName(colorant));
    slots.push_back(MemberValue(separationAlternate));
    slots.push_back(MemberValue(separationTintTransform));
    break;
  case DeviceN: {
    COS::ObjectPtr names = MakeCOSNameArray(colorants);
    if (!names)
      MUZ_THROW(ERR_WRONG_PARAM); // a DeviceN space names at least one colourant
    slots.push_back(names);
    slots.push_back(MemberValue(deviceNAlternate));
    slots.push_back(MemberValue(deviceNTintTransform));
    slots.push_back(MemberValue(deviceNAttributes));
    break;
  }
  default: break;
  }

  // Elements kept as read fill the positions no member fills, and follow the
  // family's layout; copies, so the result shares nothing with this space.
  for (const auto& element : UnmodelledElements) {
    if (!element.second || element.first == 0)
      continue;
    if (element.first >= slots.size())
      slots.resize(element.first + 1);
    if (!slots[element.first])
      slots[element.first] = std::make_shared<COS::Object>(*element.second);
  }
  while (slots.size() > 1 && !slots.back())
    slots.pop_back();

  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  result->array.Reserve(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    // Leaving the gap out would move every later element into a position
    // where it means something else ([/Indexed 255 lookup]).
    if (!slots[i])
      MUZ_THROW(ERR_INCONSISTENCY);
    result->array.PushBack(slots[i]);
  }
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
