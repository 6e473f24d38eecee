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

const char kSource[] = "Vyk/Wrappers/pdfdocument";

// One entry under the source unit with the operation's own line and
// signature; a copy into errors (which is never cleared first).
void Report(KOB::Errors* errors, const KOB::Errors& caught, const char* function, int line) {
  LogStream(MessagesLogger::BeginEntry(kSource, line, function)) << ErrorsToQString(caught);
  if (errors)
    *errors = caught;
}

void ReportUnknown(KOB::Errors* errors, const char* function, int line) {
  LogStream(MessagesLogger::BeginEntry(kSource, line, function)) << "Some unknown exception is caught";
  if (errors)
    *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), function, line);
}

// The library's date as the same wall-clock time in local time; its UTC
// offset is not applied. The no-date value (month 13) gives an invalid date.
QDateTime ToLocalDateTime(const MUZ::DAL::Date& date) {
  if (!date.IsValid())
    return QDateTime();
  return QDateTime(QDate(date.GetYear(), date.GetMonth(), date.GetDay()),
                   QTime(date.GetHour(), date.GetMinute(), date.GetSecond(), 0));
}

// Runs one operation's body under the wrapper error convention; the entry
// carries the operation's line and signature.
template <class F> void Reported(KOB::Errors* errors, const char* function, int line, F body) {
  try {
    body();
  } catch (const KOB::Errors& caught) {
    Report(errors, caught, function, line);
  } catch (...) {
    ReportUnknown(errors, function, line);
  }
}

} // namespace PdfDocumentAttachmentsDetail

QString PdfDocument::GetAttachmentName(std::shared_ptr<MUZ::DAL::Attachment> attachment,
                                       KOB::Errors* errors) {
  QString name;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    name = QString::fromStdWString(attachment->GetName());
  });
  return name;
}

QString PdfDocument::GetAttachmentDescription(std::shared_ptr<MUZ::DAL::Attachment> attachment,
                                              KOB::Errors* errors) {
  QString description;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    description = QString::fromStdWString(attachment->GetDescription());
  });
  return description;
}

QDateTime PdfDocument::GetAttachmentModifyDate(std::shared_ptr<MUZ::DAL::Attachment> attachment,
                                               KOB::Errors* errors) {
  QDateTime modified;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    modified = PdfDocumentAttachmentsDetail::ToLocalDateTime(attachment->GetModDate());
  });
  return modified;
}

qint64 PdfDocument::GetAttachmentSize(std::shared_ptr<MUZ::DAL::Attachment> attachment, KOB::Errors* errors) {
  qint64 size = 0;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    size = static_cast<qint64>(attachment->GetStreamSize());
  });
  return size;
}

QVector<PdfDocument::AttachmentData*> PdfDocument::GetAttachments(KOB::Errors* errors) {
  QVector<AttachmentData*> records;
  PdfDocumentAttachmentsDetail::Reported(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    std::vector<std::shared_ptr<MUZ::DAL::Attachment>> attachments;
    {
      NativeAccess access(this);
      m_pdf->GetAttachments(attachments);
    }
    for (const auto& attachment : attachments) {
      // A value that cannot be read is logged and left empty: the file is
      // listed all the same.
      auto* record = new AttachmentData;
      record->name = GetAttachmentName(attachment);
      record->description = GetAttachmentDescription(attachment);
      record->modified = GetAttachmentModifyDate(attachment);
      record->size = GetAttachmentSize(attachment);
      record->attachment = attachment;
      records.append(record);
    }
    const quint32 pages = GetPageCount();
    for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
      std::vector<std::shared_ptr<MUZ::DAL::Annotation>> annotations;
      {
        NativeAccess access(this);
        annotations = m_pdf->GetPage(pageNo)->GetRootAnnotations();
      }
      for (const auto& annotation : annotations) {
        const auto file = std::dynamic_pointer_cast<MUZ::DAL::FileAttachment>(annotation);
        if (!file)
          continue;
        AttachmentData read;
        {
          NativeAccess access(this);
          read.name = QString::fromStdWString(file->GetFileName());
          read.description = QString::fromStdWString(file->GetFileDescription());
          MUZ::DAL::Date date;
          std::wstring text;
          // /M is optional: without it the file has no date (the library's
          // GetModificationDate raises for it, having set the no-date value
          // and an empty text, which must not end the list).
          try {
            file->GetModificationDate(date, text);
          } catch (const KOB::Errors& errors) {
            if (!errors.IsLastErrorText("MUZ::ERR_OBJECT_NOT_FOUND"))
              throw;
          }
          read.modified = date.IsValid() ? PdfDocumentAttachmentsDetail::ToLocalDateTime(date)
                                         : QDateTime::fromString(QString::fromStdWString(text), Qt::TextDate);
          read.size = static_cast<qint64>(file->GetFileStreamSize());
        }
        read.size32 = static_cast<quint32>(static_cast<quint64>(read.size) & 0xffffffffu);
        read.annotation = annotation;
        records.append(new AttachmentData(read));
      }
    }
  });
  return records;
}

void PdfDocument::ExportAttachment(QString name, QString targetPath, bool temporary,
                                   KOB::Errors* errors) {
  const char* const function = __PRETTY_FUNCTION__;
  PdfDocumentAttachmentsDetail::Reported(errors, function, __LINE__, [&]() {
    std::vector<std::shared_ptr<MUZ::DAL::Attachment>> attachments;
    {
      NativeAccess access(this);
      m_pdf->GetAttachments(attachments);
    }
    for (const auto& attachment : attachments) {
      if (GetAttachmentName(attachment) != name)
        continue;
      if (temporary)
        m_filesToRemove << targetPath;
      NativeAccess access(this);
      attachment->Export(targetPath.toStdWString());
      return;
    }
    bool found = false;
    const quint32 pages = GetPageCount();
    for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
      std::vector<std::shared_ptr<MUZ::DAL::Annotation>> annotations;
      {
        NativeAccess access(this);
        annotations = m_pdf->GetPage(pageNo)->GetRootAnnotations();
      }
      // Exported from this page: the walk goes on with the next page. A
      // failure on one annotation is reported and the walk goes on with the
      // next annotation.
      bool exported = false;
      for (auto it = annotations.begin(); it != annotations.end() && !exported; ++it) {
        const auto file = std::dynamic_pointer_cast<MUZ::DAL::FileAttachment>(*it);
        if (!file)
          continue;
        PdfDocumentAttachmentsDetail::Reported(errors, function, __LINE__, [&]() {
          QString fileName;
          {
            NativeAccess access(this);
            fileName = QString::fromStdWString(file->GetFileName());
          }
          if (fileName != name)
            return;
          if (temporary)
            m_filesToRemove << targetPath;
          {
            NativeAccess access(this);
            file->ExportFile(targetPath.toStdWString());
          }
          found = true;
          exported = true;
        });
      }
    }
    if (!found)
      VYK_LOG << "Attachment:" << name << "not found!";
  });
}

QVariant PdfDocument::GetAttachmentValue(const AttachmentData& record, int column) const {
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
