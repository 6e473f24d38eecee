#pragma once
// A PDF action of a document as the application carries it out: go to a
// page, open a web address or another local PDF file (each after asking),
// and never run a program (launch actions are refused with a box). One class
// per kind derives from PDFAction (PDFActionFactory picks it); each copies
// what it needs out of the library action under the document's lock when it
// is made, so carrying it out later (questions included) never holds that
// lock. The actions that follow through /Next are read into steps and carried
// out in order. Everything that leaves the program goes through the one
// hand-over point and is reported to the test probe.
#include "pdf/dal/Action.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
class PdfDocument;
class PDFAction;
struct ViewDestination;
typedef std::shared_ptr<PDFAction> PDFActionPtr;

class PDFAction : public QObject, public std::enable_shared_from_this<PDFAction> {
  Q_OBJECT
public:
  // Numbered in the order of the PDF action types (no entry for named
  // actions). The library makes only the kinds it has a class for; every
  // other type arrives as Unknown.
  enum PDFActionType : int {
    Unknown = 0,
    GoTo = 1,
    GoToR = 2,
    GoToE = 3,
    Launch = 4,
    Thread = 5,
    URI = 6,
    Sound = 7,
    Movie = 8,
    Hide = 9,
    SubmitForm = 10,
    ResetForm = 11,
    ImportData = 12,
    JavaScript = 13,
    SetOCGState = 14,
    Rendition = 15,
    Trans = 16,
    GoTo3DView = 17
  };

  // What carrying out an action may ask of the program around it.
  struct Host {
    QWidget* dialogParent = nullptr;
    // Shows page n (from 1) of the document.
    std::function<void(quint32)> goToPage;
    // Places the view as a destination of the document says; null: its page
    // by goToPage.
    std::function<void(const ViewDestination&)> goToDestination;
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

  // What a kind's class is handed when it carries itself out: the host, its
  // question and information boxes (defaults filled in) and the folder
  // relative targets are resolved against.
  struct Context {
    const Host& host;
    std::function<bool(QString)> ask;
    std::function<void(QString)> tell;
    QString baseFolder;
  };

  // One action of a /Next chain as read under the library lock: its kind,
  // the wrapper that carries it out (none for kinds carried out elsewhere:
  // forms, unknown kinds) and what the link hover text shows of it.
  struct Step {
    PDFActionType kind = Unknown;
    PDFActionPtr action;
    quint32 page = 0;
    QString target;
  };

  // Reads the type under the document's native access (no lock without a
  // document).
  PDFAction(MUZ::DAL::Action::Ptr action, PdfDocument* document, QObject* parent);

  PDFActionType GetActionType() const { return static_cast<PDFActionType>(m_type); }
  MUZ::DAL::Action::Ptr GetDALAction() const { return m_action; }
  PdfDocument* GetDocument() const { return m_document; }
  // The folder relative targets are resolved against: the document's own
  // unless set.
  void SetBaseFolder(const QString& folder) { m_baseFolder = folder; }
  QString GetBaseFolder() const;

  // Carries the action out for view, with what the view's executer lets
  // actions ask (its host); true when it was carried out.
  virtual bool ExecuteAction(MainDocView* view);
  // The same with a host of the caller's own.
  bool ExecuteAction(const Host& host);

  // The code of a library action's type; Unknown for none.
  static PDFActionType TypeOf(const MUZ::DAL::Action::Ptr& action);
  // The action and its /Next chain, depth first, at most a bounded number
  // of steps; the caller holds the library lock.
  static std::vector<Step> ReadSteps(const MUZ::DAL::Action::Ptr& action, PdfDocument* document);
  // Carries out steps already read (the library is touched only by a kind
  // that needs it, under host.underLock).
  static void Run(const std::vector<Step>& steps, const Host& host);
  // A host's context: its own boxes, else the application's.
  static Context MakeContext(const Host& host, const QString& baseFolder);

signals:
  // The execution ended later than ExecuteAction returned (a submission).
  void ActionExecutionTerminated(Brevanteclor::Vyk::PDFActionPtr action);

protected:
  // The kind's own behaviour, with no library lock held; a kind carried out
  // only by its own command (a form reset) has none here.
  virtual bool Carry(const Context&) { return false; }
  void SetActionType(int type) { m_type = type; }
  // Copies taken from the library are made under this guard: the document's
  // native access, or nothing without a document.
  class Access {
  public:
    explicit Access(PdfDocument* document);
    ~Access();
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

  private:
    PdfDocument* m_document;
  };

private:
  PdfDocument* m_document;
  MUZ::DAL::Action::Ptr m_action;
  int m_type = Unknown;
  QString m_baseFolder;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::PDFActionPtr)
