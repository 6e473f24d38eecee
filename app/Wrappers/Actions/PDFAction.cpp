/*
 * Wraps library actions, reads chains of them into steps and carries them out through a host's
 * callbacks. Reading and running are kept apart: ReadSteps runs while its caller holds the library
 * lock and copies what is needed, and Run works later from those copies. Both ExecuteAction
 * overloads end in the derived class's Carry, with a context that MakeContext builds from the host
 * and the base folder.
 */
#include "app/Wrappers/Actions/PDFAction.h"

#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/Actions/PDFGoToAction.h"
#include "app/Wrappers/Actions/PDFLaunchAction.h"
#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/Actions/PDFURIAction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace Brevanteclor {
namespace Vyk {

namespace {
// A chain longer than this is cut: a document never makes the program do
// more than a handful of things for one click.
const size_t kMaxActionSteps = 64;
} // namespace

// Begin and end are paired by the guard's lifetime, so the access also ends when an exception
// leaves the scope. The document must outlive the guard.
PDFAction::Access::Access(PdfDocument* document) : m_document(document) {
  if (m_document)
    m_document->BeginNativeAccess();
}

PDFAction::Access::~Access() {
  if (m_document)
    m_document->EndNativeAccess();
}

PDFAction::PDFAction(MUZ::DAL::Action::Ptr action, PdfDocument* document, QObject* parent)
    : QObject(parent), m_document(document), m_action(std::move(action)) {
  // The type is read from m_action because the parameter has been moved from. ReadSteps builds
  // wrappers while the lock is already held, so native access has to nest.
  Access access(m_document);
  m_type = TypeOf(m_action);
}

PDFAction::PDFActionType PDFAction::TypeOf(const MUZ::DAL::Action::Ptr& action) {
  if (!action)
    return Unknown;
  switch (action->GetType()) {
  case MUZ::DAL::Action::GoTo: return GoTo;
  case MUZ::DAL::Action::RemoteGoTo: return GoToR;
  case MUZ::DAL::Action::Launch: return Launch;
  case MUZ::DAL::Action::Thread: return Thread;
  case MUZ::DAL::Action::URI: return URI;
  case MUZ::DAL::Action::SubmitForm: return SubmitForm;
  case MUZ::DAL::Action::ResetForm: return ResetForm;
  case MUZ::DAL::Action::Rendition: return Rendition;
  default: return Unknown;
  }
}

// A folder that was set wins; otherwise a document at /docs/a.pdf gives /docs. With neither, the
// result is empty.
QString PDFAction::GetBaseFolder() const {
  if (!m_baseFolder.isEmpty())
    return m_baseFolder;
  return m_document ? QFileInfo(m_document->GetFilePath()).absolutePath() : QString();
}

bool PDFAction::ExecuteAction(MainDocView* view) {
  // An empty host still gets the default boxes from MakeContext, but has no way to show a page.
  if (!view)
    return ExecuteAction(Host());
  return ExecuteAction(view->GetActionExecuter()->GetHost());
}

bool PDFAction::ExecuteAction(const Host& host) { return Carry(MakeContext(host, GetBaseFolder())); }

// The context and both lambdas refer to host without copying it, so host must outlive them.
// ExecuteAction meets this by using the context within a single call.
PDFAction::Context PDFAction::MakeContext(const Host& host, const QString& baseFolder) {
  auto ask = [&host](const QString& question) {
    if (host.ask)
      return host.ask(question);
    QMessageBox box(QMessageBox::Question, QObject::tr("Tovi PDF Reader"), question, QMessageBox::Yes | QMessageBox::No,
                    host.dialogParent);
    // Enter, Escape and closing the box all answer No; going ahead takes a deliberate Yes.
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
  return Context{host, ask, tell, baseFolder};
}

// New followers go to the front of pending, which makes the walk depth first: if A leads to B and
// C, and B leads to D, the steps are A, B, D, C. Nothing tracks visited actions; a chain that
// loops back ends at the step limit. Null entries are skipped without counting.
std::vector<PDFAction::Step> PDFAction::ReadSteps(const MUZ::DAL::Action::Ptr& first, PdfDocument* document) {
  std::vector<Step> steps;
  std::vector<MUZ::DAL::Action::Ptr> pending{first};
  while (!pending.empty() && steps.size() < kMaxActionSteps) {
    MUZ::DAL::Action::Ptr action = pending.front();
    pending.erase(pending.begin());
    if (!action)
      continue;
    Step step;
    step.kind = TypeOf(action);
    // Null for kinds without a wrapper, such as form actions. The casts below then all fail, and
    // the step is kept with just its kind.
    step.action = PDFActionFactory::CreateOwned(action, document);
    // What the hover text and the media export show, copied once here.
    if (auto* goTo = dynamic_cast<PDFGoToAction*>(step.action.get())) {
      step.page = goTo->GetDestinationPageNo(nullptr);
    } else if (auto* remote = dynamic_cast<PDFRemoteGoToAction*>(step.action.get())) {
      step.target = remote->GetFileName();
      step.page = remote->GetDestinationPageNo();
    } else if (auto* launch = dynamic_cast<PDFLaunchAction*>(step.action.get())) {
      step.target = launch->GetFileName();
    } else if (auto* uri = dynamic_cast<PDFURIAction*>(step.action.get())) {
      step.target = uri->GetURI();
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

// The result of a step is ignored, so one that was refused or failed doesn't stop those after it.
void PDFAction::Run(const std::vector<Step>& steps, const Host& host) {
  for (const Step& step : steps) {
    if (step.action)
      step.action->ExecuteAction(host);
    else
      // Forms and the rest are carried out by their own commands.
      VYK_LOG << "Action not carried out here, kind" << QString::number(int(step.kind));
  }
}

} // namespace Vyk
} // namespace Brevanteclor
