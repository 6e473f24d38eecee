#pragma once
// The private data of applications attached to a page, a form or the
// document (/PieceInfo): one data dictionary per application name. The keys
// are chosen by the applications, so the class is a map, written in byte
// order of the names. Values that are not data dictionaries are kept as read
// and written back after the map.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_ApplicationData;

class Dictionary_PagePiece : public DictionaryBase {
public:
  Dictionary_PagePiece();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_PagePiece(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_PagePiece() override;

  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;

  // Application name (without the slash) to its data dictionary (a
  // Reference bound unread, a direct dictionary built at once).
  std::map<std::string, Memory::SwapablePtr<Dictionary_ApplicationData>> items;
};

typedef Memory::SwapablePtr<Dictionary_PagePiece> Dictionary_PagePiecePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
