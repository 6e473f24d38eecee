#pragma once
// Helpers of the typed content operator tests: plain operators from content
// text, typed operators back to text, and lists read from and written to
// bytes through the library's own pipelines.
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/cos/Object.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ContentTestSupport {

namespace AC = ADP::Content;

// A stream over its own copy of the bytes.
inline IO::InputStream::ConstPtr InputOver(const std::string& bytes) {
  struct Holder {
    explicit Holder(const std::string& b) : text(b), stream(text) {}
    std::string text;
    IO::ConstStringBuffer stream;
  };
  auto holder = std::make_shared<Holder>(bytes);
  return IO::InputStream::ConstPtr(holder, &holder->stream);
}

// The plain operators of content text, as the tokenizer cuts them.
inline COS::Content::Operators Tokenize(const std::string& text) {
  COS::Content::Reader reader(InputOver(text), PDF_1_7, false);
  COS::Content::Operators ops;
  reader.Enumerate(ops);
  return ops;
}

// The one plain operator of content text such as "1 0 0 1 5 5 cm".
inline COS::Content::Operator Plain(const std::string& text) {
  COS::Content::Operators ops = Tokenize(text);
  if (ops.size() != 1)
    throw std::runtime_error("not one operator: " + text);
  return ops.front();
}

// Plain operators as content text (the content-stream writer's layout,
// without the trailing blank).
inline std::string PlainText(const COS::Content::Operators& ops) {
  std::string bytes;
  {
    COS::Content::Writer writer(std::make_shared<IO::StringBuffer>(bytes), PDF_1_7);
    for (const COS::Content::Operator& op : ops)
      writer.Consume(op);
  }
  if (!bytes.empty() && bytes.back() == ' ')
    bytes.pop_back();
  return bytes;
}

inline std::string PlainText(const COS::Content::Operator& op) {
  COS::Content::Operators one;
  one.push_back(op);
  return PlainText(one);
}

// What a typed operator writes, as content text.
inline std::string Text(const AC::Operator& op) {
  COS::Content::Operator plain;
  op.SaveSerialize(plain);
  return PlainText(plain);
}

// Create for the operator of text; the vector it fills.
inline std::vector<std::unique_ptr<AC::Operator>> Make(const std::string& text, PDFVersion version = PDF_1_7,
                                                       bool strict = false) {
  std::vector<std::unique_ptr<AC::Operator>> out;
  AC::Operator::Create(Plain(text), version, strict, out);
  return out;
}

// Content bytes read into a list through ReadOperators.
inline void ReadInto(const std::string& bytes, AC::Operators& list, bool strict = false, PDFVersion version = PDF_1_7) {
  AC::ReadOperators(InputOver(bytes), version, strict, list);
}

// A list written back into bytes through WriteOperators.
inline std::string Write(AC::Operators& list, PDFVersion version = PDF_1_7) {
  std::string bytes;
  AC::WriteOperators(list, version, COS::Compression(), std::make_shared<IO::StringBuffer>(bytes));
  return bytes;
}

// Each operator of a list as content text, in order.
inline std::vector<std::string> Texts(const AC::Operators& list) {
  std::vector<std::string> texts;
  for (const AC::Operator* op : list)
    texts.push_back(Text(*op));
  return texts;
}

} // namespace ContentTestSupport
} // namespace MUZ
} // namespace Brevanteclor
