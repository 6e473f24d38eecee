#pragma once
// Sending a form through a push button's submit-form action. Nothing leaves
// the program before the user agreed to the question that names the host
// (Yes only; No, Escape or closing sends nothing). The data is sent once, on
// a worker thread, behind a progress panel without Cancel; a redirect is reported, never
// followed; a mailto address is handed to the desktop's mail program.
// FileSelect values travel as text (the file named is never read).
#include "app/AcroForms/PushButtonAcroForm.h"
#include "pdf/dal/SubmitFormAction.h"

#include <chrono>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class MainDocViewOverlay;
class PdfDocument;

class FormSubmission {
public:
  enum Outcome : int { Declined = 0, Sent = 1, Failed = 2, Redirected = 3, Mailed = 4 };
  struct Options {
    QWidget* parent = nullptr;
    // Where the progress panel shows; null: a panel of its own.
    MainDocViewOverlay* overlay = nullptr;
    std::chrono::milliseconds timeout{30000};
  };

  // The button's action must be a submit-form one ("Vyk::ERR_WRONG_PARAM"
  // in an error box otherwise).
  static Outcome Submit(PdfDocument* document, const PushButtonAcroFormPtr& button, const Options& options);
  static Outcome Submit(PdfDocument* document, MUZ::DAL::SubmitFormAction& action, const Options& options);
  // The text of the question for an address and its host.
  static QString Question(const QString& url, const QString& host);
};

} // namespace Vyk
} // namespace Brevanteclor
