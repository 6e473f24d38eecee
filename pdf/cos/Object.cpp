#include "pdf/cos/Object.h"

#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/cos/NumberText.h"

#include <charconv>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace ObjectDetail {

bool IsContainerType(Object::Type type) {
  return type == Object::Type::Array || type == Object::Type::Dictionary || type == Object::Type::Stream;
}

std::string IntegerText(int64_t value) {
  char buffer[24];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// Fixed notation with ten decimals, then trailing zeros (and a bare point) cut.
// to_chars never depends on the process locale, so the point is always ".".
std::string RealText(double value) {
  char buffer[400]; // the largest finite double has 309 integer digits
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 10);
  std::string text(buffer, result.ptr);
  const size_t point = text.find('.');
  if (point != std::string::npos) {
    const size_t last = text.find_last_not_of('0');
    text.erase(last == point ? point : last + 1);
  }
  return text;
}

// Length of the integer part, sign included: what decides which error a text that
// is not an integer raises.
size_t IntegerPartLength(const std::string& text) {
  const size_t point = text.find('.');
  return point == std::string::npos ? text.size() : point;
}

// A sign or a point standing alone ("-", "+", ".", "-."): both peers and the
// writers that leave such operands (a kerning of nothing in "[(a)-(b)] TJ")
// mean zero by it. The text is kept as read, so that it is written back so.
bool IsDigitlessNumber(const std::string& text) {
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    ++pos;
  if (pos < text.size() && text[pos] == '.')
    ++pos;
  return pos > 0 && pos == text.size();
}

// Numbers are equal when their values are: 1, +1, 01 and 1.0 are one number.
// Never raises; texts that are not numbers at all are compared as texts.
bool NumberTextsEqual(const std::string& left, const std::string& right) {
  if (left == right)
    return true;
  int64_t leftInteger = 0, rightInteger = 0;
  if (ParseIntegerText(left, leftInteger) == NumberTextResult::Ok &&
      ParseIntegerText(right, rightInteger) == NumberTextResult::Ok)
    return leftInteger == rightInteger;
  double leftReal = 0.0, rightReal = 0.0;
  if (ParseRealText(left, leftReal) == NumberTextResult::Ok && ParseRealText(right, rightReal) == NumberTextResult::Ok)
    return leftReal == rightReal;
  return false;
}

} // namespace ObjectDetail

Object::Object(const Object& other) : type(other.type), id(other.id), text(other.text) {
  array.m_items.reserve(other.array.m_items.size());
  array.AppendCopiesOf(other.array, 1);
  dictionary.AssignCopiesOf(other.dictionary, 1);
}

Object::Object(Object&& other) noexcept
    : type(other.type), id(other.id), text(std::move(other.text)), array(std::move(other.array)),
      dictionary(std::move(other.dictionary)) {
  other.type = Type::Unset;
  other.id = ObjID();
  other.text.clear();
}

Object::Object(std::string text_, bool name) {
  if (name && !IsValidName(text_))
    MUZ_THROW(ERR_WRONG_PARAM);
  type = name ? Type::Name : Type::String;
  text = std::move(text_);
}

Object::~Object() {}

Object& Object::operator=(const Object& other) {
  if (this == &other)
    return *this;
  // Copy first: other may live below this object, and a failed copy leaves this
  // object as it was.
  Object copy(other);
  return *this = std::move(copy);
}

Object& Object::operator=(Object&& other) noexcept {
  if (this == &other)
    return *this;
  // Take everything out of other before our own members are released: releasing
  // them may destroy the object that owns other.
  Object taken(std::move(other));
  std::swap(type, taken.type);
  std::swap(id, taken.id);
  text.swap(taken.text);
  std::swap(array, taken.array);
  std::swap(dictionary, taken.dictionary);
  return *this;
}

void Object::Clear() noexcept {
  type = Type::Unset;
  id = ObjID();
  std::string().swap(text);
  array.Clear();
  dictionary.Clear();
}

void Object::MakeBoolean(bool value) {
  Clear();
  type = Type::Boolean;
  text = value ? "true" : "false";
}

