#pragma once
// A media players dictionary (/PL of a media clip or of play parameters): the
// players that must be used (/MU), may be used (/A) and must not be used (/NU).
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Media_PlayerInfo;

class Dictionary_Media_Players : public TypedDictionary {
public:
  // An element no player description takes keeps its place.
  typedef Array<Memory::SwapablePtr<Dictionary_Media_PlayerInfo>> PlayerList;

  Dictionary_Media_Players();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /MediaPlayers.
  Dictionary_Media_Players(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_Players() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<PlayerList> MU; // must be used
  Memory::SwapablePtr<PlayerList> A;  // may be used
  Memory::SwapablePtr<PlayerList> NU; // must not be used
};

typedef Memory::SwapablePtr<Dictionary_Media_Players> Dictionary_Media_PlayersPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
