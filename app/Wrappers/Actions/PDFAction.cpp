#include "app/Wrappers/Actions/PDFAction.h"

#include "app/Wrappers/Actions/PDFActionFactory.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

#include <QMessageBox>

namespace Brevanteclor {
namespace Vyk {

namespace {
// A chain longer than this is cut: a document never makes the program do
// more than a handful of things for one click.
const size_t kMaxSteps = 64;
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
      if (const Performer* performer = PDFActionFactory::Create(step.kind))
        performer->Read(action, step);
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
  const Context context{host, ask, tell, m_baseFolder};
  for (const Step& step : steps) {
    if (const Performer* performer = PDFActionFactory::Create(step.kind))
      performer->Carry(step, context);
    else
      // Forms and the rest are carried out by their own commands.
      VYK_LOG << "Action not carried out here, kind" << QString::number(int(step.kind));
  }
}

} // namespace Vyk
} // namespace Brevanteclor
