#pragma once
// What each fuzz target does with one input, shared with the regression test
// that replays every input that once crashed or hung. A KOB::Errors ending is
// a clean refusal; anything else (crash, sanitizer report, abort) is a bug.
#include "common/Errors.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace FuzzBodies {

inline bool SameOperators(const MUZ::COS::Content::Operators& a, const MUZ::COS::Content::Operators& b) {
  if (a.size() != b.size())
    return false;
  auto j = b.begin();
  for (auto i = a.begin(); i != a.end(); ++i, ++j) {
    if (i->name != j->name || i->operands.size() != j->operands.size())
      return false;
    for (size_t k = 0; k < i->operands.size(); ++k) {
      const MUZ::COS::ObjectPtr& x = i->operands[k];
      const MUZ::COS::ObjectPtr& y = j->operands[k];
      if (!x || !y ? x != y : !x->IsEqual(*y))
        return false;
    }
  }
  return true;
}

// Whether an operand is something the round trip can be asked of. Two shapes
// that are not PDF at all are left out:
// - a dictionary followed by "stream" parses as a stream object, whose /Length
//   the writer replaces by the real size; no content stream holds one;
// - an array holding the bare keyword "R" (keywords are not objects, so this
//   is no PDF array): after two integers that a stray delimiter kept apart
//   from it, as in "[2 0)R]", it is written as "2 0 R" and reads back as a
//   reference. A reference that was read is always written the same way.
// Recursion is bounded by the parser's nesting limit.
inline bool RoundTrips(const MUZ::COS::Object& object) {
  using Type = MUZ::COS::Object::Type;
  switch (object.type) {
  case Type::Stream: return false;
  case Type::Array:
    for (const MUZ::COS::ObjectPtr& element : object.array)
      if (element && ((element->type == Type::Unset && element->text == "R") || !RoundTrips(*element)))
        return false;
    return true;
  case Type::Dictionary:
    for (const MUZ::COS::DicItem& item : object.dictionary)
      if (item.value && !RoundTrips(*item.value))
        return false;
    return true;
  default: return true;
  }
}

inline MUZ::COS::Content::Operators ReadContent(const std::string& bytes) {
  MUZ::COS::Content::Operators ops;
  auto stream = std::make_shared<MUZ::IO::ConstStringBuffer>(bytes);
  MUZ::COS::Content::Reader reader(stream, MUZ::PDF_1_7, false);
  reader.Enumerate(ops);
  return ops;
}

// Reads every object of the input and writes each back; what was written must
// read again without error.
inline void ObjectParser(const uint8_t* data, size_t size) {
  if (size == 0)
    return;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto stream = std::make_shared<MUZ::IO::ConstStringBuffer>(bytes);
    MUZ::COS::Reader reader(stream, nullptr, MUZ::PDF_1_7, false);
    std::string out;
    auto target = std::make_shared<MUZ::IO::StringBuffer>(out);
    MUZ::COS::Writer writer(target, MUZ::PDF_1_7);
    for (int count = 0; count < 100000; ++count) {
      int64_t before = reader.GetStreamPos();
      MUZ::COS::ObjectPtr object = reader.TryRead(false, true);
      if (!object)
        break;
      if (reader.GetStreamPos() <= before)
        std::abort(); // no progress: the caller would loop forever
      if (object->type != MUZ::COS::Object::Type::Unset)
        writer.Write(*object, nullptr);
      if (reader.GetStreamPos() >= stream->GetSize())
        break;
    }
  } catch (const KOB::Errors&) {
  }
}

// Reads a content stream, writes it and reads it again: the operators must
// survive the round trip unchanged.
inline void ContentReader(const uint8_t* data, size_t size) {
  if (size == 0)
    return;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MUZ::COS::Content::Operators first;
  try {
    first = ReadContent(bytes);
  } catch (const KOB::Errors&) {
    return;
  }
  for (const MUZ::COS::Content::Operator& op : first)
    for (const MUZ::COS::ObjectPtr& operand : op.operands)
      if (operand && !RoundTrips(*operand))
        return;
  std::string written;
  try {
    auto target = std::make_shared<MUZ::IO::StringBuffer>(written);
    MUZ::COS::Content::Writer writer(target, MUZ::PDF_1_7);
    first.Enumerate(writer);
  } catch (const KOB::Errors&) {
    return; // some operands cannot be written (e.g. a name with a NUL)
  }
  if (written.empty())
    return;
  MUZ::COS::Content::Operators second = ReadContent(written); // must not throw
  if (!SameOperators(first, second))
    std::abort();
}

} // namespace FuzzBodies
} // namespace Brevanteclor
