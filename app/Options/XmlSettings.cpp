#include "app/Options/XmlSettings.h"


#include "app/Main/Application.h"
#include "app/Options/XmlValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QVector>
#include <QXmlStreamReader>
#include <vector>
#include <cstdio>

namespace Brevanteclor {
namespace Vyk {

namespace {
const qint64 kMaxFileSize = 4 << 20;
const int kMaxDepth = 16;
const int kMaxKeys = 10000;
const char kRoot[] = "VykSettings";
const char kNumberPrefix[] = "_number_";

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
  int depth = 0;
  // One text node ends: a later one for the same element replaces it.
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
      // The root's name plays no part and does not enter the keys.
      if (depth++ == 0)
        continue;
      flush();
      if (path.size() >= kMaxDepth || values.size() >= kMaxKeys) {
        damaged = true;
        break;
      }
      const QString name = reader.name().toString();
      path << (name.startsWith(kNumberPrefix) ? name.mid(int(sizeof(kNumberPrefix)) - 1) : name);
      encoded << (reader.attributes().value("encoding") == QLatin1String("base64"));
    } else if (token == QXmlStreamReader::Characters) {
      // A CDATA section is a text node of its own.
      if (reader.isCDATA())
        flush();
      pending += reader.text();
      if (reader.isCDATA())
        flush();
    } else if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction) {
      // Text on either side of a comment is two text nodes; the later one
      // stands.
      flush();
    } else if (token == QXmlStreamReader::EndElement) {
      flush();
      --depth;
      if (!path.isEmpty()) {
        path.removeLast();
        encoded.removeLast();
      }
    }
  }
  if (reader.hasError() || depth != 0)
    damaged = true;
  g_damaged = damaged;
  map = values;
  return true;
}

namespace {
// One element of the file: its text (when a key ends here) and its children
// in the order in which the keys first reach them.
struct Element {
  QString name;
  QString text;
  bool hasText = false;
  std::vector<Element> children;

  Element& Child(const QString& childName) {
    for (Element& child : children)
      if (child.name == childName)
        return child;
    children.push_back(Element{childName, QString(), false, {}});
    return children.back();
  }
};

// Whether an element can carry this name: what Qt's own parser takes as one.
bool IsXmlName(const QString& name) {
  const QString element = "<" + name + "/>";
  QXmlStreamReader reader(element);
  while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
  }
  return !reader.hasError() && reader.isStartElement() && reader.name() == name;
}

// "<" and "&" always become entities, ">" only where it would close a CDATA
// section ("]]>").
QString EscapedText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '>' && i >= 2 && text.at(i - 1) == ']' && text.at(i - 2) == ']')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// An element on its line, indented by 4 per level, a text on the line of its
// element; an element holding a text and further elements is written on one
// line, so that no blanks join its text.
void WriteElement(QString& out, const Element& element, int level, bool indented) {
  const QString indent = indented ? QString(level * 4, ' ') : QString();
  const QString eol = indented ? QString("\n") : QString();
  out += indent + '<' + element.name;
  QString text = element.text;
  if (element.hasText && !XML::IsSafeText(text)) {
    out += " encoding=\"base64\"";
    text = QString::fromLatin1(text.toUtf8().toBase64());
  }
  if (!element.hasText && element.children.empty()) {
    out += "/>" + eol;
    return;
  }
  out += '>';
  if (element.hasText)
    out += EscapedText(text);
  const bool childrenIndented = indented && !element.hasText;
  if (!element.children.empty()) {
    if (childrenIndented)
      out += '\n';
    for (const Element& child : element.children)
      WriteElement(out, child, level + 1, childrenIndented);
    if (childrenIndented)
      out += indent;
  }
  out += "</" + element.name + '>' + eol;
}
} // namespace

bool WriteXmlSettings(QIODevice& device, const QSettings::SettingsMap& map) {
  Element root{kRoot, QString(), false, {}};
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
    Element* current = &root;
    for (const QString& part : parts)
      current = &current->Child(part);
    QVariant value = it.value();
    current->text = value.type() == QVariant::String ? value.toString()
                    : value.convert(QVariant::String) ? value.toString()
                                                      : QString();
    current->hasText = true;
  }
  QString out;
  WriteElement(out, root, 0, true);
  const QByteArray bytes = out.toUtf8();
  return device.write(bytes) == bytes.size();
}

} // namespace Vyk
} // namespace Brevanteclor
