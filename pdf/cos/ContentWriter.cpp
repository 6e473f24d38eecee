#include "pdf/cos/ContentWriter.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentInlineImage.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

Writer::Writer(IO::Stream::Ptr stream, MUZ::PDFVersion version) : m_stream(stream), m_writer(stream, version) {
  // Content shorter than what the stream held before must not leave the old
  // tail behind it.
  if (m_stream->GetSize() > 0)
    m_stream->Resize(0, 0);
  m_writer.SetStreamPos(0);
}

bool Writer::Consume(const Operator& op) {
  if (op.name == "BI ID EI") {
    WriteInlineImage(op);
    return true;
  }
  for (const ObjectPtr& operand : op.operands) {
    if (!operand)
      MUZ_THROW(ERR_INCONSISTENCY, L"empty operand", op.name);
    m_writer.Write(*operand, nullptr);
  }
  std::string keyword;
  keyword.reserve(op.name.size() + 1);
  keyword = op.name;
  keyword.push_back(' ');
  m_writer.WriteRaw(keyword);
  return true;
}

void Writer::WriteInlineImage(const Operator& op) {
  if (op.operands.size() != 2 || !op.operands[0] || op.operands[0]->type != Object::Type::Dictionary ||
      !op.operands[1] || op.operands[1]->type != Object::Type::String)
    MUZ_THROW(ERR_WRONG_PARAM, L"inline image needs a dictionary and a string");
  const Dictionary& image = op.operands[0]->dictionary;
  // Refuses a malformed filter entry before anything of the image is written.
  ClassifyInlineImageData(image);
  for (const DicItem& item : image)
    if (!item.value)
      MUZ_THROW(ERR_INCONSISTENCY, L"inline image entry without a value", item.key);

  m_writer.WriteRaw("BI ");
  for (const DicItem& item : image) {
    // A null value means "absent"; the reader would not keep it either.
    if (item.value->type == Object::Type::Null)
      continue;
    m_writer.Write(Object(item.key, true), nullptr);
    m_writer.Write(*item.value, nullptr);
  }
  // One white-space byte after "ID" and one end-of-line byte before "EI",
  // whatever the data's kind: the reader drops exactly these two, so the data
  // reads back unchanged however often it is saved.
  m_writer.WriteRaw("ID ");
  m_writer.WriteRaw(op.operands[1]->text);
  m_writer.WriteRaw("\nEI ");
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
