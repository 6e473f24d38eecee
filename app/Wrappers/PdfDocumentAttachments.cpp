// The embedded files of a PdfDocument as the attachments list reads them:
// listing, single values and export. The library lock is taken for each
// library step alone, never across a loop, so that the renderer is not held
// back by a long document.
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Attachment.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/FileAttachment.h"

#include <QVariant>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

namespace PdfDocumentAttachmentsDetail {

// Log, copy into errors (which keeps what it held).
void Report(KOB::Errors* errors, const KOB::Errors& caught) {
  VYK_LOG << ErrorsToQString(caught);
  if (errors)
    errors->insert(errors->end(), caught.begin(), caught.end());
}

// Runs work, turning any failure into a report; false when it failed.
template <class F> bool Reported(KOB::Errors* errors, const char* function, int line, F work) {
  try {
    work();
    return true;
  } catch (const KOB::Errors& caught) {
    Report(errors, caught);
  } catch (const std::exception& e) {
    Report(errors, ErrorsFromStdException(e, function, line));
  } catch (...) {
    Report(errors, KOB::Errors(GetErrorName(ERR_UNKNOWN), function, line));
  }
  return false;
}

// The library's date with its UTC offset kept, shown in local time; the
// no-date value gives an invalid date.
QDateTime ToLocalDateTime(const MUZ::DAL::Date& date) {
  if (!date.IsValid())
    return QDateTime();
  const int hours = date.GetOffsetHours() < 0 ? -date.GetOffsetHours() : date.GetOffsetHours();
  const int seconds = (date.IsOffsetNegative() ? -1 : 1) * (hours * 3600 + date.GetOffsetMinutes() * 60);
  const QDateTime at(QDate(date.GetYear(), date.GetMonth(), date.GetDay()),
                     QTime(date.GetHour(), date.GetMinute(), date.GetSecond()), Qt::OffsetFromUTC, seconds);
  return at.isValid() ? at.toLocalTime() : QDateTime();
}

} // namespace PdfDocumentAttachmentsDetail

QString PdfDocument::GetAttachmentName(const std::shared_ptr<MUZ::DAL::Attachment>& attachment,
                                       KOB::Errors* errors) {
  QString name;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    name = WStringToQString(attachment->GetName());
  });
  return name;
}

QString PdfDocument::GetAttachmentDescription(const std::shared_ptr<MUZ::DAL::Attachment>& attachment,
                                              KOB::Errors* errors) {
  QString description;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    description = WStringToQString(attachment->GetDescription());
  });
  return description;
}

QDateTime PdfDocument::GetAttachmentModifyDate(const std::shared_ptr<MUZ::DAL::Attachment>& attachment,
                                               KOB::Errors* errors) {
  QDateTime modified;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    modified = PdfDocumentAttachmentsDetail::ToLocalDateTime(attachment->GetModDate());
  });
  return modified;
}

qint64 PdfDocument::GetAttachmentSize(const std::shared_ptr<MUZ::DAL::Attachment>& attachment, KOB::Errors* errors) {
  qint64 size = 0;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    size = static_cast<qint64>(attachment->GetStreamSize());
  });
  return size;
}

QVector<PdfDocument::AttachmentData*> PdfDocument::GetAttachments(KOB::Errors* errors) {
  QVector<AttachmentData*> records;
  if (!m_pdf)
    return records;
  std::vector<std::shared_ptr<MUZ::DAL::Attachment>> attachments;
  if (!PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
        NativeAccess access(this);
        m_pdf->GetAttachments(attachments);
      }))
    return records;
  for (const auto& attachment : attachments) {
    // A value that cannot be read is logged and left empty: the file is
    // listed all the same.
    auto* record = new AttachmentData;
    record->name = GetAttachmentName(attachment);
    if (record->name.isEmpty())
      record->name = WStringToQString(attachment->GetKeyText());
    record->description = GetAttachmentDescription(attachment);
    record->modified = GetAttachmentModifyDate(attachment);
    record->size = GetAttachmentSize(attachment);
    record->attachment = attachment;
    records.append(record);
  }
  const quint32 pages = GetPageCount();
  for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
    std::vector<std::shared_ptr<MUZ::DAL::Annotation>> annotations;
    if (!PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
          NativeAccess access(this);
          annotations = m_pdf->GetPage(pageNo)->GetRootAnnotations();
        }))
      return records;
    for (const auto& annotation : annotations) {
      const auto file = std::dynamic_pointer_cast<MUZ::DAL::FileAttachment>(annotation);
      if (!file)
        continue;
      auto* record = new AttachmentData;
      record->annotation = annotation;
      records.append(record);
      PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
        NativeAccess access(this);
        record->name = WStringToQString(file->GetFileName());
        record->description = WStringToQString(file->GetFileDescription());
        record->size = static_cast<qint64>(file->GetFileStreamSize());
        record->size32 = static_cast<quint32>(static_cast<quint64>(record->size) & 0xffffffffu);
        MUZ::DAL::Date date;
        std::wstring text;
        try {
          // No /M: the file has no date.
          file->FindModificationDate(date, text);
        } catch (const KOB::Errors&) {
        }
        record->modified = date.IsValid() ? PdfDocumentAttachmentsDetail::ToLocalDateTime(date)
                                          : QDateTime::fromString(WStringToQString(text), Qt::TextDate);
      });
    }
  }
  return records;
}

void PdfDocument::ExportAttachment(const QString& name, const QString& targetPath, bool temporary,
                                   KOB::Errors* errors) {
  if (!m_pdf)
    return;
  std::vector<std::shared_ptr<MUZ::DAL::Attachment>> attachments;
  if (!PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
        NativeAccess access(this);
        m_pdf->GetAttachments(attachments);
      }))
    return;
  for (const auto& attachment : attachments) {
    if (GetAttachmentName(attachment) != name)
      continue;
    if (PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
          NativeAccess access(this);
          attachment->Export(QStringToWString(targetPath));
        }) &&
        temporary)
      m_filesToRemove << targetPath;
    return;
  }
  bool found = false;
  const quint32 pages = GetPageCount();
  for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
    std::vector<std::shared_ptr<MUZ::DAL::Annotation>> annotations;
    if (!PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
          NativeAccess access(this);
          annotations = m_pdf->GetPage(pageNo)->GetRootAnnotations();
        }))
      break;
    for (const auto& annotation : annotations) {
      const auto file = std::dynamic_pointer_cast<MUZ::DAL::FileAttachment>(annotation);
      if (!file)
        continue;
      QString fileName;
      PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
        NativeAccess access(this);
        fileName = WStringToQString(file->GetFileName());
      });
      if (fileName != name)
        continue;
      found = true;
      // The library creates the target afresh: a second file of the same
      // name fails on it instead of overwriting the first.
      if (PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
            NativeAccess access(this);
            file->ExportFile(QStringToWString(targetPath));
          }) &&
          temporary && !m_filesToRemove.contains(targetPath))
        m_filesToRemove << targetPath;
    }
  }
  if (!found)
    VYK_LOG << "Attachment:" << name << "not found!";
}

QVariant PdfDocument::GetAttachmentValue(const AttachmentData& record, int column) {
  switch (column) {
  case 0:
    return record.name;
  case 1:
    return record.description;
  case 2:
    return record.modified;
  case 3:
    return record.size;
  case 4:
    return record.size32;
  default:
    return QVariant(int(0));
  }
}

} // namespace Vyk
} // namespace Brevanteclor
