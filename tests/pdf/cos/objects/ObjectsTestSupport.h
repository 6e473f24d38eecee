#pragma once
// Shared helpers of the object-model tests: what a call raised, and small object
// builders for case tables.
#include "common/Errors.h"
#include "pdf/cos/Object.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ObjectsTestSupport {

// The code text of the newest error record that call raised; "" when it raised
// nothing, "foreign" for any other exception.
template <typename Call> std::string RaisedCode(Call&& call) {
  try {
    call();
  } catch (const KOB::Errors& errors) {
    return errors.empty() ? std::string("empty Errors") : errors.back().GetCode();
  } catch (...) {
    return "foreign";
  }
  return "";
}

inline COS::ObjectPtr Number(const std::string& text) {
  auto object = std::make_shared<COS::Object>();
  object->type = COS::Object::Type::Number;
  object->text = text;
  return object;
}

inline COS::ObjectPtr Name(const std::string& text) { return std::make_shared<COS::Object>(text, true); }
inline COS::ObjectPtr String(const std::string& text) { return std::make_shared<COS::Object>(text, false); }
inline COS::ObjectPtr Integer(int64_t value) { return std::make_shared<COS::Object>(value); }

inline COS::ObjectPtr ArrayOf(std::initializer_list<COS::ObjectPtr> elements) {
  auto object = std::make_shared<COS::Object>();
  object->MakeArray();
  for (const COS::ObjectPtr& element : elements)
    object->array.PushBack(element);
  return object;
}

inline COS::ObjectPtr DictionaryOf(std::initializer_list<std::pair<std::string, COS::ObjectPtr>> items) {
  auto object = std::make_shared<COS::Object>();
  object->MakeDictionary();
  for (const auto& item : items)
    object->dictionary.Set(item.first, item.second);
  return object;
}

// Nested arrays: depth arrays, each the only element of the one above.
inline COS::ObjectPtr NestedArrays(unsigned depth) {
  auto outer = std::make_shared<COS::Object>();
  outer->MakeArray();
  COS::Object* current = outer.get();
  for (unsigned level = 1; level < depth; ++level) {
    auto inner = std::make_shared<COS::Object>();
    inner->MakeArray();
    current->array.PushBack(inner);
    current = inner.get();
  }
  return outer;
}

} // namespace ObjectsTestSupport
} // namespace MUZ
} // namespace Brevanteclor
