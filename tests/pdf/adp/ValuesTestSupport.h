#pragma once
// Helpers of the value class tests: COS objects from PDF syntax and back, and
// one small typed document whose objects the tests refer to by number.
#include "tests/pdf/adp/AdpTestSupport.h"

#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

namespace Brevanteclor {
namespace MUZ {
namespace ValuesTestSupport {

// One object in PDF syntax ("[0 0 612 792]", "<FEFF0041>", "3 0 R").
inline COS::ObjectPtr Parse(const std::string& text) {
  const std::string padded = text + " ";
  IO::InputStream::ConstPtr stream(std::make_shared<IO::ConstStringBuffer>(padded));
  COS::Reader reader(stream, nullptr, PDF_1_7, false);
  COS::ObjectPtr object = reader.Read(false, true);
  if (!object)
    throw std::runtime_error("cannot parse " + text);
  return object;
}

// An object in PDF syntax: scalars as the writer spells them, arrays as
// "[a b]" and dictionaries as "<< /K v >>" so that tables stay readable.
inline std::string Text(const COS::Object& object) {
  if (object.type == COS::Object::Type::Array) {
    std::string out = "[";
    for (const COS::ObjectPtr& element : object.array)
      out += (out.size() > 1 ? " " : "") + Text(*element);
    return out + "]";
  }
  if (object.type == COS::Object::Type::Dictionary) {
    std::string out = "<<";
    for (const COS::DicItem& item : object.dictionary)
      out += " /" + item.key + " " + Text(*item.value);
    return out + " >>";
  }
  std::string out;
  IO::Stream::Ptr buffer = std::make_shared<IO::StringBuffer>(out);
  COS::Writer writer(buffer, PDF_1_7);
  writer.Write(object, nullptr);
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

inline std::string Text(const COS::ObjectPtr& object) { return object ? Text(*object) : std::string("<null>"); }

// The objects of the shared document:
//   3 a page, 4 a font, 5 the number 65, 6 a PDF date string, 7 an image-like
//   dictionary, 8 a date string without "D:", 9 a name, 10 a font without
//   /Type, 11 a text string, 12 a stream holding UTF-16 text, 13 a page tree
//   node, 14 damaged beyond reading; 40 is missing.
inline std::string SharedDocumentBytes() {
  AdpTestSupport::PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  b.Add(4, "<< /Type /Font /Subtype /TrueType /BaseFont /SomeFont >>");
  b.Add(5, "65");
  b.Add(6, "(D:20090105103000+05'30')");
  b.Add(7, "<< /Type /XObject /Subtype /Form >>");
  b.Add(8, "(January 5, 2009)");
  b.Add(9, "/Fit");
  b.Add(10, "<< /Subtype /Type1 /BaseFont /Helvetica >>");
  b.Add(11, "<FEFF00480069>");
  b.Add(12, AdpTestSupport::PdfBuilder::Stream("", std::string("\xFE\xFF\x00\x61", 4)));
  b.Add(13, "<< /Type /Pages /Kids [] /Count 0 >>");
  b.Add(14, "<< /Broken [ 1 2 > ] >>");
  return b.Build();
}

// Fixture base: the shared document is opened for each test suite and closed
// after it (before the typed module stops at the end of the run).
class ValuesTest : public ::testing::Test {
public:
  static void SetUpTestSuite() { Holder() = AdpTestSupport::OpenTyped(SharedDocumentBytes()); }
  static void TearDownTestSuite() { Holder().reset(); }

protected:
  static ADP::Document& Doc() { return *Holder(); }
  static COS::ConstObjectPtr P(const std::string& text) { return Parse(text); }

private:
  static std::unique_ptr<ADP::Document>& Holder() {
    static std::unique_ptr<ADP::Document> document;
    return document;
  }
};

} // namespace ValuesTestSupport
} // namespace MUZ
} // namespace Brevanteclor
