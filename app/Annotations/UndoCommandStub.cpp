#include "app/Annotations/UndoCommandStub.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocumentEditStub.h"
#include "common/Errors.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QUndoStack>

namespace Brevanteclor {
namespace Vyk {

namespace {

std::function<void(const KOB::Errors&)>& Reporter() {
  static std::function<void(const KOB::Errors&)> reporter;
  return reporter;
}

std::function<bool(const QString&)>& Asker() {
  static std::function<bool(const QString&)> asker;
  return asker;
}

} // namespace

AnnotUndoCommand::AnnotUndoCommand(PdfDocumentEdit* document, MainDocView* view, QUndoCommand* parent)
    : QUndoCommand(parent), m_view(view), m_document(document) {}

void AnnotUndoCommand::SetErrorReporter(std::function<void(const KOB::Errors&)> reporter) {
  Reporter() = std::move(reporter);
}

void AnnotUndoCommand::ReportError(const KOB::Errors& errors, QWidget* parent) {
  VYK_LOG << ErrorsToQString(errors);
  if (Reporter())
    Reporter()(errors);
  else
    ErrorMessageDialog::Exec(errors, parent);
}

void AnnotUndoCommand::redo() {
  if (m_pushing) {
    m_pushing = false;
    return;
  }
  if (m_firstTime) {
    try {
      m_document->TakeSnapshot();
      FirstTimeRedoAction();
      m_firstTime = false;
    } catch (const KOB::Errors& errors) {
      ReportError(errors, m_view);
      try {
        m_document->Undo(false);
      } catch (const KOB::Errors& again) {
        ReportError(again, m_view);
      }
      m_succeeded = false;
    } catch (...) {
      VYK_LOG << "Some unknown exception is caught";
      try {
        m_document->Undo(false);
      } catch (...) {
      }
      m_succeeded = false;
    }
    return;
  }
  try {
    m_document->Redo();
    RedoAction();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "KOB::Errors error";
    ReportError(errors, m_view);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void AnnotUndoCommand::undo() {
  try {
    m_document->Undo(true);
    UndoAction();
  } catch (const KOB::Errors& errors) {
    ReportError(errors, m_view);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

bool AnnotUndoCommand::Execute(QUndoStack* stack, AnnotUndoCommand* command) {
  if (!command)
    return false;
  if (!stack || !command->m_document) {
    delete command;
    return false;
  }
  if (command->m_document->HasSignatures() && !command->CheckSignedDocEditingAllowance()) {
    delete command;
    return false;
  }
  command->redo();
  if (!command->m_succeeded) {
    delete command;
    return false;
  }
  command->m_pushing = true;
  stack->push(command);
  return true;
}

void AnnotSignedDocChangeStateUndoCommand::SetQuestionAsker(std::function<bool(const QString&)> asker) {
  Asker() = std::move(asker);
}

QString AnnotSignedDocChangeStateUndoCommand::QuestionText() {
  return QCoreApplication::translate("AnnotSignedDocChangeStateUndoCommand",
                                     "This operation will affect the state of Digital Signature(s) in this document. "
                                     "Do you want to continue?");
}

bool AnnotSignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance() {
  if (!m_document || !m_document->HasUnmodifiedSignature())
    return true;
  if (Asker())
    return Asker()(QuestionText());
  QMessageBox box(QMessageBox::Question, QCoreApplication::translate("AnnotSignedDocChangeStateUndoCommand", "Question"),
                  QuestionText(), QMessageBox::Yes | QMessageBox::No, m_view);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

} // namespace Vyk
} // namespace Brevanteclor
