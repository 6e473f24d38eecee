/*
 * Puts Qt types in front of the library's file attachment, converting strings and dates on the
 * way. The calls into the library run under the document's native access lock. A reader that fails
 * answers with a fallback value and a failed icon change is swallowed, while ExportFile lets the
 * exception reach its caller.
 */
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/Date.h"
#include "pdf/dal/annotations/FileAttachment.h"

#include <cstdlib>

namespace Brevanteclor {
namespace Vyk {

FileAttachmentAnnotation::FileAttachmentAnnotation(const std::shared_ptr<MUZ::DAL::FileAttachment>& annotation,
                                                   PdfDocument* document, const std::shared_ptr<const PdfPage>& page,
                                                   QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_fileAttachment(annotation) {}

void FileAttachmentAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

QString FileAttachmentAnnotation::GetIconType() const {
  try {
    // The lock is local to the try block, so it is already destroyed when a handler runs.
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdString(m_fileAttachment->GetIcon());
  }
  // An icon that cannot be read is shown as the common push pin.
  VYK_KIND_CATCH(return QStringLiteral("PushPin"))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QStringLiteral("PushPin");
}

void FileAttachmentAnnotation::SetIconType(const QString& icon) {
  try {
    // GetIconType takes its own lock and gives it up before the one below is taken. An icon that
    // is already set is not written again.
    if (GetIconType() == icon)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_fileAttachment->SetIcon(icon.toStdString());
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void FileAttachmentAnnotation::ExportFile(const QString& path) const {
  PdfDocument::NativeAccess lock(GetDocument());
  // No handler stands around this call: the view item relies on the exception to remove a
  // half-written file and show the message.
  m_fileAttachment->ExportFile(path.toStdWString());
}

QString FileAttachmentAnnotation::GetFileName() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdWString(m_fileAttachment->GetFileName());
  }
  VYK_KIND_CATCH(return QString())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  // Reached after the catch-all handler, which logs and falls through.
  return QString();
}

QString FileAttachmentAnnotation::GetFileDescription() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdWString(m_fileAttachment->GetFileDescription());
  }
  VYK_KIND_CATCH(return QString())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QString();
}

// The answer 0 stands for an empty file as well as for a failed read.
uint64_t FileAttachmentAnnotation::GetFileStreamSize() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return m_fileAttachment->GetFileStreamSize();
  }
  VYK_KIND_CATCH(return 0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return 0;
}

void FileAttachmentAnnotation::GetFileStream(std::string& out) const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    m_fileAttachment->GetFileStream(out);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

QDateTime FileAttachmentAnnotation::GetFileModDate() const {
  try {
    MUZ::DAL::Date date;
    {
      // Only the library read needs the lock; the conversion below works on the local date.
      PdfDocument::NativeAccess lock(GetDocument());
      date = m_fileAttachment->GetFileModDate();
    }
    // A date that is not valid gives the same invalid QDateTime as a failure.
    if (!date.IsValid())
      return QDateTime();
    // The sign stands for hours and minutes together: -05'30' is five and a
    // half hours behind UTC (the minutes added to signed hours would make it
    // four and a half).
    const int magnitude = std::abs(int(date.GetOffsetHours())) * 3600 + int(date.GetOffsetMinutes()) * 60;
    // For -05'30' the magnitude is 5 * 3600 + 30 * 60 = 19800, giving -19800 seconds. The separate
    // negative flag matters for -00'30': its hours are 0 and carry no sign, yet 1800 must become
    // -1800.
    const int offset = date.IsOffsetNegative() || date.GetOffsetHours() < 0 ? -magnitude : magnitude;
    // With Qt::OffsetFromUTC the clock fields stay as the document gives them and the offset, in
    // seconds, travels with the result; nothing is shifted to local time.
    return QDateTime(QDate(date.GetYear(), date.GetMonth(), date.GetDay()),
                     QTime(date.GetHour(), date.GetMinute(), date.GetSecond(), 0), Qt::OffsetFromUTC, offset);
  }
  VYK_KIND_CATCH(return QDateTime())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QDateTime();
}

} // namespace Vyk
} // namespace Brevanteclor
