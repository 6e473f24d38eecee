#include "app/Wrappers/Actions/PDFRenditionAction.h"

#include "app/Annotations/Screen/ScreenAnnotation.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MediaTypes.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/MediaClipData.h"
#include "app/Wrappers/MediaRendition.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/SelectorRendition.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/annotations/MediaRendition.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/SelectorRendition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryFile>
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

// The media, after asking, written to our private temporary folder under a
// name of our own reserving and handed to the desktop. Its extension comes
// from the media type alone, so a document cannot make the desktop run what
// it carries. The copy is kept for this action and handed over again while
// it exists; a copy deleted meanwhile is written afresh under a new name.
// A copy that could not be written is never handed over: the desktop would
// get a missing or cut-short file and the user no word of the failure.
// Playing is handed over, never carried out here: every outcome is false.
bool PDFRenditionAction::Carry(const Context& context) {
  const Host& host = context.host;
  // Only a media rendition with the media in the document is played.
  Vyk::Rendition* rendition = GetRendition(nullptr);
  if (!rendition || rendition->GetType() != Vyk::Rendition::Media)
    return false;
  MediaClip* clip = static_cast<MediaRendition*>(rendition)->GetMediaClip();
  if (!clip || clip->GetType() != MediaClip::Data)
    return false;
  const auto* data = static_cast<MediaClipData*>(clip);
  const QString mediaType = data->GetMimeData();
  const QString fileName = data->GetFileName();
  const QString suffix = GetMediaTypeExtension(mediaType);
  if (suffix.isEmpty()) {
    TestProbe::Handover(fileName, false);
    VYK_LOG << "Media not played, type:" << mediaType;
    context.tell(tr("This document wants to play media that Tovi PDF Reader does not hand to other programs."));
    return false;
  }
  // What the question names: the clip's own base name under the suffix the
  // copy will have.
  QString base;
  for (const QChar c : QFileInfo(fileName).completeBaseName().left(100))
    base += c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_' ? c : QChar('_');
  if (base.trimmed().isEmpty())
    base = "media";
  const QString shown = base + "." + suffix;
  if (!context.ask(tr("This document wants to play the media file \"%1\". Do you want to open it with the "
                      "desktop's player?")
                       .arg(shown)))
    return false;
  if (m_mediaPath.isEmpty() || !QFileInfo::exists(m_mediaPath)) {
    // The name is reserved by creating the file, which goes again with the
    // reserving object: only the name is kept, and the copy is written
    // beside it under the media type's suffix.
    QString name;
    {
      QTemporaryFile reserved(QDir(GetTempDirPath()).filePath("media-XXXXXX"));
      if (reserved.open()) {
        name = reserved.fileName();
        reserved.close();
      }
    }
    const QString path = name.isEmpty() ? QString() : name + "." + suffix;
    // The clip takes the document's lock for the write itself.
    if (path.isEmpty() || !data->ExportEmbedFile(path)) {
      VYK_LOG << __PRETTY_FUNCTION__ << "Media not written:" << path;
      context.tell(tr("The media file \"%1\" could not be written.").arg(shown));
      return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_mediaPath = path;
  }
  if (host.openLocalFile)
    host.openLocalFile(m_mediaPath);
  else
    DesktopLauncher::OpenLocalFile(m_mediaPath);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
