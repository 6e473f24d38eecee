#pragma once
// The application's handle on one file embedded into a PDF document (outside
// the attachment list): through it the caller sets the file's media type. It
// belongs to the document (its Qt parent) and may hold no file when
// embedding failed.
#include "pdf/dal/EmbeddedFile.h"

#include <QObject>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;

class EmbedFile : public QObject {
public:
  EmbedFile(MUZ::DAL::EmbeddedFile::Ptr file, PdfDocument* document, QObject* parent);
  MUZ::DAL::EmbeddedFile::Ptr GetEmbeddedFile() const { return m_file; }
  // Failures are logged, not reported: the type is a hint for readers.
  void SetMIMEMediaType(const QString& mediaType);

private:
  MUZ::DAL::EmbeddedFile::Ptr m_file;
  PdfDocument* m_document;
};

} // namespace Vyk
} // namespace Brevanteclor
