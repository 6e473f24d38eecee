#include "app/Options/XmlSettings.h"


#include "app/Main/Application.h"
#include "app/Options/XmlValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

namespace Brevanteclor {
namespace Vyk {

namespace {
const qint64 kMaxFileSize = 4 << 20;
const int kMaxDepth = 16;
const int kMaxKeys = 10000;
const char kRoot[] = "VykSettings";
const char kNumberPrefix[] = "_number_";

bool IsXmlName(const QString& name) {
  static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_.-]*$");
  return re.match(name).hasMatch();
}

QSettings::Format XmlFormat() {
  if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
    return app->GetXmlSettingsFormat();
  // No application object (a tool or a test): registered once here.
  static const QSettings::Format format =
      QSettings::registerFormat("xml", &ReadXmlSettings, &WriteXmlSettings, Qt::CaseSensitive);
  return format;
}
} // namespace

namespace {
// Set by Read, which QSettings calls while it is constructed.
thread_local bool g_damaged = false;

void WriteText(QXmlStreamWriter& writer, const QString& text) {
  if (XML::IsSafeText(text)) {
    writer.writeCharacters(text);
  } else {
    writer.writeAttribute("encoding", "base64");
    writer.writeCharacters(QString::fromLatin1(text.toUtf8().toBase64()));
  }
}

} // namespace

XmlSettings::XmlSettings(const QString& path, QObject* parent) : QObject(parent) {
  // Read by the settings object as it is made.
  g_damaged = false;
  m_settings = new QSettings(path, XmlFormat(), this);
  m_damaged = g_damaged;
  // An empty file is no settings file either.
  if (!m_damaged && QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
    m_damaged = true;
}

bool XmlSettings::Sync() {
  m_settings->sync();
  return m_settings->status() == QSettings::NoError;
}

bool XmlSettings::KeepBackup(const QString& path) {
  const QString backup = path + ".bak";
  const QString partial = backup + ".new";
  QFile::remove(partial);
  if (!QFile::copy(path, partial))
    return false;
  QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
  if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(backup).constData()) != 0) {
    QFile::remove(partial);
    return false;
  }
  return true;
}

void XmlSettings::SetValue(const QString& key, const QVariant& value) {
  m_settings->setValue(key + "/_type_", int(value.type()));
  m_settings->setValue(key + "/_value_", value);
}

QVariant XmlSettings::GetValue(const QString& key, const QVariant& defaultValue) {
  const int type = m_settings->value(key + "/_type_").toInt();
  QVariant v = m_settings->value(key + "/_value_");
  if (!v.isValid())
    return defaultValue;
  // No type or a text that does not read as its type: an invalid value
  // (false, 0, the empty text), never the default.
  if (type <= 0 || !v.convert(type))
    return QVariant();
  return v;
}

bool ReadXmlSettings(QIODevice& device, QSettings::SettingsMap& map) {
  // Whatever goes wrong, the values read before it are kept.
  QSettings::SettingsMap values;
  bool damaged = device.size() > kMaxFileSize;
  QXmlStreamReader reader(device.read(kMaxFileSize));
  QStringList path;
  // Per open element below the root: its text is base64 UTF-8.
  QVector<bool> encoded;
  QString pending;
  bool sawRoot = false;
  auto flush = [&]() {
    // A text of blanks alone reads as absent.
    if (!path.isEmpty() && !pending.trimmed().isEmpty()) {
      const QString text = encoded.last() ? QString::fromUtf8(QByteArray::fromBase64(pending.trimmed().toLatin1()))
                                          : pending;
      values.insert(path.join('/'), text);
    }
    pending.clear();
  };
  while (!damaged && !reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QString name = reader.name().toString();
      if (!sawRoot) {
        if (name != kRoot) {
          damaged = true;
          break;
        }
        sawRoot = true;
        continue;
      }
      flush();
      if (path.size() >= kMaxDepth || values.size() >= kMaxKeys) {
        damaged = true;
        break;
      }
      path << (name.startsWith(kNumberPrefix) ? name.mid(int(sizeof(kNumberPrefix)) - 1) : name);
      encoded << (reader.attributes().value("encoding") == QLatin1String("base64"));
    } else if (token == QXmlStreamReader::Characters) {
      pending += reader.text();
    } else if (token == QXmlStreamReader::EndElement) {
      flush();
      if (!path.isEmpty()) {
        path.removeLast();
        encoded.removeLast();
      }
    }
  }
  if (reader.hasError() || !sawRoot)
    damaged = true;
  g_damaged = damaged;
  map = values;
  return true;
}

bool WriteXmlSettings(QIODevice& device, const QSettings::SettingsMap& map) {
  QXmlStreamWriter writer(&device);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(4);
  writer.setCodec("UTF-8");
  writer.writeStartElement(kRoot);
  // Keys sharing a first part are neighbours in the map's order, so one path
  // of open elements serves: an element shared by several keys appears once.
  QStringList open;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    QStringList parts = it.key().split('/', Qt::SkipEmptyParts);
    bool valid = !parts.isEmpty();
    for (QString& part : parts) {
      // An element name cannot begin with a digit (array indices do).
      if (part.at(0).isDigit())
        part.prepend(kNumberPrefix);
      valid = valid && IsXmlName(part);
    }
    // A key XML cannot name is left out rather than making the file unreadable.
    if (!valid)
      continue;
    int common = 0;
    while (common < open.size() && common < parts.size() && open[common] == parts[common])
      ++common;
    while (open.size() > common) {
      writer.writeEndElement();
      open.removeLast();
    }
    for (int i = common; i < parts.size(); ++i) {
      writer.writeStartElement(parts[i]);
      open << parts[i];
    }
    QVariant value = it.value();
    const QString text = value.type() == QVariant::String ? value.toString()
                         : value.convert(QVariant::String) ? value.toString()
                                                           : QString();
    WriteText(writer, text);
  }
  while (!open.isEmpty()) {
    writer.writeEndElement();
    open.removeLast();
  }
  writer.writeEndElement();
  writer.writeEndDocument();
  return !writer.hasError();
}

} // namespace Vyk
} // namespace Brevanteclor
