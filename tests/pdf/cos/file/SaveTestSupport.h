#pragma once
// Helpers of the save and create tests: documents made in memory with the
// creating constructor, objects given as PDF text, streams that fail after a
// number of bytes (a disk that fills up), and a check that every offset a
// saved file's table gives points at the header of its object.
#include "common/Errors.h"
#include "pdf/ErrorNames.h"
#include "pdf/Raise.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace SaveTestSupport {

using COS::Document;
using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;

// An object from its PDF text (references allowed at the top level).
inline ObjectPtr Parse(const std::string& text) {
  auto holder = std::make_shared<std::string>(text);
  IO::InputStream::ConstPtr stream(std::make_shared<IO::ConstStringBuffer>(*holder));
  COS::Reader reader(stream, nullptr, PDF_1_7, false);
  ObjectPtr object = reader.Read(false, true);
  return object;
}

// A stream object with this dictionary text and data.
inline Object MakeStream(const std::string& dictionary, const std::string& data) {
  Object stream;
  stream.MakeStream(data);
  stream.dictionary = Parse(dictionary)->dictionary;
  return stream;
}

// The object as the serialiser writes it (without the closing blank).
inline std::string Text(const Object& object) {
  std::string out;
  IO::Stream::Ptr buffer = std::make_shared<IO::StringBuffer>(out);
  COS::Writer writer(buffer, PDF_1_7);
  writer.Write(object, nullptr);
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

inline std::string ValueText(const Object& object, const char* key) {
  COS::ConstObjectPtr value = object.dictionary.Get(key);
  return value ? Text(*value) : std::string("<absent>");
}

// A stream over bytes held here; writes fail once the stream would grow past
// the budget (a negative budget: never), as on a full disk.
class MemoryFile : public IO::Stream {
public:
  explicit MemoryFile(int64_t budget = -1) : m_buffer(bytes), m_budget(budget) {}
  std::string bytes;
  int64_t writes = 0;
  void SetBudget(int64_t budget) { m_budget = budget; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

  char GetChar(int64_t pos) const override { return m_buffer.GetChar(pos); }
  void GetChars(int64_t pos, size_t count, std::string& out) const override { m_buffer.GetChars(pos, count, out); }
  void GetChars(int64_t pos, size_t count, char* out) const override { m_buffer.GetChars(pos, count, out); }
  int64_t GetSize() const override { return m_buffer.GetSize(); }
  int64_t FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const override {
    return m_buffer.FindString(pattern, from, to, direction);
  }
  void PutChar(int64_t pos, char value) override { PutChars(pos, &value, 1); }
  void PutChars(int64_t pos, const std::string& b) override { PutChars(pos, b.data(), b.size()); }
  void PutChars(int64_t pos, const char* b, size_t count) override {
    if (m_readOnly)
      MUZ_THROW(ERR_FILE_READ_ONLY);
    if (m_budget >= 0 && pos + static_cast<int64_t>(count) > m_budget)
      MUZ_THROW(ERR_FILE_IO, L"disk full (test)");
    ++writes;
    m_buffer.PutChars(pos, b, count);
  }
  bool IsReadOnly() const override { return m_readOnly; }
  bool Resize(int64_t size, char fill) override { return m_buffer.Resize(size, fill); }
  void Flush() override {}

private:
  IO::StringBuffer m_buffer;
  int64_t m_budget;
  bool m_readOnly = false;
};

inline COS::PDFFormat Format(PDFVersion version, bool crtStreams, bool flate) {
  COS::PDFFormat format;
  format.Version = version;
  format.CRTStreams = crtStreams;
  format.FlateCRTStreams = flate;
  return format;
}

inline Document::Ptr NewDocument(std::shared_ptr<MemoryFile> file, const COS::PDFFormat& format,
                                 COS::SecurityHandler::Ptr handler = nullptr,
                                 const COS::Options& options = COS::Options(), size_t maxUndoSteps = 0) {
  return std::make_shared<Document>(file, false, format, handler, ObjID(), ObjID(), std::string(), std::string(),
                                    maxUndoSteps, options);
}

// The numbers of a one-page document written by WriteOnePage.
struct OnePage {
  ObjID catalog, pages, page, content, font;
};

// Writes a catalog, a page tree with one page showing text, its font and its
// content stream (compressed with the document's settings) into a document.
inline OnePage WriteOnePage(Document& doc, const std::string& text) {
  OnePage ids;
  ids.catalog = doc.GetRootObjID();
  ids.pages = doc.CreateIndirectObject();
  ids.page = doc.CreateIndirectObject();
  ids.content = doc.CreateIndirectObject();
  ids.font = doc.CreateIndirectObject();
  auto ref = [](const ObjID& id) { return std::to_string(id.number) + " " + std::to_string(id.generation) + " R"; };
  doc.WriteIndirectObject(ids.font, *Parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
  Object content = MakeStream("<< >>", "BT /F1 24 Tf 72 700 Td (" + text + ") Tj ET\n");
  doc.EncodeIndirectObject(content, nullptr, false);
  doc.WriteIndirectObject(ids.content, content);
  doc.WriteIndirectObject(ids.page, *Parse("<< /Type /Page /Parent " + ref(ids.pages) +
                                           " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " + ref(ids.font) +
                                           " >> >> /Contents " + ref(ids.content) + " >>"));
  doc.WriteIndirectObject(ids.pages, *Parse("<< /Type /Pages /Kids [" + ref(ids.page) + "] /Count 1 >>"));
  doc.WriteIndirectObject(ids.catalog, *Parse("<< /Type /Catalog /Pages " + ref(ids.pages) + " >>"));
  return ids;
}

// Every in-use entry stored directly in the file points at "n g obj" of its
// own number and generation; empty when so, else the first offender.
inline std::string CheckOffsets(const Document& doc, const std::string& bytes) {
  for (const COS::CRTEntry& e : doc.GetCRT()) {
    if (!e.IsInUse() || e.Container != 0 || e.ID.number == 0)
      continue;
    const std::string header = std::to_string(e.ID.number) + " " + std::to_string(e.ID.generation) + " obj";
    if (e.Pos < 0 || static_cast<size_t>(e.Pos) >= bytes.size() || bytes.compare(e.Pos, header.size(), header) != 0)
      return "object " + std::to_string(e.ID.number) + " not at offset " + std::to_string(e.Pos);
  }
  return std::string();
}

} // namespace SaveTestSupport
} // namespace MUZ
} // namespace Brevanteclor
