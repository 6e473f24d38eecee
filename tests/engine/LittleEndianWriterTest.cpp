#include "tests/engine/EngineTestSupport.h"

#include "engine/File.h"
#include "engine/tokens/BIFFRecord.h"
#include "engine/tokens/LittleEndianWriter.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// The bytes that body writes through a writer over a new file.
std::vector<unsigned char> Written(const std::function<void(LittleEndianWriter&)>& body) {
  const std::string path = "/tmp/tovi-le-writer-" + std::to_string(getpid()) + ".bin";
  std::remove(path.c_str());
  {
    const std::wstring widePath(path.begin(), path.end());
    auto file = std::make_shared<File>(widePath, true, true, true, true);
    LittleEndianWriter writer(file);
    body(writer);
    file->Close();
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return bytes;
}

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
      {"record header", [](LittleEndianWriter& w) { BIFFRecord::WriteHeader(w, 10, 0); }, {0x0A, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Written(c.body), c.expected) << c.name;
}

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
