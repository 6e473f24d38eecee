#pragma once
// A file specification: a file named by a file system name, a file
// specification string, a Unicode name and platform names, with its
// identifier, embedded file streams, related files and description.
//
// PDF also allows a plain string in place of the dictionary; such a value is
// taken too (its bytes in F) and, while no other member is set, written back
// as the string it was.
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_RelatedFiles.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_FileSpecification : public TypedDictionary {
public:
  Dictionary_FileSpecification();
  // A Dictionary whose /Type is absent, /Filespec, /F or /FileSpec (else
  // "MUZ::ERR_PDF_SYNTAX"), or a String. "MUZ::ERR_WRONG_PARAM" for an empty
  // object, "MUZ::ERR_PDF_SYNTAX" for any other kind.
  Dictionary_FileSpecification(Document& document, const COS::ConstObjectPtr& object);

  // A String, or a Dictionary with one of the /Type names above or none.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // The plain string form while it can still say everything the members hold;
  // otherwise the dictionary.
  COS::ObjectPtr SaveSerialize() const override;

  // The value read was a plain string.
  bool IsPlainString() const { return m_plainString != nullptr; }

  std::string FS;                                  // file system ("URL" ...), the text of a name
  std::string F;                                   // file specification string, bytes as stored
  TextString UF;                                   // Unicode file name
  std::string DOS;                                 // DOS file name
  std::string Mac;                                 // Mac OS file name
  std::string Unix;                                // UNIX file name
  std::string ID[2];                               // permanent and changing file identifier
  bool V = false;                                  // volatile
  Memory::SwapablePtr<Dictionary_EmbeddedFileStreams> EF; // embedded file streams
  Memory::SwapablePtr<Dictionary_RelatedFiles> RF; // related files
  TextString Desc;                                 // description

private:
  bool OnlyFileNameSet() const;
  COS::ConstObjectPtr m_plainString; // the String read, when the value was one
};

typedef Memory::SwapablePtr<Dictionary_FileSpecification> Dictionary_FileSpecificationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
