/*
 * Each getter starts from an empty or zero result and passes a lambda to one helper, which checks
 * the document, takes its lock and runs the lambda. An exception is logged there under the
 * getter's name and goes no further, so the getter returns the result it started with. Without a
 * clip the helper is not called at all.
 */
#include "app/Wrappers/MediaClipData.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/MediaClipData.h"

#include <functional>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Runs read under the document's library lock; false (logged) when it failed.
bool RunMediaClipDataRead(PdfDocument* document, const char* function, const std::function<void()>& read) {
  // The lock is taken inside the try, so a failure to take it counts as a failed read.
  try {
    if (!document)
      return false;
    ConversionDocument::NativeAccess access(document);
    read();
    return true;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "Vyk/Wrappers/mediaclipdata" << function << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Vyk/Wrappers/mediaclipdata" << function << "Unknown exception is caught";
  }
  return false;
}
} // namespace

// The base class is initialised first and copies the pointer; only then is it moved into m_data.
MediaClipData::MediaClipData(std::shared_ptr<MUZ::DAL::MediaClipData> clip, PdfDocument* document, QObject* parent)
    : MediaClip(clip, document, parent), m_data(std::move(clip)) {}

QString MediaClipData::GetFileName() const {
  QString name;
  if (m_data)
    RunMediaClipDataRead(m_document, __PRETTY_FUNCTION__,
                         [&]() { name = QString::fromStdU16String(m_data->GetFileName()); });
  return name;
}

QString MediaClipData::GetMimeData() const {
  QString type;
  if (m_data)
    RunMediaClipDataRead(m_document, __PRETTY_FUNCTION__,
                         [&]() { type = QString::fromStdString(m_data->GetContentType()); });
  return type;
}

MUZWrappers::TemporaryFile MediaClipData::GetMediaPermmission() const {
  MUZWrappers::TemporaryFile permission = 0;
  if (m_data)
    RunMediaClipDataRead(m_document, __PRETTY_FUNCTION__, [&]() { permission = m_data->GetMediaPermission(); });
  return permission;
}

// True means that the library's export threw nothing; a missing clip or an empty path gives false
// before the lock is taken.
bool MediaClipData::ExportEmbedFile(const QString& path) const {
  return m_data && !path.isEmpty() &&
         RunMediaClipDataRead(m_document, __PRETTY_FUNCTION__,
                              [&]() { m_data->ExportEmbededFileStream(path.toStdWString()); });
}

} // namespace Vyk
} // namespace Brevanteclor
