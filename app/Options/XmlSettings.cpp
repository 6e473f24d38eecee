#include "app/Options/XmlSettings.h"

#include "app/Common/LogStream.h"

#include "app/Main/Application.h"
#include "app/Options/XmlValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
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

QString ReadText(QXmlStreamReader& reader) {
  const bool encoded = reader.attributes().value("encoding") == QLatin1String("base64");
  const QString text = reader.readElementText();
  return encoded ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text;
}
} // namespace

const QString& XmlSettings::ResetDamaged(const QString& path) {
  g_damaged = false;
  return path;
}

XmlSettings::XmlSettings(const QString& path, QObject* parent)
    : QSettings(ResetDamaged(path), XmlFormat(), parent), m_damaged(g_damaged) {
  // An empty file is no settings file either.
  if (!m_damaged && QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
    m_damaged = true;
  if (m_damaged)
    VYK_LOG << "Damaged settings file; what could be read is used:" << path;
}

bool XmlSettings::LastReadWasDamaged() { return g_damaged; }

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

QSettings::Format XmlSettings::RegisterFormat() {
  static const QSettings::Format format =
      QSettings::registerFormat("xml", &XmlSettings::Read, &XmlSettings::Write, Qt::CaseSensitive);
  return format;
}

bool XmlSettings::Read(QIODevice& device, QSettings::SettingsMap& map) {
  // Whatever goes wrong, the values read before it are kept.
  QSettings::SettingsMap values;
  bool damaged = device.size() > kMaxFileSize;
  QXmlStreamReader reader(device.read(kMaxFileSize));
  QStringList path;
  bool sawRoot = false;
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
      if (path.size() >= kMaxDepth || values.size() >= kMaxKeys) {
        damaged = true;
        break;
      }
      const QString type = reader.attributes().value("type").toString();
      const QString key = (path + QStringList(name)).join('/');
      if (type == "base64" || type == "text") {
        const QString text = ReadText(reader);
        if (reader.hasError())
          break;
        if (type == "base64")
          values.insert(key, QByteArray::fromBase64(text.toLatin1()));
        else
          values.insert(key, text);
      } else if (type == "list") {
        QStringList items;
        bool whole = true;
        while (reader.readNextStartElement()) {
          if (reader.name() != QLatin1String("Item") || items.size() >= kMaxKeys) {
            whole = false;
            break;
          }
          items << ReadText(reader);
        }
        if (!whole || reader.hasError()) {
          damaged = true;
          break;
        }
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
    damaged = true;
  g_damaged = damaged;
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
      for (const QString& item : value.toStringList()) {
        writer.writeStartElement("Item");
        WriteText(writer, item);
        writer.writeEndElement();
      }
    } else {
      writer.writeAttribute("type", "text");
      WriteText(writer, value.toString());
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
