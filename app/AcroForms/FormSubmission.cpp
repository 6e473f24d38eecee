#include "app/AcroForms/FormSubmission.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ConversionProgressDialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/FormSubmitter.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

QString FormSubmission::Question(const QString& url, const QString& host) {
  return QObject::tr("The form data will be sent to %1 at %2. Do you want to continue?").arg(host, url);
}

FormSubmission::Outcome FormSubmission::Submit(PdfDocument* document, const PushButtonAcroFormPtr& button,
                                               const Options& options) {
  const auto action =
      std::dynamic_pointer_cast<MUZ::DAL::SubmitFormAction>(button ? button->GetLibraryAction() : nullptr);
  if (!action) {
    ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__), options.parent);
    return Failed;
  }
  return Submit(document, *action, options);
}

FormSubmission::Outcome FormSubmission::Submit(PdfDocument* document, MUZ::DAL::SubmitFormAction& action,
                                               const Options& options) {
  MUZ::DAL::FormSubmitter::Request request;
  KOB::Errors failure;
  try {
    if (!document || !document->GetNativeDocument())
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
    ConversionDocument::NativeAccess access(document);
    request = MUZ::DAL::FormSubmitter::Prepare(action, document->GetNativeDocument(),
                                               QStringToWString(document->GetFilePath()));
  } catch (const KOB::Errors& errors) {
    failure = errors;
  }
  if (!failure.empty()) {
    ErrorMessageDialog::Exec(failure, options.parent);
    return Failed;
  }
  // The question names the host as the user reads the address; the send
  // goes ahead only for that same host.
  const QString url = QString::fromStdString(request.url);
  const QUrl parsed(url, QUrl::StrictMode);
  const QString host = parsed.scheme() == "mailto" ? parsed.path() : parsed.host();
  if (QuestionMessageDialog::Exec(Question(url, host), QuestionMessageDialog::YesNo, QuestionMessageDialog::No,
                                  QString(), options.parent, UIScaled(350)) != QuestionMessageDialog::Yes)
    return Declined;
  const std::string agreedHost = host.toStdString();
  const bool mailto = parsed.scheme() == "mailto";

  struct Shared {
    MUZ::DAL::FormSubmitter::Result result;
    KOB::Errors failure;
  };
  auto shared = std::make_shared<Shared>();
  const auto timeout = options.timeout;
  QThread* worker = QThread::create([shared, request, agreedHost, mailto, timeout]() {
    try {
      shared->result = MUZ::DAL::FormSubmitter::Send(
          request,
          [&agreedHost, mailto](const std::string&, const std::string& libraryHost) {
            return mailto || libraryHost == agreedHost;
          },
          timeout);
    } catch (const KOB::Errors& errors) {
      shared->failure = errors;
    } catch (const std::exception& e) {
      shared->failure = ErrorsFromStdException(e, __PRETTY_FUNCTION__, __LINE__);
    }
  });
  // The send cannot be interrupted (the timeout bounds it): the panel offers
  // no Cancel, and input waits until it is over.
  QPointer<ConversionProgressDialog> panel(
      new ConversionProgressDialog(QObject::tr("Submitting"), false, options.parent));
  if (options.overlay)
    options.overlay->ShowDialog(panel);
  else
    panel->show();
  QEventLoop wait;
  QObject::connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
  QObject::connect(worker, &QThread::finished, panel.data(), &ConversionProgressDialog::OnConversionFinished);
  worker->start();
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  worker->wait();
  delete worker;
  if (panel && !options.overlay)
    panel->deleteLater();

  if (!shared->failure.empty()) {
    ErrorMessageDialog::Exec(shared->failure, options.parent);
    return Failed;
  }
  const auto& result = shared->result;
  if (result.mailto) {
    DesktopLauncher::OpenUrl(QUrl(url));
    return Mailed;
  }
  if (!result.sent) {
    ErrorMessageDialog::Exec(QObject::tr("The form data was not sent."), options.parent);
    return Failed;
  }
  if (result.status >= 300 && result.status < 400) {
    ErrorMessageDialog::Exec(QObject::tr("The server at %1 answered with a redirect to %2. The form data was not "
                                         "sent there.")
                                 .arg(host, QString::fromStdString(result.location)),
                             options.parent);
    return Redirected;
  }
  if (result.status < 200 || result.status >= 300) {
    ErrorMessageDialog::Exec(QObject::tr("The server at %1 answered: %2 %3.")
                                 .arg(host)
                                 .arg(result.status)
                                 .arg(QString::fromStdString(result.reason)),
                             options.parent);
    return Failed;
  }
  VYK_LOG << "Form submitted to" << host << "status" << QString::number(result.status);
  InfoMessageDialog::Exec(QObject::tr("The form was submitted."), options.parent);
  return Sent;
}

} // namespace Vyk
} // namespace Brevanteclor
