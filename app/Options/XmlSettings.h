#pragma once
// The "xml" settings format: XML files whose root element is "VykSettings",
// one element per part of a key (a part that begins with a digit, as array
// indices do, is written "_number_" + part), the value as the innermost
// element's text. Every value is kept as text; the typed layer (SetValue,
// GetValue) stores the value's type beside it as KEY/_type_ and KEY/_value_.
// Texts with characters XML cannot hold (controls, a carriage return) are
// written as UTF-8 in base64 with encoding="base64" and read back equal. A
// damaged file gives the values read before the damage (a binary file:
// none), and the store tells its owner (IsDamaged), so that the owner can
// keep a copy before writing it again; it logs nothing itself. The root's
// name plays no part in reading.
#include <QSettings>

class QIODevice;

namespace Brevanteclor {
namespace Vyk {

class XmlSettings : public QObject {
  Q_OBJECT
public:
  // A store on the file, in the format the application registered.
  XmlSettings(const QString& path, QObject* parent);
  // KEY/_type_ (the QVariant type number) and KEY/_value_.
  void SetValue(const QString& key, const QVariant& value);
  // The value converted to its stored type; defaultValue when KEY/_value_ is
  // missing; an invalid value when the type is missing or the text does not
  // read as it.
  QVariant GetValue(const QString& key, const QVariant& defaultValue);
  // The settings object's own array and clearing functions.
  int beginReadArray(const QString& prefix) { return m_settings->beginReadArray(prefix); }
  void beginWriteArray(const QString& prefix, int size) { m_settings->beginWriteArray(prefix, size); }
  void setArrayIndex(int i) { m_settings->setArrayIndex(i); }
  void endArray() { m_settings->endArray(); }
  void clear() { m_settings->clear(); }
  // Writes the changes now; false when the file could not be written (its
  // owner logs that, nothing is reported as written that was not).
  bool Sync();
  // The file existed but could not be read whole (its owner keeps a copy
  // before writing it again).
  bool IsDamaged() const { return m_damaged; }
  // Copies the file to NAME.bak (replacing an older copy as a whole).
  static bool KeepBackup(const QString& path);

private:
  QSettings* m_settings;
  bool m_damaged = false;
};

// The read and write functions of the "xml" format, which the application
// object registers (QSettings::registerFormat) at start.
bool ReadXmlSettings(QIODevice& device, QSettings::SettingsMap& map);
bool WriteXmlSettings(QIODevice& device, const QSettings::SettingsMap& map);

} // namespace Vyk
} // namespace Brevanteclor
