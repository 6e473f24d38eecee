#include "app/Wrappers/PdfDocument.h"

#include "app/Annotations/Annotation.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Main/EmbedFile.h"
#include "app/Main/Renderer.h"
#include "app/Wrappers/PdfPage.h"
#include "common/ErrorNames.h"
#include "common/FileSystem.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Page.h"
#include "pdf/ErrorNames.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"
#include "pdf/io/ReplacementFile.h"

#include "pdf/dal/Destination.h"
#include "pdf/dal/Signature.h"
#include "pdf/dal/rendering/GlyphCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Brevanteclor {
namespace Vyk {

namespace {

const char kConstructor[] =
    "Brevanteclor::Vyk::PdfDocument::PdfDocument(QString, const QString&, Brevanteclor::Vyk::ProgressMonitorWRT*)";

// Copies source into a new private file at target; false on any failure (the
// partial copy is removed).
bool CopyPrivately(const QString& source, const QString& target, QString& why) {
  const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    why = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  FILE* out = nullptr;
  try {
    out = KOB::FileCreatePrivate(target.toStdWString());
  } catch (const KOB::Errors& errors) {
    why = ErrorsToQString(errors);
  }
  if (!out) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ok = false;
      why = QString::fromLocal8Bit(strerror(errno));
      break;
    }
    if (n == 0)
      break;
    if (std::fwrite(buffer, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
      ok = false;
      why = QString::fromLocal8Bit(strerror(errno));
      break;
    }
  }
  ::close(in);
  if (ok && (std::fflush(out) != 0 || ::fsync(fileno(out)) != 0)) {
    ok = false;
    why = QString::fromLocal8Bit(strerror(errno));
  }
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    why = QString::fromLocal8Bit(strerror(errno));
  }
  if (!ok)
    QFile::remove(target);
  return ok;
}

std::shared_ptr<MUZ::DAL::Document> OpenNative(const QString& path, const QString& password,
                                               KOB::ProgressMonitor* monitor) {
  // Undo steps kept, text as blocks for editing, the usual quad merge ratio.
  MUZ::DAL::Core::Settings settings;
  settings.maxUndoSteps = 100;
  settings.textBlocks = true;
  settings.quadMergeRatio = 0.2;
  auto open = [&](MUZ::COS::SecurityHandler::Ptr handler) {
    auto file = std::make_shared<MUZ::IO::File>(path.toStdWString(), false, false);
    return std::make_shared<MUZ::DAL::Document>(file, handler, settings, monitor);
  };
  if (!password.isEmpty()) {
    const QByteArray utf8 = password.toUtf8();
    auto handler = std::make_shared<MUZ::COS::StandardSecurityHandler>(std::string(utf8.constData(), utf8.size()));
    return open(handler);
  }
  try {
    return open(nullptr);
  } catch (const KOB::Errors& errors) {
    // Encrypted with the empty user password: opens without asking.
    if (!errors.IsLastErrorText(MUZ::GetErrorName(MUZ::ERR_PDF_NO_SEC_HANDLER)))
      throw;
  }
  return open(std::make_shared<MUZ::COS::StandardSecurityHandler>(std::string()));
}

} // namespace

