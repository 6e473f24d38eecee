#include "app/Options/XmlSettings.h"

#include "app/Main/Application.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Brevanteclor {
namespace Vyk {

namespace {
const qint64 kMaxFileSize = 4 << 20;
const int kMaxDepth = 16;
const int kMaxKeys = 10000;
const char kRoot[] = "VykSettings";

bool IsXmlName(const QString& name) {
  static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_.-]*$");
  return re.match(name).hasMatch();
}

QSettings::Format XmlFormat() {
  if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
    return app->GetXmlSettingsFormat();
  return XmlSettings::RegisterFormat();
}
} // namespace

XmlSettings::XmlSettings(const QString& path, QObject* parent) : QSettings(path, XmlFormat(), parent) {}

QSettings::Format XmlSettings::RegisterFormat() {
  static const QSettings::Format format =
      QSettings::registerFormat("xml", &XmlSettings::Read, &XmlSettings::Write, Qt::CaseSensitive);
  return format;
}

bool XmlSettings::Read(QIODevice& device, QSettings::SettingsMap& map) {
  if (device.size() > kMaxFileSize)
    return false;
  QXmlStreamReader reader(device.read(kMaxFileSize));
  QStringList path;
  bool sawRoot = false;
  QSettings::SettingsMap values;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QString name = reader.name().toString();
      if (!sawRoot) {
        if (name != kRoot)
          return false;
        sawRoot = true;
        continue;
      }
      if (path.size() >= kMaxDepth || values.size() >= kMaxKeys)
        return false;
      const QString type = reader.attributes().value("type").toString();
      if (type == "base64" || type == "text") {
        const QString text = reader.readElementText();
        if (reader.hasError())
          return false;
        const QString key = (path + QStringList(name)).join('/');
        if (type == "base64")
          values.insert(key, QByteArray::fromBase64(text.toLatin1()));
        else
          values.insert(key, text);
      } else if (type == "list") {
        const QString key = (path + QStringList(name)).join('/');
        QStringList items;
        while (reader.readNextStartElement()) {
          if (reader.name() != QLatin1String("Item") || items.size() >= kMaxKeys)
            return false;
          items << reader.readElementText();
        }
        if (reader.hasError())
          return false;
        values.insert(key, items);
      } else {
        path << name;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (!path.isEmpty())
        path.removeLast();
    }
  }
  if (reader.hasError() || !sawRoot)
    return false;
  map = values;
  return true;
}

bool XmlSettings::Write(QIODevice& device, const QSettings::SettingsMap& map) {
  QXmlStreamWriter writer(&device);
  writer.setAutoFormatting(true);
  writer.writeStartDocument();
  writer.writeStartElement(kRoot);
  QStringList open;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    QStringList parts = it.key().split('/', Qt::SkipEmptyParts);
    bool valid = !parts.isEmpty();
    for (const QString& part : parts)
      valid = valid && IsXmlName(part);
    if (!valid)
      continue;
    const QString leaf = parts.takeLast();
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
    writer.writeStartElement(leaf);
    const QVariant& value = it.value();
    if (value.type() == QVariant::ByteArray) {
      writer.writeAttribute("type", "base64");
      writer.writeCharacters(QString::fromLatin1(value.toByteArray().toBase64()));
    } else if (value.type() == QVariant::StringList) {
      writer.writeAttribute("type", "list");
      for (const QString& item : value.toStringList())
        writer.writeTextElement("Item", item);
    } else {
      writer.writeAttribute("type", "text");
      writer.writeCharacters(value.toString());
    }
    writer.writeEndElement();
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
