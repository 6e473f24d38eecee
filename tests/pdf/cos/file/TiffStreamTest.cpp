// The memory TIFF stream: a Group 4 strip written through it holds the codec
// output alone, and reading it back through the template gives the rows
// again, also for strips big enough that libtiff reads them in chunks.
#include "pdf/cos/filter/TiffLibrary.h"
#include "pdf/cos/filter/TiffStream.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tiffio.h>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace TiffStreamTestDetail {

using COS::Filter::TiffStream;
using DocumentTestSupport::CodeOf;

class TiffStreamTest : public DocumentTestSupport::LibraryTest {};

// Bilevel rows, one bit per pixel; busy enough that Group 4 does not shrink
// them to nothing.
std::string Bits(uint32_t width, uint32_t height, uint32_t seed) {
  const size_t rowBytes = (width + 7) / 8;
  std::string s(rowBytes * height, '\0');
  uint32_t state = seed;
  for (char& c : s) {
    state = state * 1103515245u + 12345u;
    c = char(state >> 24);
  }
  // The fill bits after the last pixel of a row are not image data.
  if (width % 8)
    for (uint32_t y = 0; y < height; ++y)
      s[y * rowBytes + rowBytes - 1] &= char(0xFF << (8 - width % 8));
  return s;
}

std::string EncodeG4(const std::string& rows, uint32_t width, uint32_t height, int64_t& written) {
  std::string output(rows.size() * 3 + 1024, '\0');
  const std::string dummy(1, '\0');
  {
    TiffStream stream(std::make_shared<IO::ConstStringBuffer>(dummy),
                      std::make_shared<IO::MemBuffer>(&output[0], output.size()));
    stream.writeOnly = true;
    TIFF* tiff = stream.makeFileStream();
    EXPECT_TRUE(tiff);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    std::string copy = rows;
    EXPECT_EQ(TIFFWriteEncodedStrip(tiff, 0, &copy[0], tmsize_t(copy.size())), tmsize_t(copy.size()));
    TIFFFlushData(tiff);
    written = stream.bytesWritten;
  }
  output.resize(size_t(written));
  return output;
}

std::string DecodeG4(const std::string& data, uint32_t width, uint32_t height) {
  std::string scratch(16, '\0');
  TiffStream().setStripByteCount(uint32_t(data.size()));
  TiffStream().setImageWidth(width);
  TiffStream().setImageLength(height);
  TiffStream().setCompression(-1);
  TiffStream stream(std::make_shared<IO::ConstStringBuffer>(data),
                    std::make_shared<IO::MemBuffer>(&scratch[0], scratch.size()));
  TIFF* tiff = stream.makeFileStream();
  std::string rows(size_t((width + 7) / 8) * height, '\0');
  if (!tiff || TIFFReadEncodedStrip(tiff, 0, &rows[0], tmsize_t(rows.size())) != tmsize_t(rows.size()))
    return std::string();
  return rows;
}

TEST_F(TiffStreamTest, Group4StripRoundTrips) {
  struct Case {
    uint32_t width;
    uint32_t height;
  } const cases[] = {{1, 1}, {8, 3}, {77, 41}, {1728, 200}, {4000, 2000}}; // the last is several MB of codes
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::string rows = Bits(c.width, c.height, c.width * 7 + c.height);
    int64_t written = 0;
    const std::string g4 = EncodeG4(rows, c.width, c.height, written);
    ASSERT_GT(written, 0);
    EXPECT_NE(g4.substr(0, 2), "MM");
    EXPECT_NE(g4.substr(0, 2), "II");
    EXPECT_EQ(DecodeG4(g4, c.width, c.height), rows);
  }
}