void Object::MakeNumber(int64_t value) {
  std::string number = ObjectDetail::IntegerText(value);
  Clear();
  type = Type::Number;
  text = std::move(number);
}

void Object::MakeNumber(double value) {
  // A non-finite value has no PDF number form; writing "inf" or "nan" would make
  // the file unreadable.
  if (!std::isfinite(value))
    MUZ_THROW(ERR_WRONG_PARAM);
  std::string number = ObjectDetail::RealText(value);
  Clear();
  type = Type::Number;
  text = std::move(number);
}

void Object::RaiseIntegerOverflow() { MUZ_THROW(ERR_WRONG_FORMAT); }

void Object::MakeString(std::string bytes) {
  Clear();
  type = Type::String;
  text = std::move(bytes);
}

void Object::MakeName(std::string name) {
  if (!IsValidName(name))
    MUZ_THROW(ERR_WRONG_PARAM);
  Clear();
  type = Type::Name;
  text = std::move(name);
}

void Object::MakeArray() {
  Clear();
  type = Type::Array;
}

void Object::MakeDictionary() {
  Clear();
  type = Type::Dictionary;
}

void Object::MakeStream(std::string data) {
  Clear();
  type = Type::Stream;
  text = std::move(data);
}

void Object::MakeNull() {
  Clear();
  type = Type::Null;
}

