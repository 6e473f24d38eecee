#pragma once
// Identifier of an indirect PDF object: object number and generation.
#include <cstddef>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

typedef uint64_t ObjNo;

struct ObjID {
  // Highest object number the library accepts; generation 65535 marks free
  // entries in cross-reference tables and never names a live object.
  static constexpr ObjNo MaxNumber = 9999999999ULL;
  static constexpr uint16_t InvalidGeneration = 0xFFFF;

  ObjNo number = 0;
  uint16_t generation = 0;

  constexpr ObjID() {}
  constexpr ObjID(ObjNo number_, uint16_t generation_) : number(number_), generation(generation_) {}

  // {0, 0} names an object that is not indirect and is therefore not valid.
  constexpr bool IsValid() const { return number >= 1 && number <= MaxNumber && generation != InvalidGeneration; }

  constexpr bool operator==(const ObjID& other) const {
    return number == other.number && generation == other.generation;
  }
  constexpr bool operator!=(const ObjID& other) const { return !(*this == other); }

  // Hash of unordered containers keyed by identifiers: the object number alone;
  // generations other than 0 are rare, so they would only cost time.
  struct Hasher {
    size_t operator()(const ObjID& id) const { return static_cast<size_t>(id.number); }
  };
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
