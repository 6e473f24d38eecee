#pragma once
// The description of a typed dictionary class as a table of its keys. Each
// row names one PDF key, how it is read and written, whether it may be left
// out, its default and the PDF version that introduced it; TypedDictionary
// runs the rows, so that a class is little more than its members and table.
// The rows are made by the helpers of KeyRules.h.
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document;
class TypedDictionary;
class TypedWalker;

// How much a key is needed.
enum class KeyNeed : uint8_t {
  Optional, // a value of the wrong kind is refused (kept as read, warning), the object is still built
  Strict,   // may be absent; a present value of the wrong kind fails the object
  Required, // as Strict, and absence fails the object ("MUZ::ERR_PDF_OBJECT_DAMAGED")
  Present   // absence fails the object as for Required; a present value is read as an Optional one
};

// When a plain member is written.
enum class KeyWrite : uint8_t {
  WhenSet,      // when the member holds something (non-empty text, list or pointer)
  Always,       // always, also at the default
  UnlessDefault // unless it equals the row's default
};

// What the class's creator (SwapablePtr<T> from a COS value) demands of /Type
// before it builds or binds; the constructor from COS always demands it.
enum class CreatorCheck : uint8_t {
  None,        // any dictionary (a wrong /Type then fails in the constructor)
  Type,        // /Type absent or the class's name
  RequiredType, // /Type present and the class's name
  // The creator as Type; the constructor makes no /Type test at all (a /Type
  // of another name is kept as read).
  TypeInCreatorOnly
};

// When /Type is written, for classes that have one.
enum class TypeWrite : uint8_t {
  Always, // every written dictionary carries it
  AsRead  // written for new objects and for objects read with it; an object read without it is written without it
};

struct KeyRule {
  typedef bool (*ReadFunction)(const KeyRule& rule, Document& document, TypedDictionary& object,
                               const COS::ConstObjectPtr& value, bool strict);
  typedef COS::ObjectPtr (*WriteFunction)(const KeyRule& rule, const TypedDictionary& object);
  typedef void (*ResetFunction)(const KeyRule& rule, TypedDictionary& object);
  typedef void (*WalkFunction)(const KeyRule& rule, TypedDictionary& object, TypedWalker& walker);
  typedef bool (*SameFunction)(const KeyRule& rule, const TypedDictionary& object, const COS::Object& value);

  const char* key = nullptr;
  KeyNeed need = KeyNeed::Optional;
  const char* version = "1.0";
  // Reads a present value into the member: true when it was taken, false
  // when refused (the member is then at its default). With strict, a refused
  // value raises instead.
  ReadFunction read = nullptr;
  // The COS form of the member, null to leave the key out.
  WriteFunction write = nullptr;
  // Puts the member at its default.
  ResetFunction reset = nullptr;
  // Shows the walker the typed pointers of the member; null for plain members.
  WalkFunction walk = nullptr;

  KeyWrite when = KeyWrite::WhenSet;
  double number = 0;                  // default of a real member
  int32_t integer = 0;                // default of an integer, boolean or enumeration member
  const char* const* names = nullptr; // PDF names of an enumeration by number; a null entry is never written
  size_t nameCount = 0;
  const double* numbers = nullptr; // default of a list of reals (numberCount elements)
  size_t numberCount = 0;
  bool checkKind = false; // typed pointer members: resolve a reference to test its kind while reading
  // Enumerations: a number outside names writes no key (else saving raises
  // "MUZ::ERR_INCONSISTENCY").
  bool outOfListLeftOut = false;
  // Whether write would now give a form equal to value (as IsEqual tells),
  // answered without building it; false when unsure. Reading asks it right
  // after a value was taken, to spare building and comparing the form of
  // every key of every object read. It answers for sameWrite only: a row
  // whose write was replaced afterwards builds its form.
  SameFunction same = nullptr;
  WriteFunction sameWrite = nullptr;
};

struct KeyTable {
  const char* className = nullptr;
  const char* type = nullptr; // the /Type name; null when the class has none (then /Type is an ordinary entry)
  CreatorCheck creatorCheck = CreatorCheck::None;
  TypeWrite typeWrite = TypeWrite::Always;
  std::vector<KeyRule> rules; // in writing order
  // Row indexes in reading order, for a class that reads its keys in another
  // order than it writes them; empty: the rows' order. Lists every row once.
  std::vector<uint32_t> readOrder;
  // A missing Required or Present key is a syntax error of the object
  // ("MUZ::ERR_PDF_SYNTAX") rather than damage.
  bool absentIsSyntax = false;

  // True when key is read by a row (or is the /Type of a class that has one).
  bool Models(const std::string_view& key) const;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
