#include "app/Wrappers/Actions/PDFAction.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MediaTypes.h"
#include "app/Common/TestProbe.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/LaunchAction.h"
#include "pdf/dal/RemoteGoToAction.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaRendition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

namespace {
// A chain longer than this is cut: a document never makes the program do
// more than a handful of things for one click.
const size_t kMaxSteps = 64;

// A rendition's media, after asking, written to our private temporary folder
// and handed to the desktop. Its extension comes from the media type alone,
// so a document cannot make the desktop run what it carries.
void PlayMedia(const PDFAction::Step& step, const PDFAction::Host& host, const std::function<bool(QString)>& ask,
               const std::function<void(QString)>& tell) {
  const QString extension = GetMediaTypeExtension(step.mediaType);
  if (!step.clip || extension.isEmpty()) {
    TestProbe::Handover(step.target, false);
    VYK_LOG << "Media not played, type:" << step.mediaType;
    tell(QObject::tr("This document wants to play media that Tovi PDF Reader does not hand to other programs."));
    return;
  }
  QString base;
  for (const QChar c : QFileInfo(step.target).completeBaseName().left(100))
    base += c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_' ? c : QChar('_');
  if (base.trimmed().isEmpty())
    base = "media";
  const QString name = base + "." + extension;
  if (!ask(QObject::tr("This document wants to play the media file \"%1\". Do you want to open it with the desktop's "
                       "player?")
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
    tell(QObject::tr("The media file \"%1\" could not be written.").arg(name));
    return;
  }
  if (host.openLocalFile)
    host.openLocalFile(path);
  else
    DesktopLauncher::OpenLocalFile(path);
}
} // namespace

PDFAction::PDFAction(MUZ::DAL::Action::Ptr action) : m_action(std::move(action)) {}

PDFAction::Kind PDFAction::GetKind() const {
  if (!m_action)
    return Unknown;
  switch (m_action->GetType()) {
  case MUZ::DAL::Action::GoTo: return GoTo;
  case MUZ::DAL::Action::RemoteGoTo: return RemoteGoTo;
  case MUZ::DAL::Action::Launch: return Launch;
  case MUZ::DAL::Action::URI: return URI;
  case MUZ::DAL::Action::SubmitForm: return SubmitForm;
  case MUZ::DAL::Action::ResetForm: return ResetForm;
  case MUZ::DAL::Action::Rendition: return Rendition;
  default: return Unknown;
  }
}

std::vector<PDFAction::Step> PDFAction::ReadSteps() const {
  std::vector<Step> steps;
  std::vector<MUZ::DAL::Action::Ptr> pending{m_action};
  while (!pending.empty() && steps.size() < kMaxSteps) {
    MUZ::DAL::Action::Ptr action = pending.front();
    pending.erase(pending.begin());
    if (!action)
      continue;
    Step step;
    step.kind = PDFAction(action).GetKind();
    try {
      if (auto go = std::dynamic_pointer_cast<MUZ::DAL::GoToAction>(action)) {
        if (go->GetDestination())
          step.page = go->GetDestination()->GetPageNo();
      } else if (auto remote = std::dynamic_pointer_cast<MUZ::DAL::RemoteGoToAction>(action)) {
        step.target = WStringToQString(remote->GetFile());
      } else if (auto launch = std::dynamic_pointer_cast<MUZ::DAL::LaunchAction>(action)) {
        step.target = WStringToQString(launch->GetFile());
      } else if (auto uri = std::dynamic_pointer_cast<MUZ::DAL::URIAction>(action)) {
        step.target = QString::fromUtf8(uri->GetURI().c_str());
      } else if (auto rendition = std::dynamic_pointer_cast<MUZ::DAL::RenditionAction>(action)) {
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
    } catch (const KOB::Errors& errors) {
      VYK_LOG << ErrorsToQString(errors);
      step.kind = Unknown;
    }
    steps.push_back(step);
    // A damaged /Next ends the chain there; the steps read so far still run.
    try {
      const std::vector<MUZ::DAL::Action::Ptr>& next = action->GetNextActions();
      pending.insert(pending.begin(), next.begin(), next.end());
    } catch (const KOB::Errors& errors) {
      VYK_LOG << ErrorsToQString(errors);
    }
  }
  return steps;
}

void PDFAction::Execute(const Host& host) const { Run(ReadSteps(), host); }

void PDFAction::Run(const std::vector<Step>& steps, const Host& host) const {
  auto ask = [&host](const QString& question) {
    if (host.ask)
      return host.ask(question);
    QMessageBox box(QMessageBox::Question, QObject::tr("Tovi PDF Reader"), question, QMessageBox::Yes | QMessageBox::No,
                    host.dialogParent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
  auto tell = [&host](const QString& text) {
    if (host.tell)
      return host.tell(text);
    QMessageBox box(QMessageBox::Information, QObject::tr("Tovi PDF Reader"), text, QMessageBox::Ok, host.dialogParent);
    box.exec();
  };
  for (const Step& step : steps) {
    switch (step.kind) {
    case GoTo:
      if (step.page > 0 && host.goToPage)
        host.goToPage(step.page);
      break;
    case Launch:
      // Never run: the document cannot start programs.
      TestProbe::Handover(step.target, false);
      VYK_LOG << "Launch action not run:" << step.target;
      tell(QObject::tr("This document asks to start \"%1\". Tovi PDF Reader does not start programs for "
                       "documents.")
               .arg(step.target));
      break;
    case URI: {
      const QUrl url(step.target, QUrl::StrictMode);
      if (!DesktopLauncher::IsWebOrMailAddress(url)) {
        TestProbe::Handover(step.target, false);
        VYK_LOG << "Address refused:" << step.target;
        tell(QObject::tr("This document links to \"%1\", which Tovi PDF Reader does not open.").arg(step.target));
        break;
      }
      if (ask(QObject::tr("This document wants to open \"%1\". Do you want to open it?")
                  .arg(url.toString(QUrl::RemoveUserInfo))))
        DesktopLauncher::OpenUrl(url);
      break;
    }
    case RemoteGoTo: {
      // Only local PDF files, opened in a tab of our own.
      const QString path =
          QDir(m_baseFolder.isEmpty() ? QDir::currentPath() : m_baseFolder)
              .absoluteFilePath(QUrl(step.target).isLocalFile() ? QUrl(step.target).toLocalFile() : step.target);
      const QFileInfo info(path);
      if (!info.isFile() || info.suffix().compare("pdf", Qt::CaseInsensitive) != 0) {
        TestProbe::Handover(step.target, false);
        tell(QObject::tr("This document refers to \"%1\", which is not a PDF file on this computer.").arg(step.target));
        break;
      }
      if (ask(QObject::tr("This document wants to open \"%1\". Do you want to open it?").arg(path)) && host.openPdf)
        host.openPdf(info.absoluteFilePath());
      break;
    }
    case Rendition: PlayMedia(step, host, ask, tell); break;
    default:
      // Forms and the rest are carried out by their own commands.
      VYK_LOG << "Action not carried out here, kind" << QString::number(int(step.kind));
      break;
    }
  }
}

} // namespace Vyk
} // namespace Brevanteclor
