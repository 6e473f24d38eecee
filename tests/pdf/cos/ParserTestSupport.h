#pragma once
// Helpers of the object parser, serialiser and content-stream tests: a compact
// text form of object trees, so that case tables can state expected objects in
// one string, and the code text of a raised error.
#include "common/Errors.h"
#include "pdf/cos/Object.h"

#include <cstdio>
#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace ParserTests {

// Bytes outside the printable range as \xNN, so that expectations stay readable.
inline std::string Printable(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E || b == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// N:12  B:true  S:bytes  /Name  R:12.0  null  K:keyword  [a,b]  <<Key=value,...>>
// and stream<<...>>:data.
inline std::string Describe(const Object& object) {
  switch (object.type) {
  case Object::Type::Unset: return "K:" + Printable(object.text);
  case Object::Type::Reference:
    return "R:" + std::to_string(object.id.number) + "." + std::to_string(object.id.generation);
  case Object::Type::Boolean: return "B:" + object.text;
  case Object::Type::Number: return "N:" + object.text;
  case Object::Type::String: return "S:" + Printable(object.text);
  case Object::Type::Name: return "/" + Printable(object.text);
  case Object::Type::Null: return "null";
  case Object::Type::Array: {
    std::string out = "[";
    bool first = true;
    for (const ObjectPtr& element : object.array) {
      if (!first)
        out += ",";
      first = false;
      out += element ? Describe(*element) : "<empty>";
    }
    return out + "]";
  }
  case Object::Type::Dictionary:
  case Object::Type::Stream: {
    std::string out = "<<";
    bool first = true;
    for (const DicItem& item : object.dictionary) {
      if (!first)
        out += ",";
      first = false;
      out += Printable(item.key) + "=" + (item.value ? Describe(*item.value) : "<empty>");
    }
    out += ">>";
    if (object.type == Object::Type::Stream)
      out = "stream" + out + ":" + Printable(object.text);
    return out;
  }
  }
  return "<type " + std::to_string(static_cast<int>(object.type)) + ">";
}

inline std::string Describe(const ObjectPtr& object) { return object ? Describe(*object) : "<none>"; }

// The code text of the newest error record the call raises, or "no error".
inline std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const KOB::Errors& errors) {
    return errors.empty() ? "empty error list" : errors.back().GetCode();
  }
  return "no error";
}

} // namespace ParserTests
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
