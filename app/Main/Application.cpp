/*
 * Prepares process-wide state once, in the constructor, and afterwards stands between Qt and the
 * event handlers. Number formatting, meta types, application names and the settings format are set
 * before any event is dispatched. From then on events pass through notify(), where an exception
 * ends the handling of that one event.
 */
#include "app/Main/Application.h"

#include "app/Annotations/AnnotationTypes.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Options/XmlSettings.h"
#include "app/Views/InteractionMode.h"
#include "app/Views/RenderingJob.h"
#include "app/Views/Zoom.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/ImageVector.h"
#include "app/Wrappers/PdfFont.h"
#include "app/Wrappers/VykUserSpace.h"
#include "common/Errors.h"
#include "pdf/dal/Document.h"

#include <QImage>
#include <QMetaType>
#include <QThread>
#include <QVector>
#include <clocale>
#include <memory>

// These stand outside the namespaces because the macro specialises a Qt template, and before the
// registrations that rely on them.
Q_DECLARE_METATYPE(Brevanteclor::KOB::Errors)
Q_DECLARE_METATYPE(Brevanteclor::MUZ::DAL::Document::Ptr)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::UITheme)

namespace Brevanteclor {
namespace Vyk {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Must follow the base constructor, which sets the locale from the environment and would undo an
  // earlier call.
  KeepNumbersInTheCLocale();
  RegisterMetaTypes();
  // QSettings objects built without names take the application and organization from here, so both
  // are set before such an object is made.
  setApplicationName("Tovi PDF Reader");
  setApplicationVersion(QString("%1").arg(2));
  setOrganizationName(kCompanyName);
  RegisterXmlSettingsFormat();
}

void Application::KeepNumbersInTheCLocale() { setlocale(LC_NUMERIC, "C"); }

// Queued connections look an argument type up by the name its signal spells. One type is therefore
// registered under several names; a signal whose spelling is missing here cannot be queued. Later
// calls return at once.
void Application::RegisterMetaTypes() {
  static bool done = false;
  if (done)
    return;
  done = true;
  // Shared pointers are std::shared_ptr throughout; the names say so.
  qRegisterMetaType<RenderingJobPtr>("std::shared_ptr< Vyk::RenderingJob >");
  qRegisterMetaType<KOB::Errors>("KOBErrors");
  qRegisterMetaType<OffsetAUS>("VykOffsetAUS");
  qRegisterMetaType<SizeAUS>("VykSizeAUS");
  qRegisterMetaType<PointAUS>("VykPointAUS");
  qRegisterMetaType<VectorAUS>("VykVectorAUS");
  qRegisterMetaType<RectAUS>("VykRectAUS");
  qRegisterMetaType<RectAltAUS>("VykRectAltAUS");
  qRegisterMetaType<PositionAUS>("VykPositionAUS");
  qRegisterMetaType<MUZ::DAL::Document::Ptr>("MUZDALDocumentPtr");
  qRegisterMetaType<std::shared_ptr<PdfFont>>("VykPdfFontPtr");
  qRegisterMetaType<DashPattern>("Vyk::DashPattern");
  qRegisterMetaType<PDFActionPtr>("VykPDFActionPtr");
  qRegisterMetaType<InteractionMode>("Vyk::InteractionMode");
  qRegisterMetaType<Zoom>("Vyk::Zoom");
  qRegisterMetaType<ImageVector>("Vyk::ImageVector");
  qRegisterMetaType<UITheme>("Vyk::UITheme");
  // The names the queued signals' own declarations spell, as moc writes them.
  qRegisterMetaType<MUZ::DAL::Document::Ptr>("std::shared_ptr< MUZ::DAL::Document >");
  qRegisterMetaType<InteractionMode>("Brevanteclor::Vyk::InteractionMode");
  qRegisterMetaType<Zoom>("Brevanteclor::Vyk::Zoom");
  qRegisterMetaType<ConversionDocument*>("Vyk::ConversionDocument*");
  qRegisterMetaType<ImageVector>("Brevanteclor::Vyk::ImageVector");
  qRegisterMetaType<ConversionPagePtr>("Brevanteclor::Vyk::ConversionPagePtr");
  qRegisterMetaType<RenderingJobPtr>("Brevanteclor::Vyk::RenderingJobPtr");
  qRegisterMetaType<KOB::Errors>("Brevanteclor::KOB::Errors");
  qRegisterMetaType<ConversionDocument*>("Brevanteclor::Vyk::ConversionDocument*");
  qRegisterMetaType<PDFActionPtr>("Brevanteclor::Vyk::PDFActionPtr");
}

void Application::RegisterXmlSettingsFormat() {
  // Qt assigns the format's value at run time, so it is kept for GetXmlSettingsFormat() instead of
  // being a constant.
  m_xmlSettingsFormat = QSettings::registerFormat("xml", &ReadXmlSettings, &WriteXmlSettings, Qt::CaseSensitive);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Written by hand, so it has to follow a renaming of the method or its namespaces.
  static const char kFunction[] = "virtual bool Brevanteclor::Vyk::Application::notify(QObject*, QEvent*)";
  try {
    return QApplication::notify(receiver, event);
  } catch (const KOB::Errors& errors) {
    ErrorMessageDialog::Exec(errors, nullptr);
    VYK_LOG << ErrorsToQString(errors);
  } catch (const std::exception&) {
    // The exception's own text is not used: box and log carry the generic unknown error with this
    // function and line.
    const KOB::Errors errors(GetErrorName(ERR_UNKNOWN), kFunction, __LINE__);
    ErrorMessageDialog::Exec(errors, nullptr);
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    ErrorMessageDialog::Exec(tr("Unknown error has been detected"), nullptr);
    VYK_LOG << "NOTIFY: Some unknown error has been detected";
  }
  // Reached only after an exception; the event counts as not handled.
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
