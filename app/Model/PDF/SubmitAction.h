#pragma once
// A submit-form action of a PDF form, carried out for the user: the address
// is checked (http and https only), the user is asked first (with a warning
// that plain http travels unencrypted), the library prepares the data under
// the document's lock, and a worker thread sends it, with a time-out, behind
// a progress box whose Cancel ends the transfer at once; redirects are
// followed on the same server only. The action is a child of its document,
// so closing the document cancels and waits for a submission still running.
#include "app/Model/PDF/SubmitActionWorker.h"
#include "app/Wrappers/Actions/PDFAction.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class SubmitFormAction;
}
} // namespace MUZ
namespace Vyk {

class GeneralProgressDialog;
class PdfDocument;

namespace Model {
namespace PDF {

class SubmitAction : public PDFAction {
  Q_OBJECT
public:
  enum Format : int { FDF = 0, HTML = 1, XFDF = 2, PDF = 3 };
  enum HTMLSubmitMethod : int { POST = 0, GET = 1 };

  // How the action talks to the user; empty members use the application's
  // boxes (with parent as their parent).
  struct Host {
    QWidget* parent = nullptr;
    // Answers 1 (Yes), 2 (No) or 8 (Cancel, also a dismissed box).
    std::function<int(const QString& text)> ask;
    std::function<void(const QString& text)> tell;
    std::function<void(const QString& text)> fail;
    // Whether a progress box with Cancel shows while the data travels.
    bool showProgress = true;
    // Where the progress box is embedded (the document view's overlay, which
    // leaves the rest of the window usable); empty: a window-modal box.
    std::function<void(QWidget* dialog)> embed;
    // The view the form is shown in: busy while the data travel.
    MainDocView* view = nullptr;
  };

  SubmitAction(std::shared_ptr<MUZ::DAL::SubmitFormAction> action, PdfDocument* document, QObject* parent);
  ~SubmitAction() override;

  std::wstring GetURL() const;
  Format GetFormat() const;
  HTMLSubmitMethod GetHTMLSubmitMethod() const;
  // The data the library makes for this document under its lock: the file or
  // POST body, or the pairs of a GET. The library's errors pass through.
  void GetSubmitData(std::string& body, std::vector<std::pair<std::wstring, std::wstring>>& pairs) const;

  // True when a submission was started; ActionExecutionTerminated comes once
  // the execution ends, whichever way.
  bool ExecuteAction(const Host& host);
  using PDFAction::ExecuteAction;
  bool IsRunning() const { return m_worker && m_worker->IsRunning(); }
  // Ends a running transfer at once and waits for its thread.
  void Cancel();

  // How long a transfer may wait for the server.
  static std::chrono::milliseconds Timeout();
  static void SetTimeoutForTests(std::chrono::milliseconds timeout);

signals:
  void Submitted();
  void SubmissionFailed(QString message);
  void SubmissionCancelled();

private slots:
  void OnSubmitted();
  void OnSubmissionFailed(QString message);
  void OnCancelled();

protected:
  // With the application's boxes over the host's dialog parent.
  bool Carry(const Context& context) override;

private:
  void Terminate();
  void EndProgress();
  // Sets or clears the busy flag of the view's interaction mode; it is
  // cleared only where this action set it.
  void SetViewBusy(bool busy);
  bool m_embedded = false;

  std::shared_ptr<MUZ::DAL::SubmitFormAction> m_action;
  Host m_host;
  QPointer<MainDocView> m_view;
  bool m_viewBusy = false;
  std::unique_ptr<SubmitActionWorker> m_worker;
  QPointer<GeneralProgressDialog> m_progress;
};

} // namespace PDF
} // namespace Model
} // namespace Vyk
} // namespace Brevanteclor
