#pragma once
// A media criteria dictionary (/C of a rendition's must-honour or best-effort
// dictionary): what a player must offer before a rendition may be played.
// Nothing in the program evaluates the criteria; they are carried from
// reading to saving.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Integer;
class Name;
class TextString;
class Dictionary_MinimumBitDepth;
class Dictionary_MinimumScreenSize;
class Dictionary_SoftwareIdentifier;

class Dictionary_Media_Criteria : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<Dictionary_SoftwareIdentifier>> SoftwareList;
  typedef Array<Memory::SwapablePtr<Name>> VersionList;
  typedef Array<Memory::SwapablePtr<TextString>> LanguageList;

  Dictionary_Media_Criteria();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /MediaCriteria.
  Dictionary_Media_Criteria(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_Criteria() override;

  // For typed pointers: a Dictionary whose /Type is absent or /MediaCriteria.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Boolean> A; // audio descriptions
  Memory::SwapablePtr<Boolean> C; // captions
  Memory::SwapablePtr<Boolean> O; // overdubs
  Memory::SwapablePtr<Boolean> S; // subtitles
  Memory::SwapablePtr<Integer> R; // bandwidth in bits per second
  Memory::SwapablePtr<Dictionary_MinimumBitDepth> D;
  Memory::SwapablePtr<Dictionary_MinimumScreenSize> Z;
  Memory::SwapablePtr<SoftwareList> V; // viewer software
  Memory::SwapablePtr<VersionList> P;  // PDF versions, lower and upper bound
  Memory::SwapablePtr<LanguageList> L; // languages
};

typedef Memory::SwapablePtr<Dictionary_Media_Criteria> Dictionary_Media_CriteriaPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