PdfDocument::PdfDocument(QString path, const QString& password, ProgressMonitorWRT* monitor)
    : ConversionDocument(QDir::toNativeSeparators(path)) {
  // Opening for writing would make an empty file where none was: a path
  // that names nothing is refused before.
  if (!QFileInfo::exists(path))
    throw KOB::Errors(GetErrorName(ERR_FILE_OPEN), kConstructor, __LINE__, QStringToU8String(path),
                      "does not exist");
  QString working = path;
  {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite)) {
      file.close();
    } else if (file.open(QIODevice::ReadOnly)) {
      file.close();
      m_workingCopyPath = GetTempFilePath("tmp", "pdf");
      QString why;
      if (!CopyPrivately(path, m_workingCopyPath, why)) {
        m_workingCopyPath.clear();
        // As a failed QFile::copy reports itself: its error number, then why.
        throw KOB::Errors(GetErrorName(ERR_FILE_COPY), kConstructor, __LINE__,
                          std::to_string(int(QFileDevice::CopyError)), QStringToU8String(why));
      }
      working = m_workingCopyPath;
    } else {
      // A folder or an unreadable file: the library's own opening fails on
      // it and says why.
      VYK_LOG << "Not readable:" << path;
    }
  }
  // A failed open lets go of what it built; a working copy stays on disk,
  // in the private temporary folder.
  try {
    m_pdf = OpenNative(working, password, monitor);
    {
      MUZ::DAL::Core::AutoLock lock(m_pdf->GetCore());
      m_pageCount = static_cast<quint32>(m_pdf->GetPagesCount());
    }
    RefreshSignatureStatuses(monitor);
    {
      MUZ::DAL::Core::AutoLock lock(m_pdf->GetCore());
      m_clean = !m_pdf->IsModified();
    }
    WRT::Options options;
    m_engineDocument = std::make_shared<WRT::PDF::Document>(options, m_pdf, true, monitor);
  } catch (...) {
    m_engineDocument.reset();
    m_pdf.reset();
    throw;
  }
  // The page count is known: every page gets its copy selection before the
  // document is handed out.
  InitConversionSelection();
}

std::shared_ptr<MUZ::DAL::Rendering::GlyphCache> PdfDocument::GetGlyphCache() {
  if (!m_glyphCache)
    m_glyphCache = std::make_shared<MUZ::DAL::Rendering::GlyphCache>();
  return m_glyphCache;
}

PdfDocument::~PdfDocument() {
  VYK_LOG;
  // The files exported for the user go first, each taken off the list.
  while (!m_filesToRemove.isEmpty())
    QFile::remove(m_filesToRemove.takeFirst());
  // The threads go before what they read.
  CancelConversion();
  StopRenderer();
  m_engineDocument.reset();
  m_glyphCache.reset();
  m_pdf.reset();
}

void PdfDocument::RemoveWorkingCopy() {
  if (!m_workingCopyPath.isEmpty())
    QFile::remove(m_workingCopyPath);
  m_workingCopyPath.clear();
}

namespace {
const char kPdfDocumentSource[] = "Vyk/Wrappers/pdfdocument";

// One entry of the information dictionary under the access lock. A library
// error is logged and raised again; anything else is logged and reads as
// no text.
QString Info(const std::shared_ptr<MUZ::DAL::Document>& pdf, PdfDocument* self,
             std::u16string (MUZ::DAL::Document::*get)() const, const char* function, int line) {
  if (!pdf)
    return QString();
  try {
    ConversionDocument::NativeAccess access(self);
    return KOBStringToQStringStrict((pdf.get()->*get)());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << kPdfDocumentSource << QString::number(line) << function << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << kPdfDocumentSource << QString::number(line) << function << "Some unknown exception is caught";
    return QString();
  }
}
} // namespace

QString PdfDocument::GetTitle() const {
  return Info(m_pdf, const_cast<PdfDocument*>(this), &MUZ::DAL::Document::GetTitle, __PRETTY_FUNCTION__, __LINE__);
}
QString PdfDocument::GetAuthor() const {
  return Info(m_pdf, const_cast<PdfDocument*>(this), &MUZ::DAL::Document::GetAuthor, __PRETTY_FUNCTION__, __LINE__);
}
QString PdfDocument::GetSubject() const {
  return Info(m_pdf, const_cast<PdfDocument*>(this), &MUZ::DAL::Document::GetSubject, __PRETTY_FUNCTION__, __LINE__);
}
QString PdfDocument::GetKeywords() const {
  return Info(m_pdf, const_cast<PdfDocument*>(this), &MUZ::DAL::Document::GetKeywords, __PRETTY_FUNCTION__, __LINE__);
}

