#pragma once
// A PDF document as the shell sees it. Stand-in interface until the document
// wrappers come: the four information texts.
#include "app/Wrappers/ConversionDocument.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class PdfDocument : public ConversionDocument {
  Q_OBJECT
public:
  using ConversionDocument::ConversionDocument;
  virtual QString GetTitle() const = 0;
  virtual QString GetAuthor() const = 0;
  virtual QString GetSubject() const = 0;
  virtual QString GetKeywords() const = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
