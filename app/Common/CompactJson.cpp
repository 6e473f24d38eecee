#include "app/Common/CompactJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace Vyk {

namespace {
char HexDigit(unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'a' + (v - 10)); }

} // namespace

void CompactJson::AppendString(QByteArray& out, const QString& text) {
  out += '"';
  const ushort* s = text.utf16();
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const ushort u = s[i];
    if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
      out += static_cast<char>(u);
      continue;
    }
    switch (u) {
    case '"': out += "\\\""; continue;
    case '\\': out += "\\\\"; continue;
    case '\b': out += "\\b"; continue;
    case '\f': out += "\\f"; continue;
    case '\n': out += "\\n"; continue;
    case '\r': out += "\\r"; continue;
    case '\t': out += "\\t"; continue;
    default: break;
    }
    if (u < 0x20) {
      out += "\\u00";
      out += HexDigit(u >> 4);
      out += HexDigit(u & 0xf);
      continue;
    }
    const bool pair = QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]);
    if (!QChar::isSurrogate(u) || pair) {
      // A run of other characters (whole pairs among them) goes in as UTF-8.
      int end = i;
      while (end < n && s[end] >= 0x80) {
        if (QChar::isHighSurrogate(s[end]) && end + 1 < n && QChar::isLowSurrogate(s[end + 1]))
          end += 2;
        else if (!QChar::isSurrogate(s[end]))
          ++end;
        else
          break;
      }
      out += QStringView(s + i, end - i).toUtf8();
      i = end - 1;
      continue;
    }
    // A lone half of a pair has no UTF-8 form: it is written escaped.
    out += "\\u";
    out += HexDigit(u >> 12);
    out += HexDigit((u >> 8) & 0xf);
    out += HexDigit((u >> 4) & 0xf);
    out += HexDigit(u & 0xf);
  }
  out += '"';
}

void CompactJson::AppendValue(QByteArray& out, const QJsonValue& value) {
  switch (value.type()) {
  case QJsonValue::Null: out += "null"; return;
  case QJsonValue::Bool: out += value.toBool() ? "true" : "false"; return;
  case QJsonValue::Double: {
    const QVariant v = value.toVariant();
    // Whole numbers are written as such; the least one is kept as a double
    // by Qt's values and written as one.
    if (v.userType() == QMetaType::LongLong && v.toLongLong() != std::numeric_limits<qint64>::min()) {
      out += QByteArray::number(v.toLongLong());
      return;
    }
    const double d = value.toDouble();
    if (std::isfinite(d))
      out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    else
      out += "null";
    return;
  }
  case QJsonValue::String: AppendString(out, value.toString()); return;
  case QJsonValue::Array: AppendArray(out, value.toArray()); return;
  case QJsonValue::Object: AppendObject(out, value.toObject()); return;
  default: out += "null"; return;
  }
}

void CompactJson::AppendObject(QByteArray& out, const QJsonObject& object) {
  out += '{';
  bool first = true;
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    if (!first)
      out += ',';
    first = false;
    AppendString(out, it.key());
    out += ':';
    AppendValue(out, it.value());
  }
  out += '}';
}

void CompactJson::AppendArray(QByteArray& out, const QJsonArray& array) {
  out += '[';
  bool first = true;
  for (const QJsonValue& value : array) {
    if (!first)
      out += ',';
    first = false;
    AppendValue(out, value);
  }
  out += ']';
}

QByteArray CompactJson::Object(const QJsonObject& object) {
  QByteArray out;
  out.reserve(1024);
  AppendObject(out, object);
  return out;
}

} // namespace Vyk
} // namespace Brevanteclor
