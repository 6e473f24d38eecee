#include "app/Wrappers/Actions/PDFRenditionAction.h"

#include "app/Annotations/Screen/ScreenAnnotation.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MediaTypes.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/MediaRendition.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/SelectorRendition.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaRendition.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/SelectorRendition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <exception>

namespace Brevanteclor {
namespace Vyk {

namespace {
// What a query of the action threw, from inside its catch: logged, and handed
// to the caller's errors when it asked for them.
void KeepFailure(KOB::Errors* errors, const char* function, int line) {
  try {
    throw;
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      errors->insert(errors->end(), e.begin(), e.end());
  } catch (...) {
    VYK_LOG << function << "Unknown exception is caught";
    if (errors)
      errors->Add(GetErrorName(ERR_UNKNOWN), function, line);
  }
}
} // namespace

PDFRenditionAction::PDFRenditionAction(std::shared_ptr<MUZ::DAL::RenditionAction> action, PdfDocument* document,
                                       QObject* parent)
    : PDFAction(action, document, parent), m_rendition(std::move(action)) {
  SetActionType(Rendition);
  try {
    Access access(document);
    if (!m_rendition)
      return;
    // Only media renditions of embedded media: the clip is kept for the
    // export, which happens after the user agreed.
    auto media = std::dynamic_pointer_cast<MUZ::DAL::MediaRendition>(m_rendition->GetRendition());
    auto clip = media ? std::dynamic_pointer_cast<MUZ::DAL::MediaClipData>(media->GetMediaClip()) : nullptr;
    if (clip) {
      m_clip = clip;
      m_mediaType = QString::fromStdString(clip->GetContentType());
      m_fileName = QString::fromStdWString(clip->GetSuggestedFileName());
    }
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
  } catch (...) {
    VYK_LOG << "Unknown exception is caught";
  }
}

Rendition* PDFRenditionAction::GetRendition(KOB::Errors* errors) const {
  try {
    if (!m_rendition || !GetDocument())
      return nullptr;
    std::shared_ptr<MUZ::DAL::Rendition> named;
    {
      Access access(GetDocument());
      named = m_rendition->GetRendition();
    }
    auto* parent = const_cast<PDFRenditionAction*>(this);
    if (auto media = std::dynamic_pointer_cast<MUZ::DAL::MediaRendition>(named))
      return new MediaRendition(media, GetDocument(), parent);
    if (auto selector = std::dynamic_pointer_cast<MUZ::DAL::SelectorRendition>(named))
      return new SelectorRendition(selector, GetDocument(), parent);
    return nullptr;
  } catch (...) {
    KeepFailure(errors, __PRETTY_FUNCTION__, __LINE__);
  }
  return nullptr;
}

RenditionOperation PDFRenditionAction::GetOperation(KOB::Errors* errors) const {
  try {
    if (!m_rendition)
      return 0;
    Access access(GetDocument());
    return static_cast<int>(m_rendition->GetOperation());
  } catch (...) {
    KeepFailure(errors, __PRETTY_FUNCTION__, __LINE__);
  }
  return 0;
}

ScreenAnnotation* PDFRenditionAction::GetParentAnnotation(KOB::Errors* errors) const {
  try {
    if (!m_rendition || !GetDocument())
      return nullptr;
    std::shared_ptr<MUZ::DAL::Screen> screen;
    uint32_t pageNo = 0;
    {
      Access access(GetDocument());
      screen = m_rendition->GetScreen();
      if (!screen)
        return nullptr;
      const auto page = screen->GetPage();
      if (!page)
        return nullptr;
      pageNo = page->GetPageNo();
    }
    // The page wrapper takes the document's access itself.
    const auto pdfPage = GetDocument()->GetPdfPage(pageNo);
    if (!pdfPage)
      return nullptr;
    return new ScreenAnnotation(screen, GetDocument(), pdfPage, nullptr);
  } catch (...) {
    KeepFailure(errors, __PRETTY_FUNCTION__, __LINE__);
  }
  return nullptr;
}

QString PDFRenditionAction::GetJavaScriptCode(KOB::Errors* errors) const {
  try {
    if (!m_rendition)
      return QString();
    Access access(GetDocument());
    return QString::fromStdWString(m_rendition->GetJavaScript());
  } catch (...) {
    KeepFailure(errors, __PRETTY_FUNCTION__, __LINE__);
  }
  return QString();
}

// The media, after asking, written to our private temporary folder and
// handed to the desktop. Its extension comes from the media type alone, so a
// document cannot make the desktop run what it carries. The copy is written
// afresh each time: it bears the clip's base name, which another document's
// clip may share, so a copy left from an earlier run may hold other media.
// Playing is handed over, never carried out here: every outcome is false.
bool PDFRenditionAction::Carry(const Context& context) {
  const Host& host = context.host;
  const QString extension = GetMediaTypeExtension(m_mediaType);
  if (!m_clip || extension.isEmpty()) {
    TestProbe::Handover(m_fileName, false);
    VYK_LOG << "Media not played, type:" << m_mediaType;
    context.tell(tr("This document wants to play media that Tovi PDF Reader does not hand to other programs."));
    return false;
  }
  QString base;
  for (const QChar c : QFileInfo(m_fileName).completeBaseName().left(100))
    base += c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_' ? c : QChar('_');
  if (base.trimmed().isEmpty())
    base = "media";
  const QString name = base + "." + extension;
  if (!context.ask(tr("This document wants to play the media file \"%1\". Do you want to open it with the "
                      "desktop's player?")
                       .arg(name)))
    return false;
  QString path;
  try {
    path = QDir(GetTempDirPath()).filePath(name);
    // The folder is ours alone: an older copy of this name is replaced.
    QFile::remove(path);
    auto write = [&]() { m_clip->ExportEmbededFileStream(path.toStdWString()); };
    if (host.underLock)
      host.underLock(write);
    else {
      Access access(GetDocument());
      write();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    context.tell(tr("The media file \"%1\" could not be written.").arg(name));
    return false;
  } catch (const std::exception& e) {
    // The library's stream writing and our allocations throw outside the
    // error list; a click never ends in an uncaught exception.
    VYK_LOG << __PRETTY_FUNCTION__ << "Unknown exception is caught" << e.what();
    context.tell(tr("The media file \"%1\" could not be written.").arg(name));
    return false;
  } catch (...) {
    VYK_LOG << __PRETTY_FUNCTION__ << "Unknown exception is caught";
    context.tell(tr("The media file \"%1\" could not be written.").arg(name));
    return false;
  }
  if (host.openLocalFile)
    host.openLocalFile(path);
  else
    DesktopLauncher::OpenLocalFile(path);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
