/*
 * Sets the media type of an embedded file, and logs a missing file or a failure instead of raising
 * it.
 */
#include "app/Main/EmbedFile.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kEmbedFileSource[] = "Vyk/Main/EmbedFile";
}

EmbedFile::EmbedFile(MUZ::DAL::EmbeddedFile::Ptr file, PdfDocument* document, QObject* parent)
    : QObject(parent), m_file(std::move(file)), m_document(document) {}

void EmbedFile::SetMIMEMediaType(const QString& mediaType) {
  if (!m_file || !m_document) {
    VYK_LOG << kEmbedFileSource << "No embedded file to give the type" << mediaType;
    return;
  }
  try {
    // Held to the end of the try block, so the type is changed under the document's library lock;
    // an exception releases it before a handler logs.
    ConversionDocument::NativeAccess access(m_document);
    m_file->SetMIMEMediaType(mediaType.toStdString());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << kEmbedFileSource << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << kEmbedFileSource << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