// Nothing in the program adds or removes pages, so the count read at open
// stays true; asking the library would wait for the document lock, which a
// page being drawn holds for as long as it draws.
quint32 PdfDocument::GetPageCount() const { return m_pdf ? m_pageCount : 0; }

std::shared_ptr<ConversionPage> PdfDocument::GetPage(quint32 pageNo) { return GetPdfPage(pageNo); }

std::shared_ptr<PdfPage> PdfDocument::GetPdfPage(quint32 pageNo) {
  if (!m_pdf)
    return nullptr;
  NativeAccess access(this);
  auto page = std::make_shared<PdfPage>(this, m_pdf->GetPage(pageNo), pageNo);
  if (auto* engine = dynamic_cast<WRT::PDF::Document*>(m_engineDocument.get()))
    page->SetConversionPage(engine->GetPage(pageNo));
  return page;
}

bool PdfDocument::HasFormFields() {
  const quint32 count = GetPageCount();
  for (quint32 pageNo = 1; pageNo <= count; ++pageNo)
    if (GetPdfPage(pageNo)->GetNumberOfFormFields() > 0)
      return true;
  return false;
}

void PdfDocument::LockNativeDocument() {
  if (m_pdf)
    m_pdf->Lock();
}

bool PdfDocument::TryLockNativeDocument() { return !m_pdf || m_pdf->TryLock(); }

void PdfDocument::UnlockNativeDocument() {
  if (m_pdf)
    m_pdf->Unlock();
}

void PdfDocument::BeginNativeAccess() {
  if (Renderer* renderer = GetRenderer())
    renderer->AbortJobForAccess();
  LockNativeDocument();
}

void PdfDocument::EndNativeAccess() {
  UnlockNativeDocument();
  if (Renderer* renderer = GetRenderer())
    renderer->OnAccessReleased();
}

size_t PdfDocument::TakeSnapshot() {
  NativeAccess access(this);
  const size_t steps = m_pdf->TakeSnapshot();
  QMutexLocker lock(&m_statusMutex);
  m_clean = false;
  return steps;
}

void PdfDocument::Undo(bool keepRedo) {
  NativeAccess access(this);
  m_pdf->Undo(keepRedo);
  QMutexLocker lock(&m_statusMutex);
  m_clean = !m_pdf->IsModified();
}

void PdfDocument::Redo() {
  NativeAccess access(this);
  m_pdf->Redo();
  QMutexLocker lock(&m_statusMutex);
  m_clean = !m_pdf->IsModified();
}

bool PdfDocument::CanUndo() {
  NativeAccess access(this);
  return m_pdf && m_pdf->GetUndoSteps() > 0;
}

bool PdfDocument::CanRedo() {
  NativeAccess access(this);
  return m_pdf && m_pdf->GetRedoSteps() > 0;
}

bool PdfDocument::IsClean() {
  QMutexLocker lock(&m_statusMutex);
  return m_clean;
}

namespace {
template <class F> bool Reported(KOB::Errors* errors, const char* function, int line, F work) {
  try {
    work();
    return true;
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (const std::exception& e) {
    const KOB::Errors list = KOB::Errors(KOB::ErrorCode::FromException(e), function, line);
    VYK_LOG << ErrorsToQString(list);
    if (errors)
      *errors = list;
  } catch (...) {
    const KOB::Errors list(GetErrorName(ERR_UNKNOWN), function, line);
    VYK_LOG << ErrorsToQString(list);
    if (errors)
      *errors = list;
  }
  return false;
}
} // namespace

bool PdfDocument::Save(KOB::Errors* errors) {
  if (errors)
    errors->clear();
  bool ended = false;
  const bool ok =
      Reported(errors, "bool Brevanteclor::Vyk::PdfDocument::Save(Brevanteclor::KOB::Errors*)", __LINE__, [&]() {
        if (!m_pdf)
          throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), "PdfDocument::Save", __LINE__);
        NativeAccess access(this);
        // The library appends an update (undone on failure) or writes a new file
        // that replaces the old one only when complete.
        m_pdf->Save(nullptr);
        ended = m_pdf->GetUndoSteps() == 0 && m_pdf->GetRedoSteps() == 0;
        // An edit saved after the signatures: they no longer cover the file;
        // a signature made in this session is now in the file.
        QMutexLocker lock(&m_statusMutex);
        RefreshSignatureStatuses(nullptr);
        m_clean = true;
      });
  if (ok && ended)
    emit HistoryEnded();
  return ok;
}

