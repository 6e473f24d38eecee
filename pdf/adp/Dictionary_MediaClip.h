#pragma once
// A media clip dictionary (/C of a media rendition), in one of its two forms
// told apart by /S: media clip data (/MCD: the media itself, as a file
// specification or a form XObject, with its content type, permissions,
// alternate texts, players and parameters) or a media clip section (/MCS: a
// part of another clip). Each form's keys live in a record of their own; only
// the record of the clip's form is read and written, and keys that belong to
// the other form are kept as read.
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Stream_XObject_Form;
class String;
class TextString;
class Dictionary_FileSpecification;
class Dictionary_Media_ClipData_MH_BE;
class Dictionary_Media_ClipSection_MH_BE;
class Dictionary_Media_Permissions;
class Dictionary_Media_Players;

class Dictionary_MediaClip : public TypedDictionary {
public:
  enum class Subtype : int32_t {
    Data = 0,   // /MCD
    Section = 1 // /MCS
  };
  // Alternate texts: pairs of a language and a text.
  typedef FixedArray2<Memory::SwapablePtr<String>, Memory::SwapablePtr<ByteString>> AlternateTexts;

  struct DataRecord {
    // /D as a file specification dictionary or as a form XObject; reading
    // fills at most one (a file specification string fills neither and is
    // kept as read).
    Memory::SwapablePtr<Dictionary_FileSpecification> D_FileSpecification;
    Memory::SwapablePtr<Stream_XObject_Form> D_Form;
    Memory::SwapablePtr<String> CT; // content type
    Memory::SwapablePtr<Dictionary_Media_Permissions> P;
    Memory::SwapablePtr<AlternateTexts> Alt;
    Memory::SwapablePtr<Dictionary_Media_Players> PL;
    Memory::SwapablePtr<Dictionary_Media_ClipData_MH_BE> MH; // must honour
    Memory::SwapablePtr<Dictionary_Media_ClipData_MH_BE> BE; // best effort
  };
  struct SectionRecord {
    Memory::SwapablePtr<Dictionary_MediaClip> D; // the clip this section is a part of
    Memory::SwapablePtr<AlternateTexts> Alt;
    Memory::SwapablePtr<Dictionary_Media_ClipSection_MH_BE> MH;
    Memory::SwapablePtr<Dictionary_Media_ClipSection_MH_BE> BE;
  };

  Dictionary_MediaClip();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /MediaClip, whose /S is the name /MCD or /MCS, and which has /D when /S is
  // /MCS.
  Dictionary_MediaClip(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_MediaClip() override;

  // For typed pointers: a Dictionary whose /Type is absent or /MediaClip.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // "MUZ::ERR_INCONSISTENCY" for a section that has no /D to write (one that
  // reading would refuse).
  COS::ObjectPtr SaveSerialize() const override;

  enum Subtype Subtype = Subtype::Data; // users may change it: the other record is then written
  DataRecord data;
  SectionRecord section;
  Memory::SwapablePtr<TextString> N; // the clip's name (both forms)
};

typedef Memory::SwapablePtr<Dictionary_MediaClip> Dictionary_MediaClipPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
