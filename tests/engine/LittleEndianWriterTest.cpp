/*
 * Pins down the exact bytes the little-endian writer and the worksheet records put into a file.
 * The record tests and the value test share one path: a lambda writes through a writer over a
 * scratch file, the file is closed, and its bytes are read back and compared with a literal list.
 * The attribute test stays in memory and checks bit positions in three packed bytes, and the
 * inheritance test is mostly settled at compile time.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/File.h"
#include "engine/tokens/BIFFRecord.h"
#include "engine/tokens/LittleEndianWriter.h"
#include "engine/writers/spreadsheet/excelBOF.h"
#include "engine/writers/spreadsheet/excelEOF.h"
#include "engine/writers/spreadsheet/excelLABEL.h"
#include "engine/writers/spreadsheet/excelNUMBER.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <type_traits>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// The bytes that body writes through a writer over a new file.
std::vector<unsigned char> Written(const std::function<void(LittleEndianWriter&)>& body) {
  // The process id keeps test processes that run at the same time apart. Calls within one process
  // share the name, so a body must not call Written itself.
  const std::string path = "/tmp/tovi-le-writer-" + std::to_string(getpid()) + ".bin";
  std::remove(path.c_str());
  {
    const std::wstring widePath(path.begin(), path.end());
    auto file = std::make_shared<File>(widePath, true, true, true, true);
    LittleEndianWriter writer(file);
    body(writer);
    // Closing comes before the read below, so the comparison does not depend on when buffered
    // bytes reach the disk.
    file->Close();
  }
  // If the file cannot be opened the result is an empty vector, which fails the comparisons
  // because no expected list is empty.
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return bytes;
}

// Values wider than their field keep their low bytes: 0x1FF written as a byte gives 0xFF. Negative
// values come out in two's complement, so -2 as uint32 starts with 0xFE. The double 1.0 has the
// bit pattern 0x3FF0000000000000, hence F0 3F at the end.
TEST(EngineLittleEndianWriter, ValuesLowestByteFirst) {
  typedef std::vector<unsigned char> Bytes;
  const struct {
    const char* name;
    std::function<void(LittleEndianWriter&)> body;
    Bytes expected;
  } cases[] = {
      {"byte", [](LittleEndianWriter& w) { w.WriteByte(0x1FF); }, {0xFF}},
      {"uint16", [](LittleEndianWriter& w) { w.WriteUInt16(0x1234); }, {0x34, 0x12}},
      {"uint16 of -1", [](LittleEndianWriter& w) { w.WriteUInt16(-1); }, {0xFF, 0xFF}},
      {"uint32", [](LittleEndianWriter& w) { w.WriteUInt32(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
      {"uint32 of -2", [](LittleEndianWriter& w) { w.WriteUInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"double 1.0", [](LittleEndianWriter& w) { w.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"float 1.0", [](LittleEndianWriter& w) { w.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
      {"record header", [](LittleEndianWriter& w) { ::BIFFRecord::WriteHeader(w, 10, 0); }, {0x0A, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Written(c.body), c.expected) << c.name;
}

// A record opens with its type and the length of what follows, both as 16-bit words. For the label
// "ab" the length is 10: two bytes of row, two of column, three of attributes, one for the text
// length and two characters.
TEST(EngineLittleEndianWriter, WorksheetRecords) {
  typedef std::vector<unsigned char> Bytes;
  const std::string longText(300, 'x');
  // The text length has one byte, so 300 characters are cut to 255. The record length is then 8 +
  // 255 = 263, or 0x0107, stored as 07 01.
  Bytes longLabel = {0x04, 0x00, 0x07, 0x01, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xFF};
  longLabel.insert(longLabel.end(), 255, 'x');
  const struct {
    const char* name;
    std::function<void(LittleEndianWriter&)> body;
    Bytes expected;
  } cases[] = {
      {"BOF", [](LittleEndianWriter& w) { excelBOF(2, 0x0010).Write(w); }, {0x09, 0, 4, 0, 2, 0, 0x10, 0}},
      {"EOF", [](LittleEndianWriter& w) { excelEOF().Write(w); }, {0x0A, 0, 0, 0}},
      {"number: row and column as words, then the attributes and the double",
       [](LittleEndianWriter& w) {
         // The row is stored as a 16-bit word, so 0x10003 appears in the file as 0x0003.
         excelNUMBER n(0x10003, 4, 1.0);
         n.SetXFIndex(63);
         n.Write(w);
       },
       {0x03, 0, 15, 0, 0x03, 0x00, 0x04, 0x00, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"label",
       [](LittleEndianWriter& w) { excelLABEL(1, 2, "ab").Write(w); },
       {0x04, 0, 10, 0, 1, 0, 2, 0, 0, 0, 0, 2, 'a', 'b'}},
      {"label ends at its first NUL",
       [](LittleEndianWriter& w) { excelLABEL(0, 0, std::string("a\0b", 3)).Write(w); },
       {0x04, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'a'}},
      {"label keeps 255 bytes", [&](LittleEndianWriter& w) { excelLABEL(1, 2, longText).Write(w); }, longLabel},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Written(c.body), c.expected) << c.name;
}

// Starting from all ones shows both the bits a setter clears and any neighbour it disturbs.
// Borders take bits 3 to 6 of the third byte: 0xFF without 0x78 is 0x87, and 0x9 shifted by three
// is 0x48, together 0xCF.
TEST(EngineLittleEndianWriter, CellAttributeSettersKeepTheOtherBits) {
  const struct {
    const char* name;
    std::function<void(excelValueAttributes&)> set;
    uint8_t byte0, byte1, byte2;
  } cases[] = {
      {"XF index", [](excelValueAttributes& a) { a.SetXFIndex(0x7F); }, 0xFF, 0xFF, 0xFF},
      {"XF index 0", [](excelValueAttributes& a) { a.SetXFIndex(0); }, 0xC0, 0xFF, 0xFF},
      {"not locked off", [](excelValueAttributes& a) { a.SetNotLocked(false); }, 0xBF, 0xFF, 0xFF},
      {"formula hidden off", [](excelValueAttributes& a) { a.SetFormulaHidden(false); }, 0x7F, 0xFF, 0xFF},
      {"format index 5", [](excelValueAttributes& a) { a.SetFormatIndex(5); }, 0xFF, 0xC5, 0xFF},
      {"font index 1", [](excelValueAttributes& a) { a.SetFontIndex(1); }, 0xFF, 0x7F, 0xFF},
      {"alignment 2", [](excelValueAttributes& a) { a.SetHorizontalAlignment(2); }, 0xFF, 0xFF, 0xFA},
      {"borders: left and bottom", [](excelValueAttributes& a) { a.SetBorders(0x9); }, 0xFF, 0xFF, 0xCF},
      {"shading off", [](excelValueAttributes& a) { a.SetShaded(false); }, 0xFF, 0xFF, 0x7F},
  };
  const uint8_t all[3] = {0xFF, 0xFF, 0xFF};
  for (const auto& c : cases) {
    excelValueAttributes a(0, 0);
    a.SetAttributes(all);
    c.set(a);
    EXPECT_EQ(a.GetAttributes()[0], c.byte0) << c.name;
    EXPECT_EQ(a.GetAttributes()[1], c.byte1) << c.name;
    EXPECT_EQ(a.GetAttributes()[2], c.byte2) << c.name;
  }
  // Format and font index share the second byte, six low bits and two high bits, so setting one
  // after the other proves neither overwrites the other.
  excelValueAttributes a(7, 9);
  a.SetFormatIndex(12);
  a.SetFontIndex(3);
  a.SetBorders(0x6);
  EXPECT_EQ(a.GetFormatIndex(), 12);
  EXPECT_EQ(a.GetFontIndex(), 3);
  EXPECT_EQ(a.GetBorders(), 0x6);
  EXPECT_FALSE(a.GetShaded());
  EXPECT_EQ(a.GetRow(), 7u);
  EXPECT_EQ(a.GetColumn(), 9u);
}

// The workbook records and their base sit outside the engine's namespaces,
// beside the store that writes them.
TEST(EngineLittleEndianWriter, RecordsDeriveFromTheBaseBesideTheEngine) {
  // The leading :: starts the lookup at global scope, so a class of the same name inside the
  // engine's namespaces would not satisfy these checks.
  static_assert(std::is_abstract<::BIFFRecord>::value, "the record base is abstract");
  static_assert(std::has_virtual_destructor<::BIFFRecord>::value, "records are destroyed through the base");
  static_assert(std::is_base_of<::BIFFRecord, ::excelBOF>::value, "BOF");
  static_assert(std::is_base_of<::BIFFRecord, ::excelEOF>::value, "EOF");
  static_assert(std::is_base_of<::BIFFRecord, ::excelNUMBER>::value, "NUMBER");
  static_assert(std::is_base_of<::BIFFRecord, ::excelLABEL>::value, "LABEL");
  static_assert(std::is_base_of<::excelValueAttributes, ::excelNUMBER>::value, "NUMBER attributes");
  static_assert(std::is_base_of<::excelValueAttributes, ::excelLABEL>::value, "LABEL attributes");
  const excelEOF eof;
  // Writing through a const base reference needs Write to be both virtual and const.
  const ::BIFFRecord& record = eof;
  EXPECT_EQ(Written([&](LittleEndianWriter& w) { record.Write(w); }), (std::vector<unsigned char>{0x0A, 0, 0, 0}));
}

// The returned counts do not share one unit: WriteUInt32 reports 1 for its four bytes while
// WriteDouble reports 8, so they cannot be summed into a file size.
TEST(EngineLittleEndianWriter, CountsAndNullFile) {
  Written([](LittleEndianWriter& w) {
    EXPECT_EQ(w.WriteByte(1), 1u);
    EXPECT_EQ(w.WriteUInt32(1), 1u);
    EXPECT_EQ(w.WriteDouble(2.5), 8u);
  });
  EXPECT_EQ(ThrownCode([] { LittleEndianWriter w(nullptr); }), "WRT::wrongParam");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