bool PdfDocument::SaveTo(const QString& path, KOB::Errors* errors) {
  if (errors)
    errors->clear();
  const QString native = QDir::toNativeSeparators(path);
  const char kFunction[] = "bool Brevanteclor::Vyk::PdfDocument::SaveTo(const QString&, Brevanteclor::KOB::Errors*)";
  // Onto its own file: the same road as Save.
  if (m_workingCopyPath.isEmpty() && QFileInfo(native).absoluteFilePath() == QFileInfo(m_filePath).absoluteFilePath())
    return Save(errors);
  bool ended = false;
  const bool ok = Reported(errors, kFunction, __LINE__, [&]() {
    if (!m_pdf)
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), kFunction, __LINE__);
    auto target = std::make_shared<MUZ::IO::ReplacementFile>(native.toStdWString());
    NativeAccess access(this);
    m_pdf->SaveTo(target, nullptr);
    target->Commit();
    ended = m_pdf->GetUndoSteps() == 0 && m_pdf->GetRedoSteps() == 0;
    QMutexLocker lock(&m_statusMutex);
    RefreshSignatureStatuses(nullptr);
    m_clean = true;
  });
  if (!ok)
    return false;
  if (ended)
    emit HistoryEnded();
  if (native != m_filePath) {
    m_filePath = native;
    emit FilePathNameChanged(native);
  }
  RemoveWorkingCopy();
  return true;
}

namespace {
// One library read under the access lock: errors are logged with the
// method and raised again.
template <class T, class F> T ReadPdfLogged(const PdfDocument* self, const char* function, int line, F read) {
  try {
    ConversionDocument::NativeAccess access(const_cast<PdfDocument*>(self));
    return read();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << kPdfDocumentSource << QString::number(line) << function << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << kPdfDocumentSource << QString::number(line) << function << "Some unknown exception is caught";
    throw;
  }
}

// A library number the application has no name for.
template <class E> E CheckedPdfEnum(int value, int last) {
  if (value < 0 || value > last)
    throw KOB::Errors(GetErrorName(ERR_NOT_IMPLEMENTED), __PRETTY_FUNCTION__, __LINE__, std::to_wstring(value));
  return static_cast<E>(value);
}
} // namespace

QString PdfDocument::GetCreator() const {
  return Info(m_pdf, const_cast<PdfDocument*>(this), &MUZ::DAL::Document::GetCreator, __PRETTY_FUNCTION__, __LINE__);
}

#define VYK_PDF_FLAG(NAME)                                                                                             \
  bool PdfDocument::NAME() const {                                                                                     \
    return ReadPdfLogged<bool>(this, __PRETTY_FUNCTION__, __LINE__, [this]() { return m_pdf->NAME(); });               \
  }
VYK_PDF_FLAG(GetHideToolbar)
VYK_PDF_FLAG(GetHideMenubar)
VYK_PDF_FLAG(GetHideWindowUI)
VYK_PDF_FLAG(GetFitWindow)
VYK_PDF_FLAG(GetCenterWindow)
VYK_PDF_FLAG(GetDisplayDocTitle)
#undef VYK_PDF_FLAG

PdfPageMode PdfDocument::GetPageMode() const {
  int value = 0;
  try {
    value = ReadPdfLogged<int>(this, __PRETTY_FUNCTION__, __LINE__, [this]() { return int(m_pdf->GetPageMode()); });
  } catch (const KOB::Errors&) {
    throw;
  } catch (...) {
    return PageModeUseNone;
  }
  return CheckedPdfEnum<PdfPageMode>(value, PageModeUseAttachments);
}

