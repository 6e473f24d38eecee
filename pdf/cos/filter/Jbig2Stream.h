#pragma once
// Our adapter over the JBIG2 decoding library (jbig2dec). The rest of the
// filter sees only these operations and our own numbers: page properties,
// result codes and the sample convention (the library's 1 = black becomes
// PDF's 0 = black when the inversion is on). The library's memory comes from a
// capped allocator, so a hostile page size ends in an error, not in swapping.
#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class ScratchOutput;

class Jbig2Stream {
public:
  // The properties a decoded document offers.
  enum class Property { PageCount = 10, Width = 11, Height = 12, DpmX = 13, DpmY = 14 };
  // What a library operation can end in.
  enum class Result { Ok = 0, Failed = -1, OutOfMemory = -2, Truncated = -3 };

  // data: the page's JBIG2 segments; globals: the decoded /JBIG2Globals
  // segments, empty when there are none. Both are read, never joined. Empty
  // data: "MUZ::ERR_WRONG_PARAM".
  Jbig2Stream(const std::string& data, const std::string& globals);
  ~Jbig2Stream();
  Jbig2Stream(const Jbig2Stream&) = delete;
  Jbig2Stream& operator=(const Jbig2Stream&) = delete;

  // Runs the library over globals and data. Page data cut short or refused
  // by the library still gives the page as far as it decoded (GetDamage
  // says what was wrong); without a page: "MUZ::ERR_PDF_STREAM_CORRUPTED",
  // with the library's message. Globals cut short or refused likewise fail;
  // memory beyond the cap: "MUZ::ERR_NOT_ENOUGH_RESOURCES". Twice:
  // "MUZ::ERR_INCONSISTENCY".
  void DocumentStart();
  // Exactly one page, else "MUZ::ERR_PDF_UNSUPPORTED_FEATURE" with
  // "0 or more than one page" and the count.
  void GetProperties();
  uint64_t Get(Property property) const;
  void SetInversion(bool on) { m_invert = on; }
  // Empty for a page read whole; else what was wrong with data that still
  // gave a page (cut short, or an error the decoder went past).
  const std::string& GetDamage() const { return m_damage; }
  // Appends the page's rows, ceil(width / 8) bytes each, to out.
  void Decompress(ScratchOutput& out);
  // Closes the decoded document, or the compressed page after Export.
  void DocumentEnd();

  // Encoding, in this order, with the data given at construction holding the
  // rows (ceil(width / 8) bytes each, PDF's 0 = black when the inversion is
  // on): CompressStart, SetWidth, SetHeight, SetDpmX, SetDpmY, Compress,
  // CompressEnd, Export, DocumentEnd. Each step but CompressStart needs an
  // open compression ("MUZ::ERR_INCONSISTENCY"); CompressStart refuses one
  // already open. Our own coder writes one page of one lossless generic
  // region (arithmetic coding, template 0), the settings the kit was given.
  void CompressStart();
  // 0: "MUZ::ERR_WRONG_PARAM" with "0".
  void SetWidth(unsigned long width);
  void SetHeight(unsigned long height);
  void SetDpmX(unsigned long dpm);
  void SetDpmY(unsigned long dpm);
  // Reads the rows; height 0 or no width yet: "MUZ::ERR_INCONSISTENCY"; a
  // row that runs past the data: "MUZ::ERR_WRONG_PARAM".
  void Compress();
  // The compressed page becomes the open document.
  void CompressEnd();
  // The page as one stream to embed in PDF (no file header, no globals);
  // needs the compressed document.
  void Export();
  const std::string& GetOutput() const { return m_output; }

  // The memory cap of the library's allocator, in bytes.
  static size_t MemoryCap();

private:
  struct Library;
  std::unique_ptr<Library> m_library;
  const std::string& m_data;
  const std::string& m_globals;
  uint64_t m_pageCount = 0;
  std::string m_damage;
  uint64_t m_width = 0;
  uint64_t m_height = 0;
  uint64_t m_dpmX = 0;
  uint64_t m_dpmY = 0;
  bool m_invert = false;
  // Encoding state.
  bool m_compressing = false;
  bool m_compressed = false; // a compressed page waits for Export / DocumentEnd
  size_t m_lineBytes = 0;
  std::string m_encoded;
  std::string m_output;
};

// Checks that every complete segment header of data announces no more data
// than follows it (a region of unknown length ends the check). Returns false
// for data cut inside a segment.
bool Jbig2SegmentsComplete(const std::string& data);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
