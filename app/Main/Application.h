#pragma once
// The program's Qt application object: registers the value types that cross
// threads, names the application, registers the "xml" settings format, and
// turns an exception escaping an event handler into an error box and a log
// line instead of the end of the process.
#include <QApplication>
#include <QSettings>

namespace Brevanteclor {
namespace Vyk {

class Application : public QApplication {
  Q_OBJECT
public:
  Application(int& argc, char** argv);
  QSettings::Format GetXmlSettingsFormat() const { return m_xmlSettingsFormat; }
  bool notify(QObject* receiver, QEvent* event) override;

  // Every value type carried by queued signals or QVariant, registered once.
  static void RegisterMetaTypes();
  // Numbers the libraries write into files (content streams, XML, CSS) take
  // a point whatever the user's locale: Qt sets the whole C locale from the
  // environment, and printf-style formatting follows its LC_NUMERIC. The
  // interface formats its own numbers through QLocale, which this leaves alone.
  static void KeepNumbersInTheCLocale();

private:
  void RegisterXmlSettingsFormat();
  QSettings::Format m_xmlSettingsFormat = QSettings::InvalidFormat;
};

} // namespace Vyk
} // namespace Brevanteclor
