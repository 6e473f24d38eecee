#pragma once
// A PDF action as the application carries it out: go to a page, open a web
// address or another local PDF file (each after asking), and never run a
// program (launch actions are refused with a box). The actions that follow
// through /Next are carried out in order. Everything that leaves the
// program goes through the one hand-over point and is reported to the test
// probe.
#include "pdf/dal/Action.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class MediaClipData;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class PDFAction {
public:
  enum Kind {
    Unknown = 0,
    GoTo = 1,
    RemoteGoTo = 2,
    Launch = 3,
    URI = 4,
    SubmitForm = 5,
    ResetForm = 6,
    Rendition = 7
  };

  // What carrying out an action may ask of the program around it.
  struct Host {
    QWidget* dialogParent = nullptr;
    // Shows page n (from 1) of the document.
    std::function<void(quint32)> goToPage;
    // Opens a local PDF file in a tab of our own.
    std::function<void(QString)> openPdf;
    // Asks a yes/no question; true for Yes. Null: a question box.
    std::function<bool(QString)> ask;
    // Tells the user something. Null: an information box.
    std::function<void(QString)> tell;
    // Runs work under the document's library lock (a media file is written
    // from the document). Null: work runs as it is.
    std::function<void(const std::function<void()>&)> underLock;
    // Hands a local file to the desktop. Null: the desktop launcher.
    std::function<bool(QString)> openLocalFile;
  };

  explicit PDFAction(MUZ::DAL::Action::Ptr action);
  Kind GetKind() const;
  // Reads the action under the caller's library lock; carries it out after
  // the lock is released (questions are never asked under the lock).
  void Execute(const Host& host) const;
  // The folder remote go-to paths are relative to (the document's own).
  void SetBaseFolder(const QString& folder) { m_baseFolder = folder; }

  // The steps of one action, read out of the library's objects.
  struct Step {
    Kind kind = Unknown;
    quint32 page = 0;
    QString target;
    // A rendition's media: the clip holding it and its media type.
    std::shared_ptr<MUZ::DAL::MediaClipData> clip;
    QString mediaType;
  };
  // The action and its /Next chain, depth first, at most a bounded number.
  std::vector<Step> ReadSteps() const;
  // Carries out steps already read (no library access).
  void Run(const std::vector<Step>& steps, const Host& host) const;

  // What a kind's class is handed when it carries out its step: the host,
  // its question and information boxes (defaults filled in) and the folder
  // relative targets are resolved against.
  struct Context {
    const Host& host;
    std::function<bool(QString)> ask;
    std::function<void(QString)> tell;
    QString baseFolder;
  };
  // The behaviour of one kind of action, one class per kind
  // (PDFGoToAction, PDFRemoteGoToAction, PDFLaunchAction, PDFURIAction,
  // PDFRenditionAction), picked by PDFActionFactory.
  class Performer {
  public:
    virtual ~Performer() = default;
    virtual Kind GetKind() const = 0;
    // Copies what the step needs out of the library action (caller holds
    // the library lock); throws KOB::Errors for a damaged action.
    virtual void Read(const MUZ::DAL::Action::Ptr& action, Step& step) const = 0;
    // Carries out a step already read, without touching the library.
    virtual void Carry(const Step& step, const Context& context) const = 0;
  };

private:
  MUZ::DAL::Action::Ptr m_action;
  QString m_baseFolder;
};

} // namespace Vyk
} // namespace Brevanteclor