void Object::MakeReference(const ObjID& reference) {
  if (!reference.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  const ObjID copy = reference; // reference may be our own id, which Clear resets
  Clear();
  type = Type::Reference;
  id = copy;
}

bool Object::ToBoolean() const {
  if (type != Type::Boolean)
    MUZ_THROW(ERR_INCONSISTENCY);
  return text == "true";
}

int64_t Object::ToInt() const {
  if (type != Type::Number)
    MUZ_THROW(ERR_WRONG_FORMAT);
  int64_t value = 0;
  switch (ParseIntegerText(text, value)) {
  case NumberTextResult::Ok: return value;
  case NumberTextResult::Empty: KOB_THROW(KOB::wrongParam);
  case NumberTextResult::Overflow: MUZ_THROW(ERR_WRONG_FORMAT);
  case NumberTextResult::Malformed:
    if (ObjectDetail::IsDigitlessNumber(text))
      return 0;
    break;
  case NumberTextResult::NotIntegral: break;
  }
  if (ObjectDetail::IntegerPartLength(text) <= 9)
    KOB_THROW(KOB::wrongFormat);
  MUZ_THROW(ERR_WRONG_FORMAT);
}

double Object::ToDouble() const {
  if (type != Type::Number)
    MUZ_THROW(ERR_INCONSISTENCY);
  double value = 0.0;
  switch (ParseRealText(text, value)) {
  case NumberTextResult::Ok: return value;
  case NumberTextResult::Empty: KOB_THROW(KOB::wrongParam);
  case NumberTextResult::Overflow: MUZ_THROW(ERR_WRONG_FORMAT);
  case NumberTextResult::Malformed:
    if (ObjectDetail::IsDigitlessNumber(text))
      return 0.0;
    break;
  case NumberTextResult::NotIntegral: break;
  }
  // A text with a point is judged as a real, one without as an integer.
  if (text.find('.') != std::string::npos || ObjectDetail::IntegerPartLength(text) <= 9)
    KOB_THROW(KOB::wrongFormat);
  MUZ_THROW(ERR_WRONG_FORMAT);
}

void Object::CopyFrom(const Object& source, unsigned level) {
  if (level > MaxNestingDepth &&
      (ObjectDetail::IsContainerType(source.type) || !source.array.IsEmpty() || !source.dictionary.IsEmpty()))
    MUZ_THROW(ERR_PDF_SYNTAX);
  type = source.type;
  id = source.id;
  text = source.text;
  array.m_items.reserve(source.array.m_items.size());
  array.AppendCopiesOf(source.array, level);
  dictionary.AssignCopiesOf(source.dictionary, level);
}

bool Object::IsEqual(const Object& other) const { return IsEqualAt(other, 1); }

bool Object::IsNumberOf(double value) const {
  if (type != Type::Number || !std::isfinite(value))
    return false;
  // Most numbers are the very value their text reads as, with few decimals:
  // below 2^18 a double lies within 3e-11 of the text's number, so the form
  // written with ten decimals is that number again. Other texts take the
  // written form itself.
  const size_t point = text.find('.');
  const bool fewDecimals = point == std::string::npos || text.size() - point - 1 <= 10;
  double read = 0.0;
  if (fewDecimals && std::fabs(value) < 262144.0 && ParseRealText(text, read) == NumberTextResult::Ok &&
      read == value)
    return true;
  return ObjectDetail::NumberTextsEqual(ObjectDetail::RealText(value), text);
}

bool Object::IsEqualAt(const Object& other, unsigned level) const {
  if (type != other.type)
    return false;
  if (static_cast<uint32_t>(type) > 9)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(type));
  if (level > MaxNestingDepth && ObjectDetail::IsContainerType(type))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (this == &other)
    return true;
  switch (type) {
  case Type::Reference: return id == other.id;
  case Type::Null: return true;
  case Type::Boolean: return (text == "true") == (other.text == "true");
  case Type::Number: return ObjectDetail::NumberTextsEqual(text, other.text);
  case Type::Unset:
  case Type::String:
  case Type::Name: return text == other.text;
  case Type::Array: {
    if (array.Size() != other.array.Size())
      return false;
    for (uint64_t position = 0; position < array.Size(); ++position) {
      const ObjectPtr& mine = array.m_items[position];
      const ObjectPtr& theirs = other.array.m_items[position];
      if (!mine || !theirs)
        MUZ_THROW(ERR_INCONSISTENCY);
      if (!mine->IsEqualAt(*theirs, level + 1))
        return false;
    }
    return true;
  }
  case Type::Stream:
    if (text != other.text)
      return false;
    [[fallthrough]];
  case Type::Dictionary: {
    if (dictionary.Size() != other.dictionary.Size())
      return false;
    for (const DicItem& item : dictionary) {
      if (!item.value)
        MUZ_THROW(ERR_INCONSISTENCY);
      const uint64_t position = other.dictionary.Find(item.key);
      if (position == other.dictionary.Size())
        return false;
      const ObjectPtr& theirs = other.dictionary.m_items[position].value;
      if (!theirs)
        MUZ_THROW(ERR_INCONSISTENCY);
      if (!item.value->IsEqualAt(*theirs, level + 1))
        return false;
    }
    return true;
  }
  }
  return false; // not reached: types above 9 raised above
}

bool Object::IsWellConstructed(std::vector<const Object*>& visited) const {
  // An explicit stack instead of recursion, so that no nesting depth can exhaust
  // the call stack; the order of visits is that of a recursive walk (elements in
  // order, then values in order).
  struct Frame {
    const Object* object;
    uint64_t nextElement;
    uint64_t nextItem;
  };
  std::unordered_set<const Object*> seen(visited.begin(), visited.end());
  std::vector<Frame> stack;
  if (!seen.insert(this).second)
    return false;
  visited.push_back(this);
  stack.push_back(Frame{this, 0, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const Object* child = nullptr;
    if (frame.nextElement < frame.object->array.Size()) {
      const ObjectPtr& element = frame.object->array.m_items[frame.nextElement++];
      if (!element)
        MUZ_THROW(ERR_INCONSISTENCY);
      child = element.get();
    } else if (frame.nextItem < frame.object->dictionary.Size()) {
      const DicItem& item = frame.object->dictionary.m_items[frame.nextItem++];
      if (!item.value)
        MUZ_THROW(ERR_INCONSISTENCY);
      child = item.value.get();
    } else {
      stack.pop_back();
      continue;
    }
    if (!seen.insert(child).second)
      return false;
    visited.push_back(child);
    stack.push_back(Frame{child, 0, 0});
  }
  return true;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