TEST_F(TiffStreamTest, TemplateAndProcedures) {
  std::string input = "abcdefgh";
  std::string output(10, '\0');
  // The template's fields as libtiff reads them; the setters change the
  // template whatever object they are called on (here a throw-away one).
  TiffStream().setStripByteCount(8);
  TiffStream().setImageWidth(64);
  TiffStream().setImageLength(1);
  TiffStream().setCompression(0);
  TiffStream().setPhotometric(false);
  TiffStream().setPhotometric(true);
  {
    TiffStream stream(std::make_shared<IO::ConstStringBuffer>(input),
                      std::make_shared<IO::MemBuffer>(&output[0], output.size()));
    TIFF* tiff = stream.makeFileStream();
    ASSERT_TRUE(tiff);
    uint32_t width = 0;
    uint16_t compression = 0, photometric = 9;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(compression, COMPRESSION_CCITTFAX3);
    EXPECT_EQ(photometric, PHOTOMETRIC_MINISBLACK);
    // The strip lies at the offset the directory names.
    char buffer[8];
    EXPECT_EQ(TiffStream::seek(&stream, TiffStream::kStripOffset + 2, SEEK_SET), TiffStream::kStripOffset + 2);
    EXPECT_EQ(TiffStream::read(&stream, buffer, 8), 6);
    EXPECT_EQ(std::string(buffer, 6), "cdefgh");
    EXPECT_EQ(TiffStream::seek(&stream, 0, 3), toff_t(-1));
    // The presented file is as large as an offset can be, whatever the data.
    EXPECT_EQ(TiffStream::size(&stream), toff_t(0xFFFFFFFFu));

    // Writes store what fits and say so; while closing they are swallowed.
    stream.skipFirstWrite = false;
    TiffStream::seek(&stream, 6, SEEK_SET);
    EXPECT_EQ(TiffStream::write(&stream, const_cast<char*>("0123456789"), 10), 4);
    EXPECT_EQ(stream.bytesWritten, 4);
    EXPECT_EQ(TiffStream::write(&stream, const_cast<char*>("x"), 1), 0);
    EXPECT_EQ(output.substr(6), "0123");
    stream.closing = true;
    EXPECT_EQ(TiffStream::write(&stream, const_cast<char*>("zz"), 2), 2);
    stream.closing = false;
  }

  TiffStream unattached;
  EXPECT_EQ(unattached.makeFileStream(), nullptr);
  // A missing stream is refused before anything could read through it.
  EXPECT_EQ(CodeOf([&] { TiffStream s(nullptr, std::make_shared<IO::MemBuffer>(&output[0], output.size())); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { unattached.makeFileStream(std::make_shared<IO::ConstStringBuffer>(input), nullptr); }),
            "MUZ::ERR_WRONG_PARAM");
  const std::string empty;
  EXPECT_EQ(CodeOf([&] {
              TiffStream s(std::make_shared<IO::ConstStringBuffer>(empty),
                           std::make_shared<IO::MemBuffer>(&output[0], output.size()));
            }),
            "MUZ::ERR_NOT_ENOUGH_MEMORY");
  TiffStream attached(std::make_shared<IO::ConstStringBuffer>(input),
                      std::make_shared<IO::MemBuffer>(&output[0], output.size()));
  EXPECT_EQ(CodeOf([&] {
              attached.makeFileStream(std::make_shared<IO::ConstStringBuffer>(input),
                                      std::make_shared<IO::MemBuffer>(&output[0], output.size()));
            }),
            "MUZ::ERR_INCONSISTENCY");
}

TEST_F(TiffStreamTest, CompressionOfTheTemplateFollowsTheSignOfK) {
  const std::string input = "abcdefgh";
  std::string output(10, '\0');
  TiffStream().setStripByteCount(8);
  const std::pair<int16_t, uint16_t> cases[] = {{-1, COMPRESSION_CCITTFAX4},
                                                {0, COMPRESSION_CCITTFAX3},
                                                {5, COMPRESSION_CCITTFAX3},
                                                {-32768, COMPRESSION_CCITTFAX4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    TiffStream().setCompression(c.first);
    TiffStream stream(std::make_shared<IO::ConstStringBuffer>(input),
                      std::make_shared<IO::MemBuffer>(&output[0], output.size()));
    TIFF* tiff = stream.makeFileStream();
    ASSERT_TRUE(tiff);
    uint16_t compression = 0;
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    EXPECT_EQ(compression, c.second);
    // Nothing of this image is written back on close.
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  }
}

TEST_F(TiffStreamTest, WriteOnlyReadsFailAndChunksFollowEachOther) {
  const std::string input = "x";
  std::string output(8, '\0');
  TiffStream stream(std::make_shared<IO::ConstStringBuffer>(input),
                    std::make_shared<IO::MemBuffer>(&output[0], output.size()));
  stream.writeOnly = true;
  char buffer[8];
  EXPECT_EQ(TiffStream::read(&stream, buffer, 8), -1);
  EXPECT_EQ(stream.readCount, 0); // a refused read is not counted
  // The header libtiff writes on creating the file is swallowed; then each
  // chunk after a seek to the end lands right after the one before, though
  // the seek reports 0.
  EXPECT_EQ(TiffStream::write(&stream, const_cast<char*>("II*\0\0\0\0\0"), 8), 8);
  EXPECT_EQ(stream.bytesWritten, 0);
  EXPECT_EQ(TiffStream::seek(&stream, 0, SEEK_END), toff_t(0));
  EXPECT_EQ(TiffStream::write(&stream, const_cast<char*>("abc"), 3), 3);
  EXPECT_EQ(TiffStream::seek(&stream, 0, SEEK_END), toff_t(0));
  EXPECT_EQ(TiffStream::write(&stream, const_cast<char*>("de"), 2), 2);
  EXPECT_EQ(stream.bytesWritten, 5);
  EXPECT_EQ(output.substr(0, 5), "abcde");
}

// This test program links libtiff itself: the entry points handed out are
// those of that copy, not of a second one loaded beside it.
TEST(TiffLibraryTest, LinkedLibraryIsTheOneUsed) {
  const COS::Filter::TiffLibrary& loaded = COS::Filter::TiffLibrary::Get();
  EXPECT_EQ(&loaded, &COS::Filter::TiffLibrary::Get());
  EXPECT_EQ(reinterpret_cast<void*>(loaded.ClientOpen), reinterpret_cast<void*>(&::TIFFClientOpen));
  EXPECT_EQ(reinterpret_cast<void*>(loaded.WriteDirectory), reinterpret_cast<void*>(&::TIFFWriteDirectory));
}

} // namespace TiffStreamTestDetail
} // namespace MUZ
} // namespace Brevanteclor