PdfPageLayout PdfDocument::GetPageLayout() const {
  int value = 0;
  try {
    value = ReadPdfLogged<int>(this, __PRETTY_FUNCTION__, __LINE__, [this]() { return int(m_pdf->GetPageLayout()); });
  } catch (const KOB::Errors&) {
    throw;
  } catch (...) {
    return PageLayoutSinglePage;
  }
  return CheckedPdfEnum<PdfPageLayout>(value, PageLayoutTwoPageRight);
}

PdfNonFullScreenPageMode PdfDocument::GetNonFullScreenPageMode() const {
  int value = 0;
  try {
    value = ReadPdfLogged<int>(this, __PRETTY_FUNCTION__, __LINE__,
                               [this]() { return int(m_pdf->GetNonFullScreenPageMode()); });
  } catch (const KOB::Errors&) {
    throw;
  } catch (...) {
    return NonFullScreenUseNone;
  }
  return CheckedPdfEnum<PdfNonFullScreenPageMode>(value, NonFullScreenUseOC);
}

bool PdfDocument::GetOpenDestination(PdfDestination& out) const {
  try {
    PdfDestination found;
    const bool have = ReadPdfLogged<bool>(this, __PRETTY_FUNCTION__, __LINE__, [&]() {
      const MUZ::DAL::Destination::ConstPtr destination = m_pdf->GetOpenDestination();
      if (!destination)
        return false;
      if (destination->IsRemote())
        return true;
      // A named destination has no fit: the library refuses, and so do we.
      switch (destination->GetExplicitType()) {
      case MUZ::DAL::Destination::XYZ: {
        found.fitType = DestinationXYZ;
        found.pageNo = destination->GetPageNo();
        const double zoom = destination->GetZoom();
        VYK_DEBUG << QString::asprintf("Zoom is: %f", zoom);
        // A null zoom keeps the present one: 100 %; more than 400 % is not offered.
        found.zoom = zoom > 0 ? std::min(zoom, 4.0) : 1.0;
        break;
      }
      case MUZ::DAL::Destination::Fit:
        found.fitType = DestinationFit;
        found.pageNo = destination->GetPageNo();
        break;
      case MUZ::DAL::Destination::FitH:
        found.fitType = DestinationFitH;
        found.pageNo = destination->GetPageNo();
        break;
      default:
        // FitV, FitR and the bounding-box fits: page 1 at its natural size.
        break;
      }
      return true;
    });
    if (!have)
      return false;
    out = found;
    return true;
  } catch (...) {
    // Logged where it was caught.
    return false;
  }
}

