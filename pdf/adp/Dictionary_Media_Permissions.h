#pragma once
// A media permissions dictionary (/P of a media clip data dictionary): when a
// player may write the clip's data to a temporary file. /TF is a string, not
// a name; a text outside the four known ones is kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Media_Permissions : public TypedDictionary {
public:
  // From never allowed to always allowed, in the order of the PDF strings
  // "TEMPNEVER", "TEMPEXTRACT", "TEMPACCESS", "TEMPALWAYS".
  enum class TF : int32_t { TempNever = 0, TempExtract = 1, TempAccess = 2, TempAlways = 3 };

  Dictionary_Media_Permissions();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /MediaPermissions.
  Dictionary_Media_Permissions(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_Permissions() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // /TF; always written. A value outside the list is written as TEMPNEVER,
  // the most restrictive.
  TF TempFile = TF::TempNever;
};

typedef Memory::SwapablePtr<Dictionary_Media_Permissions> Dictionary_Media_PermissionsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
