#pragma once
// A media player info dictionary: one player, named by its software
// identifier, with must-honour and best-effort entries kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stub;
class Dictionary_SoftwareIdentifier;

class Dictionary_Media_PlayerInfo : public TypedDictionary {
public:
  Dictionary_Media_PlayerInfo();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /MediaPlayerInfo and which has /PID.
  Dictionary_Media_PlayerInfo(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_PlayerInfo() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // "MUZ::ERR_INCONSISTENCY" when there is no /PID to write (reading would
  // refuse the dictionary).
  COS::ObjectPtr SaveSerialize() const override;

  Memory::SwapablePtr<Dictionary_SoftwareIdentifier> PID;
  Memory::SwapablePtr<Stub> MH;
  Memory::SwapablePtr<Stub> BE;
};

typedef Memory::SwapablePtr<Dictionary_Media_PlayerInfo> Dictionary_Media_PlayerInfoPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
