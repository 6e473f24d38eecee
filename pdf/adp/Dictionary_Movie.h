#pragma once
// A movie dictionary (/Movie of a movie annotation): the movie file, its
// rotation and its poster.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Integer;
class Stream;
class Dictionary_FileSpecification;

class Dictionary_Movie : public TypedDictionary {
public:
  Dictionary_Movie();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Movie(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_FileSpecification> F; // the movie file
  Memory::SwapablePtr<Integer> Rotate;
  // /Poster as a flag or as a stream (the poster image); reading fills at
  // most one.
  Memory::SwapablePtr<Boolean> Poster_Boolean;
  Memory::SwapablePtr<Stream> Poster_Stream;
};

typedef Memory::SwapablePtr<Dictionary_Movie> Dictionary_MoviePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
