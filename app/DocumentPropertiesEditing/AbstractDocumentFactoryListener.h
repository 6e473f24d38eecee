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
  virtual void DocumentOpenStarted(DocumentFactory* factory) = 0;
  virtual void DocumentOpenCancelled(DocumentFactory* factory) = 0;
  virtual void DocumentOpenFailed(DocumentFactory* factory) = 0;
  // The document now belongs to the GUI thread.
  virtual void DocumentSuccessfullyOpened(DocumentFactory* factory, ConversionDocument* document) = 0;
  virtual void WrongPasswordForDocument(DocumentFactory* factory) = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
