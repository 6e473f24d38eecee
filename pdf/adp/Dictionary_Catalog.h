#pragma once
// The document catalog, the root dictionary of a document: page tree, labels,
// names, outlines, open action, forms, metadata, the private font lists of
// this program and the default colour spaces. A catalog read without /Type is
// accepted (other readers open such files) and written with /Type /Catalog.
// Entries of other keys and values a member refused are written back as read;
// in particular a /Pages that did not bind to a page tree node is kept, so a
// written catalog never loses its page tree.
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/Dictionary_NumberTreeNode.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Array_KembrSysFonts;
class Boolean;
class ColorSpace;
class Destination;
class Dictionary_Action;
class Dictionary_AdditionalActions;
class Dictionary_Collection;
class Dictionary_Destination;
class Dictionary_InteractiveForm;
class Dictionary_KembrStdFonts;
class Dictionary_LegalAttestation;
class Dictionary_MarkInformation;
class Dictionary_Name;
class Dictionary_OC_Properties;
class Dictionary_Outline;
class Dictionary_PDF_X_OutputIntent;
class Dictionary_PageLabel;
class Dictionary_PagePiece;
class Dictionary_PageTreeNode;
class Dictionary_Permissions;
class Dictionary_Requirement;
class Dictionary_StructureTreeRoot;
class Dictionary_Thread;
class Dictionary_URI;
class Dictionary_ViewerPreferences;
class Dictionary_WebCapture_Information;
class Name;
class Stream;
class Stream_Metadata;
class Stub;
class TextString;

class Dictionary_Catalog : public TypedDictionary {
public:
  // How pages are laid out when the document opens; the numbers are passed by
  // the document model. SinglePage, the default, is written as no key.
  enum class PageLayout : int32_t {
    SinglePage = 0,
    OneColumn = 1,
    TwoColumnLeft = 2,
    TwoColumnRight = 3,
    TwoPageLeft = 4,
    TwoPageRight = 5
  };
  // Which panel is shown when the document opens; UseNone is written as no key.
  enum class PageMode : int32_t {
    UseNone = 0,
    UseOutlines = 1,
    UseThumbs = 2,
    FullScreen = 3,
    UseOC = 4,
    UseAttachments = 5
  };

  Dictionary_Catalog();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /Catalog. A catalog without /Pages is read with a warning (no pages).
  Dictionary_Catalog(Document& document, const COS::ConstObjectPtr& object);

  // A Dictionary whose /Type is absent or /Catalog.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Version;
  Memory::SwapablePtr<Dictionary_PageTreeNode> Pages; // page tree root
  Memory::SwapablePtr<Dictionary_NumberTreeNode<Memory::SwapablePtr<Dictionary_PageLabel>>> PageLabels;
  Memory::SwapablePtr<Dictionary_Name> Names;
  // Named destinations of the PDF 1.1 form: arrays, or dictionaries with /D.
  Memory::SwapablePtr<Dictionary2<Memory::SwapablePtr<Destination>, Memory::SwapablePtr<Dictionary_Destination>>> Dests;
  Memory::SwapablePtr<Dictionary_ViewerPreferences> ViewerPreferences;
  enum PageLayout PageLayout = static_cast<enum PageLayout>(0); // a number outside the list is written as no key
  enum PageMode PageMode = static_cast<enum PageMode>(0);       // a number outside the list is written as no key
  Memory::SwapablePtr<Dictionary_Outline> Outlines;
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_Thread>>> Threads;
  // /OpenAction is a destination array or an action dictionary; reading
  // fills at most one, and the one the program set last is written.
  Memory::SwapablePtr<Destination> OpenAction_Destination;
  Memory::SwapablePtr<Dictionary_Action> OpenAction_Action;
  Memory::SwapablePtr<Dictionary_AdditionalActions> AA; // document triggers (close, save, print)
  Memory::SwapablePtr<Dictionary_URI> URI;
  Memory::SwapablePtr<Dictionary_InteractiveForm> AcroForm;
  Memory::SwapablePtr<Stream_Metadata> Metadata; // the XMP stream, kept with its stored bytes
  Memory::SwapablePtr<Dictionary_StructureTreeRoot> StructTreeRoot;
  Memory::SwapablePtr<Dictionary_MarkInformation> MarkInfo;
  Memory::SwapablePtr<TextString> Lang;
  Memory::SwapablePtr<Dictionary_WebCapture_Information> SpiderInfo;
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_PDF_X_OutputIntent>>> OutputIntents;
  Memory::SwapablePtr<Dictionary_PagePiece> PieceInfo;
  Memory::SwapablePtr<Dictionary_OC_Properties> OCProperties;
  Memory::SwapablePtr<Dictionary_Permissions> Perms;
  Memory::SwapablePtr<Dictionary_LegalAttestation> Legal;
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_Requirement>>> Requirements;
  Memory::SwapablePtr<Dictionary_Collection> Collection;
  Memory::SwapablePtr<Boolean> NeedsRendering;
  Memory::SwapablePtr<Dictionary_KembrStdFonts> KembrStdFonts; // this program's standard-font resources
  Memory::SwapablePtr<Array_KembrSysFonts> KembrSysFonts;      // this program's system-font entries
  Memory::SwapablePtr<ColorSpace> DefaultGray;
  Memory::SwapablePtr<ColorSpace> DefaultRGB;
  Memory::SwapablePtr<ColorSpace> DefaultCMYK;
};

typedef Memory::SwapablePtr<Dictionary_Catalog> Dictionary_CatalogPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
