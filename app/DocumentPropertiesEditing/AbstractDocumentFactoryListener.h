#pragma once
// How the document dispatcher reports the opening of one file, on the GUI thread.
namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class DocumentFactory;

class AbstractDocumentFactoryListener {
public:
  virtual ~AbstractDocumentFactoryListener() {}
  // The factory and its thread started, or started again with a password.
  virtual void OnDocOpenStarted(DocumentFactory* factory) = 0;
  virtual void OnDocOpenCancelled(DocumentFactory* factory) = 0;
  virtual void OnDocOpenFailed(DocumentFactory* factory) = 0;
  // The document now belongs to the GUI thread.
  virtual void OnDocOpened(DocumentFactory* factory, ConversionDocument* document) = 0;
  virtual void OnDocWrongPassword(DocumentFactory* factory) = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
