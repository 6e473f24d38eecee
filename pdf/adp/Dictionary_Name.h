#pragma once
// The name dictionary of a document (the catalog's /Names): the root node of
// each of its name trees. Named destinations hold an explicit destination or
// a destination dictionary; the other trees one class each. Entries the class
// does not model are written back as read.
#include "pdf/adp/Dictionary_NameTreeNode.h"
#include "pdf/adp/Dictionary_NameTreeNode2.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Destination;
class Dictionary_Action;
class Dictionary_Rendition;
class Dictionary_Slideshow;
class Dictionary_WebCapture_ContentSet;
class Dictionary_Destination;
class Dictionary_FileSpecification;
class Dictionary_Page;
class Stream;
class Stream_XObject_Form;

class Dictionary_Name : public TypedDictionary {
public:
  typedef Dictionary_NameTreeNode2<Memory::SwapablePtr<Destination>, Memory::SwapablePtr<Dictionary_Destination>>
      DestsNode;
  typedef Dictionary_NameTreeNode<Memory::SwapablePtr<Stream_XObject_Form>> AppearanceNode; // form XObjects
  typedef Dictionary_NameTreeNode<Memory::SwapablePtr<Dictionary_Action>> JavaScriptNode;
  typedef Dictionary_NameTreeNode<Memory::SwapablePtr<Dictionary_Page>> PagesNode;
  typedef Dictionary_NameTreeNode<Memory::SwapablePtr<Dictionary_WebCapture_ContentSet>> WebCaptureNode;
  typedef Dictionary_NameTreeNode<Memory::SwapablePtr<Dictionary_FileSpecification>> EmbeddedFilesNode;
  typedef Dictionary_NameTreeNode<Memory::SwapablePtr<Dictionary_Slideshow>> SlideshowNode;
  typedef Dictionary_NameTreeNode<Memory::SwapablePtr<Dictionary_Rendition>> RenditionNode;

  Dictionary_Name();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary. A root given directly is read
  // at once; a bad one is kept as read with a warning.
  Dictionary_Name(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<DestsNode> Dests;
  Memory::SwapablePtr<AppearanceNode> AP;
  Memory::SwapablePtr<JavaScriptNode> JavaScript;
  Memory::SwapablePtr<PagesNode> Pages;
  Memory::SwapablePtr<PagesNode> Templates;
  Memory::SwapablePtr<WebCaptureNode> IDS;
  Memory::SwapablePtr<WebCaptureNode> URLS;
  Memory::SwapablePtr<EmbeddedFilesNode> EmbeddedFiles;
  Memory::SwapablePtr<SlideshowNode> AlternatePresentations;
  Memory::SwapablePtr<RenditionNode> Renditions;
};

typedef Memory::SwapablePtr<Dictionary_Name> Dictionary_NamePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
