#include "pdf/cos/ContentWriter.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentInlineImage.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/Object.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

namespace {

bool EndsWithASCII85Mark(const std::string& data) {
  size_t end = data.size();
  while (end > 0 && IsInlineImageMarkerSpace(data[end - 1]))
    --end;
  return end >= 2 && data[end - 2] == '~' && data[end - 1] == '>';
}

} // namespace

Writer::Writer(IO::Stream::Ptr stream, MUZ::PDFVersion version)
    : m_stream(stream), m_version(version), m_writer(stream, version) {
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
      MUZ_THROW(ERR_INCONSISTENCY);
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
    MUZ_THROW(ERR_WRONG_PARAM);
  const Dictionary& image = op.operands[0]->dictionary;
  // The filter entry is "F", and "Filter" only when there is no "F"; a
  // malformed one is refused before anything of the image is written.
  ConstObjectPtr filter = image.Get("F");
  if (!filter)
    filter = image.Get("Filter");
  const InlineImageData kind = ClassifyInlineImageFilter(filter);
  for (const DicItem& item : image)
    if (!item.value)
      MUZ_THROW(ERR_INCONSISTENCY, L"inline image entry without a value", item.key);

  const std::string& data = op.operands[1]->text;
  // Samples whose dictionary promises more than they hold: the reader would
  // take the first "EI" that far on, wherever in the later content it is.
  if (kind == InlineImageData::Binary) {
    const int64_t expected = InlineImageDataLength(image);
    if (expected > 0 && static_cast<uint64_t>(expected) > data.size() + 1)
      MUZ_THROW(ERR_INCONSISTENCY, L"inline image data shorter than its dictionary says");
  }
  // ASCII85 data without its "~>" ends where the reader finds no end mark
  // before the next marker, anywhere in the later content: no bytes written
  // here can frame it.
  if (kind == InlineImageData::ASCII85 && !EndsWithASCII85Mark(data))
    MUZ_THROW(ERR_INCONSISTENCY, L"ASCII85 inline image data without its end mark");

  std::string bytes;
  // What the reader gives back for the data.
  std::string readBack = data;
  {
    auto target = std::make_shared<IO::StringBuffer>(bytes);
    COS::Writer writer(target, m_version);
    writer.WriteRaw("BI ");
    for (const DicItem& item : image) {
      writer.Write(Object(item.key, true), nullptr);
      writer.Write(*item.value, nullptr);
    }
    // Binary data: one white-space byte after "ID" and one end-of-line byte
    // before "EI", the two the reader drops. ASCII data is read with all the
    // bytes between "ID" and "EI", so a separator goes in only where a token
    // would otherwise run on ("ID" into the first digits, the last ones into
    // "EI"): data as read back is written as it stands, and does not grow
    // with every save.
    // The layout follows the kind the reader will see: there "Filter"
    // holds over "F" when both are given.
    ConstObjectPtr seen = image.Get("Filter");
    if (!seen)
      seen = image.Get("F");
    const bool binary = ClassifyInlineImageFilter(seen) == InlineImageData::Binary;
    const bool openFirst = !data.empty() && !IsRegular(data.front());
    const bool openLast = !data.empty() && !IsRegular(data.back());
    writer.WriteRaw(binary || !openFirst ? "ID " : "ID");
    writer.WriteRaw(data);
    writer.WriteRaw(binary || !openLast ? "\nEI " : "EI ");
    if (!binary)
      readBack = (openFirst ? "" : " ") + data + (openLast ? "" : "\n");
  }

  // Data may hold a marker that the reader takes as its end: read the image
  // back as the reader will, and refuse rather than write another image.
  // Blanks stand for what follows: the reader's judgement of a marker looks
  // that far on, and blanks are what makes it take the most markers.
  std::string probe = bytes;
  probe.append(static_cast<size_t>(kInlineImageMarkerLookAhead), ' ');
  bool same = false;
  try {
    Operators back;
    Reader reader(std::make_shared<IO::ConstStringBuffer>(probe), m_version, false);
    reader.Enumerate(back);
    same = back.size() == 1 && back.front().name == op.name && back.front().operands.size() == 2 &&
           back.front().operands[1] && back.front().operands[1]->text == readBack;
  } catch (const KOB::Errors&) {
    same = false;
  }
  if (!same)
    MUZ_THROW(ERR_INCONSISTENCY, L"inline image data holds its own end marker");
  m_writer.WriteRaw(bytes);
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
