#include "app/Wrappers/Actions/PDFRenditionAction.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MediaTypes.h"
#include "app/Common/TestProbe.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaRendition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

void PDFRenditionAction::Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const {
  auto rendition = std::dynamic_pointer_cast<MUZ::DAL::RenditionAction>(action);
  if (!rendition)
    return;
  // Only media renditions of embedded media: the clip is kept for the
  // export, which happens after the user agreed.
  auto media = std::dynamic_pointer_cast<MUZ::DAL::MediaRendition>(rendition->GetRendition());
  auto clip = media ? std::dynamic_pointer_cast<MUZ::DAL::MediaClipData>(media->GetMediaClip()) : nullptr;
  if (clip) {
    step.clip = clip;
    step.mediaType = QString::fromStdString(clip->GetContentType());
    step.target = WStringToQString(clip->GetSuggestedFileName());
  }
}

// The media, after asking, written to our private temporary folder and
// handed to the desktop. Its extension comes from the media type alone, so a
// document cannot make the desktop run what it carries.
void PDFRenditionAction::Carry(const PDFAction::Step& step, const PDFAction::Context& context) const {
  const PDFAction::Host& host = context.host;
  const QString extension = GetMediaTypeExtension(step.mediaType);
  if (!step.clip || extension.isEmpty()) {
    TestProbe::Handover(step.target, false);
    VYK_LOG << "Media not played, type:" << step.mediaType;
    context.tell(
        QObject::tr("This document wants to play media that Tovi PDF Reader does not hand to other programs."));
    return;
  }
  QString base;
  for (const QChar c : QFileInfo(step.target).completeBaseName().left(100))
    base += c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_' ? c : QChar('_');
  if (base.trimmed().isEmpty())
    base = "media";
  const QString name = base + "." + extension;
  if (!context.ask(QObject::tr("This document wants to play the media file \"%1\". Do you want to open it with the "
                               "desktop's player?")
                       .arg(name)))
    return;
  QString path;
  try {
    path = QDir(GetTempDirPath()).filePath(name);
    // The folder is ours alone: an older copy of this name is replaced.
    QFile::remove(path);
    auto write = [&]() { step.clip->ExportEmbededFileStream(QStringToWString(path)); };
    if (host.underLock)
      host.underLock(write);
    else
      write();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    context.tell(QObject::tr("The media file \"%1\" could not be written.").arg(name));
    return;
  }
  if (host.openLocalFile)
    host.openLocalFile(path);
  else
    DesktopLauncher::OpenLocalFile(path);
}

} // namespace Vyk
} // namespace Brevanteclor