void PdfDocument::GetPageSizes(quint32 first, quint32 last, QVector<KOB::Size<VykUserSpace>>& sizes) {
  try {
    const quint32 count = GetPageCount();
    if (first == 0 || first > last || last > count)
      throw KOB::Errors(GetErrorName(ERR_OUT_OF_RANGE), __PRETTY_FUNCTION__, __LINE__, std::to_wstring(count),
                        std::to_wstring(first), std::to_wstring(last));
    sizes.resize(int(count));
    for (quint32 n = first; n <= last; ++n) {
      const QSizeF size = ToQSizeF(GetPdfPage(n)->GetSize());
      sizes[int(n - 1)] = KOB::Size<VykUserSpace>{size.width(), size.height()};
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << kPdfDocumentSource << QString::number(__LINE__) << __PRETTY_FUNCTION__ << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << kPdfDocumentSource << QString::number(__LINE__) << __PRETTY_FUNCTION__
            << "Some unknown exception is caught";
    throw;
  }
}

namespace {
// Wrapper convention without clearing the list: log, copy, failure value.
void ReportAttachmentFailure(KOB::Errors* errors, const KOB::Errors& caught, const char* function, int line) {
  LogStream(MessagesLogger::BeginEntry(kPdfDocumentSource, line, function)) << ErrorsToQString(caught);
  if (errors)
    *errors = caught;
}
} // namespace

void PdfDocument::AddAttachment(const QString& path, bool& flag, KOB::Errors* errors) {
  // Set only once the file is in: a failure never reads as an added file.
  flag = false;
  try {
    NativeAccess access(this);
    // The library reads the file and files it under its base name.
    m_pdf->AddAttachment(QDir::toNativeSeparators(path).toStdWString());
    flag = true;
  } catch (const KOB::Errors& caught) {
    ReportAttachmentFailure(errors, caught, __PRETTY_FUNCTION__, __LINE__);
  } catch (...) {
    VYK_LOG << kPdfDocumentSource << QString::number(__LINE__) << __PRETTY_FUNCTION__
            << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
}

EmbedFile* PdfDocument::EmbeddFileIntoDoc(const QString& path, KOB::Errors* errors) {
  MUZ::DAL::EmbeddedFile::Ptr file;
  try {
    NativeAccess access(this);
    file = m_pdf->AddEmbeddedFile(path.toStdWString());
  } catch (const KOB::Errors& caught) {
    ReportAttachmentFailure(errors, caught, __PRETTY_FUNCTION__, __LINE__);
  } catch (...) {
    VYK_LOG << kPdfDocumentSource << QString::number(__LINE__) << __PRETTY_FUNCTION__
            << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
  return new EmbedFile(file, this, this);
}

QVector<std::shared_ptr<Annotation>> PdfDocument::GetAnnotationGroup(const QString& name) const {
  ReadPendingAnnotationGroups();
  return m_annotationGroups.value(name);
}

void PdfDocument::SetAnnotationGroup(const QString& name, const QVector<std::shared_ptr<Annotation>>& group) {
  ReadPendingAnnotationGroups();
  m_annotationGroups.insert(name, group);
}

void PdfDocument::RemoveAnnotationGroup(const QString& name) {
  ReadPendingAnnotationGroups();
  m_annotationGroups.remove(name);
}

void PdfDocument::BuildAnnotationGroups() {
  // Walking every page's annotations builds each page and each of its
  // annotations; that waits until a group is first used, and every group
  // operation reads the pages first, so the groups come out as if they had
  // been read here.
  m_annotationGroupsPending = true;
}

void PdfDocument::ReadPendingAnnotationGroups() const {
  if (!m_annotationGroupsPending)
    return;
  m_annotationGroupsPending = false;
  auto* self = const_cast<PdfDocument*>(this);
  // The count is read again after each page: the walk follows the document
  // as it is.
  for (quint32 pageNo = 1; pageNo <= GetPageCount(); ++pageNo) {
    const std::shared_ptr<QVector<AnnotationPtr>> models = self->GetPdfPage(pageNo)->GetAnnotations(nullptr);
    for (const std::shared_ptr<Annotation>& annotation : *models)
      if (annotation->GetType() == ANNOTATION_WATERMARK)
        self->AddToAnnotationGroup(annotation->GetName(), annotation);
  }
}

void PdfDocument::AddContentChangedPage(quint32 pageNo) {
  if (!m_contentChangedPages.contains(pageNo))
    m_contentChangedPages.append(pageNo);
}

bool PdfDocument::CheckSigningCertificate(const QString& path, const QString& password) {
  if (!m_pdf) {
    ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__), nullptr);
    return false;
  }
  MUZ::COS::SigCertSel selection;
  selection.ExtCert = {path.toStdWString(), password.toStdWString()};
  bool ok = false;
  // The library document stays locked until the user has read why the
  // certificate was refused.
  LockNativeDocument();
  try {
    ok = m_pdf->SigCheckCert(selection);
  } catch (const KOB::Errors& errors) {
    selection.Clear();
    ErrorMessageDialog::Exec(errors, nullptr);
    UnlockNativeDocument();
    return false;
  } catch (...) {
    selection.Clear();
    UnlockNativeDocument();
    return false;
  }
  selection.Clear();
  UnlockNativeDocument();
  return ok;
}

} // namespace Vyk
} // namespace Brevanteclor
