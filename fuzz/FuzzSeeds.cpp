// Makes the seed inputs of the fuzz targets from real PDF files, in the input
// layouts the targets read (FuzzFilterBodies.h, FuzzFileBodies.h):
//   FuzzSeeds OUTPUT FILE.pdf...
// writes OUTPUT/<Target>/<file>-<object>.bin: every stream's data as stored
// (for the decoder its single filter names), the same data decoded (content
// and object parser seeds), the decoded data encoded again by each of our
// encoders (so that every decoder gets seeds even when the files use other
// filters) and one FDF file per PDF made of its small objects.
#include "fuzz/FuzzFilterBodies.h"
#include "pdf/cos/filter/DecodeParms.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

namespace Brevanteclor {
namespace FuzzSeedMaker {

namespace fs = std::filesystem;
namespace F = MUZ::COS::Filter;
namespace FI = FuzzBodies::FilterInput;
using MUZ::COS::ConstObjectPtr;
using MUZ::COS::Object;
using MUZ::COS::ObjectPtr;

// Seeds larger than this mostly replay image data instead of exploring.
const size_t kMaxSeed = 256 * 1024;
// The cap counts accepted seeds per target over the whole run, not per PDF, so files named early
// on the command line fill it first and later seeds for that target are dropped without a message.
const size_t kMaxPerTarget = 400;

class Output {
public:
  explicit Output(fs::path root) : m_root(std::move(root)) {}
  // Drops empty, oversized and over-quota seeds silently, so callers need not check first. The
  // size tested includes the target's prefix; exactly 262144 bytes still passes. A repeated name
  // overwrites the earlier file but is counted again.
  void Put(const std::string& target, const std::string& name, const std::string& bytes) {
    // The count is looked up last, so a target gets its map entry only when a seed has passed the
    // size tests. Report therefore lists no target with zero seeds.
    if (bytes.empty() || bytes.size() > kMaxSeed || m_count[target] >= kMaxPerTarget)
      return;
    ++m_count[target];
    fs::create_directories(m_root / target);
    std::ofstream(m_root / target / (name + ".bin"), std::ios::binary) << bytes;
  }
  void Report() const {
    for (const auto& entry : m_count)
      std::cout << entry.first << ": " << entry.second << " seeds\n";
  }

private:
  fs::path m_root;
  std::map<std::string, size_t> m_count;
};

// An entry that raises an error counts as its fallback, so one malformed number does not cost the
// whole seed.
int64_t IntOf(const MUZ::COS::Document& document, const ConstObjectPtr& dictionary, const char* key, int64_t fallback) {
  try {
    return F::GetIntDecodeParm(dictionary, key, fallback, &document);
  } catch (const KOB::Errors&) {
    return fallback;
  }
}

// True only for a direct boolean spelled true. A null dictionary, a missing key, another type or
// an indirect reference all give false, so an entry whose default is true needs its own presence
// test, as EndOfBlock has in StoredSeed.
bool BoolOf(const ConstObjectPtr& dictionary, const char* key) {
  if (!dictionary || dictionary->type != Object::Type::Dictionary)
    return false;
  ConstObjectPtr value = dictionary->dictionary.Get(key);
  return value && value->type == Object::Type::Boolean && value->text == "true";
}

// Returns the filter's name and sets parms to its parameter dictionary or to null. A missing
// filter, an indirect one or a chain of two or more gives an empty name, which matches no branch
// in StoredSeed.
std::string SingleFilter(const Object& stream, ConstObjectPtr& parms) {
  ConstObjectPtr filter = stream.dictionary.Get("Filter");
  parms = stream.dictionary.Get("DecodeParms");
  // A one-element filter array is treated like a plain name. Its parameters may be an array as
  // well, and then count only if that also has exactly one element.
  if (filter && filter->type == Object::Type::Array && filter->array.Size() == 1) {
    filter = filter->array.Get(0);
    if (parms && parms->type == Object::Type::Array)
      parms = parms->array.Size() == 1 ? parms->array.Get(0) : ConstObjectPtr();
  }
  // Callers use parms as a dictionary without testing its type again, so anything else, a
  // reference included, becomes null here.
  if (parms && parms->type != Object::Type::Dictionary)
    parms.reset();
  return filter && filter->type == Object::Type::Name ? filter->text : std::string();
}

// The stored data of a stream whose only filter is one of ours, in its target's layout.
void StoredSeed(Output& out, const MUZ::COS::Document& document, const Object& stream, const std::string& name) {
  ConstObjectPtr parms;
  const std::string filter = SingleFilter(stream, parms);
  const std::string& raw = stream.text;
  // IntOf and BoolOf take a shared pointer, while the stream comes in by reference, so a copy is
  // wrapped for them. Width and Height come from this stream dictionary, not from parms.
  const ConstObjectPtr dictionary = std::make_shared<Object>(stream);
  const unsigned width = static_cast<unsigned>(IntOf(document, dictionary, "Width", 0));
  const unsigned height = static_cast<unsigned>(IntOf(document, dictionary, "Height", 0));
  if (filter == "FlateDecode" || filter == "LZWDecode") {
    // Absent entries take the PDF defaults: no predictor, one colour, 8 bits, one column. The last
    // argument is inverted: it is true only when EarlyChange is 0, and a missing entry reads as 1
    // and gives false.
    const std::string prefix = FI::PredictorPrefix(
        static_cast<int>(IntOf(document, parms, "Predictor", 1)), static_cast<int>(IntOf(document, parms, "Colors", 1)),
        static_cast<int>(IntOf(document, parms, "BitsPerComponent", 8)),
        static_cast<int>(IntOf(document, parms, "Columns", 1)), IntOf(document, parms, "EarlyChange", 1) == 0);
    out.Put(filter == "FlateDecode" ? "Flate" : "LZW", name, prefix + raw);
  } else if (filter == "ASCII85Decode") {
    out.Put("ASCII85", name, raw);
  } else if (filter == "ASCIIHexDecode") {
    out.Put("ASCIIHex", name, raw);
  } else if (filter == "RunLengthDecode") {
    out.Put("RunLength", name, raw);
  } else if (filter == "CCITTFaxDecode") {
    // EndOfBlock defaults to true, so it is turned off only when the entry is present and not
    // true. The row count is the image's Height; Rows in parms is not read.
    out.Put("CCITTFax", name,
            FI::CcittPrefix(static_cast<int>(IntOf(document, parms, "K", 0)), BoolOf(parms, "EncodedByteAlign"),
                            BoolOf(parms, "EndOfLine"),
                            !(parms && parms->dictionary.Get("EndOfBlock") && !BoolOf(parms, "EndOfBlock")),
                            BoolOf(parms, "BlackIs1"), static_cast<int>(IntOf(document, parms, "Columns", 1728)),
                            static_cast<int>(height)) +
                raw);
  } else if (filter == "DCTDecode") {
    // The first prefix byte is the value plus one, which leaves 0 for a missing entry: absent is
    // -1 and gives 0, ColorTransform 0 gives 1, and 1 gives 2.
    const int64_t transform = IntOf(document, parms, "ColorTransform", -1);
    out.Put("DCT", name, FI::SizePrefix(static_cast<uint8_t>(transform + 1), width, height) + raw);
  } else if (filter == "JPXDecode") {
    out.Put("JPX", name, FI::SizePrefix(static_cast<uint8_t>(IntOf(document, dictionary, "SMaskInData", 0)), width,
                                        height) +
                             raw);
  } else if (filter == "JBIG2Decode") {
    // Globals stay empty when there is no reference or when loading or decoding them fails; the
    // seed is then still written, with an empty globals part.
    std::string globals;
    ConstObjectPtr reference = parms ? parms->dictionary.Get("JBIG2Globals") : ConstObjectPtr();
    if (reference && reference->type == Object::Type::Reference) {
      try {
        ObjectPtr stored = document.GetObject(reference->id);
        document.DecodeIndirectObject(*stored);
        globals = stored->text;
      } catch (const KOB::Errors&) {
      }
    }
    if (globals.size() < 65536)
      out.Put("JBIG2", name, FI::Jbig2Prefix(globals) + raw);
  }
}

// The decoded data again through each encoder; image data (cut to its first
// rows) also through the image coders that fit its depth.
void EncodedSeeds(Output& out, const MUZ::COS::Document& document, const Object& stream, const std::string& decoded,
                  const std::string& name) {
  // The cut also leaves room for encoders that expand: ASCIIHex turns 32768 bytes into about
  // 65536, well under kMaxSeed.
  const std::string general = decoded.substr(0, 32 * 1024);
  // Encoders change their argument in place, so each call starts from a fresh copy. An error loses
  // only that encoder's seed, and the suffix keeps the name apart from the stored seed of the same
  // object.
  auto encoded = [&](const char* target, void (*encode)(std::string&), const std::string& prefix) {
    std::string bytes = general;
    try {
      encode(bytes);
      out.Put(target, name + "-enc", prefix + bytes);
    } catch (const KOB::Errors&) {
    }
  };
  encoded("Flate", &F::FlateEncode, FI::PredictorPrefix(1, 1, 8, 1, false));
  encoded("LZW", &F::LZWEncode, FI::PredictorPrefix(1, 1, 8, 1, false));
  encoded("ASCII85", &F::ASCII85Encode, "");
  encoded("ASCIIHex", &F::ASCIIHexEncode, "");
  encoded("RunLength", &F::RunLengthEncode, "");

  const ConstObjectPtr dictionary = std::make_shared<Object>(stream);
  ConstObjectPtr subtype = stream.dictionary.Get("Subtype");
  if (!subtype || subtype->text != "Image")
    return;
  const int64_t width = IntOf(document, dictionary, "Width", 0);
  int64_t height = IntOf(document, dictionary, "Height", 0);
  const bool mask = BoolOf(dictionary, "ImageMask");
  // An image mask has one bit per pixel whatever its BitsPerComponent entry says.
  const int64_t bits = mask ? 1 : IntOf(document, dictionary, "BitsPerComponent", 0);
  ConstObjectPtr space = stream.dictionary.Get("ColorSpace");
  const std::string spaceName = space && space->type == Object::Type::Name ? space->text : std::string();
  // Only masks and the three device spaces given by name are handled. Array spaces and references
  // yield 0 components and end the function below.
  const int components = mask || spaceName == "DeviceGray" ? 1 : spaceName == "DeviceRGB" ? 3 : spaceName == "DeviceCMYK" ? 4 : 0;
  if (width < 1 || width > 4096 || height < 1 || components == 0)
    return;
  // Rows are padded to whole bytes: a mask 17 pixels wide needs (17 + 7) / 8 = 3 bytes, an 8-bit
  // DeviceRGB row of 100 pixels needs 300.
  const int64_t rowBytes = (width * components * bits + 7) / 8;
  // The height is cut before the length test, so a long image whose data ends early still gives a
  // seed if its first 96 rows are there.
  height = std::min<int64_t>(height, 96);
  if (static_cast<int64_t>(decoded.size()) < rowBytes * height)
    return;
  const std::string rows = decoded.substr(0, static_cast<size_t>(rowBytes * height));
  const unsigned w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  try {
    if (bits == 1 && components == 1) {
      std::string bytes = rows;
      ObjectPtr parms;
      F::CCITTFaxEncode(bytes, parms, w, h, 1);
      out.Put("CCITTFax", name + "-enc", FI::CcittPrefix(-1, false, false, true, true, width, height) + bytes);
      // The fax encoder has replaced the bytes, so the second coder needs the raw rows again.
      bytes = rows;
      F::JBIG2Encode(bytes, parms, w, h, 1);
      out.Put("JBIG2", name + "-enc", FI::Jbig2Prefix("") + bytes);
    }
    // Masks have bits set to 1, so spaceName is one of the three device names here and never
    // empty.
    if (bits == 8) {
      std::string bytes = rows;
      ObjectPtr parms;
      F::DCTEncode(bytes, parms, w, h, 8, spaceName, MUZ::COS::Compression::CMImageComprQuality(75));
      // The leading 0 is the same byte StoredSeed writes for a stream without ColorTransform.
      out.Put("DCT", name + "-enc", FI::SizePrefix(0, w, h) + bytes);
      bytes = rows;
      F::JPXEncode(bytes, w, h, 8, spaceName, 50);
      out.Put("JPX", name + "-enc", FI::SizePrefix(0, w, h) + bytes);
    }
  } catch (const KOB::Errors&) {
  }
}

// Few real files hold one-bit images: a made-up page of strokes and dots
// (rows of ceil(width / 8) bytes, a set bit black) through both bilevel coders.
void BilevelSeeds(Output& out) {
  // Width 17 leaves seven padding bits in each row, while 64 and 200 fill their bytes exactly. The
  // heights come out as 11, 35 and 103.
  for (unsigned width : {17u, 64u, 200u}) {
    const unsigned height = width / 2 + 3;
    const unsigned rowBytes = (width + 7) / 8;
    // Starts all white, and the padding bits stay 0. The highest bit is the leftmost pixel: x = 12
    // in row 0 sets 0x80 >> 4 = 0x08 in byte 1.
    std::string rows(rowBytes * height, '\0');
    for (unsigned y = 0; y < height; ++y)
      for (unsigned x = 0; x < width; ++x)
        if ((x / 3 + y / 5) % 4 == 0 || (x * y) % 11 == 1)
          rows[y * rowBytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    const std::string name = "bilevel-" + std::to_string(width);
    try {
      for (int k : {-1, 0, 1}) {
        std::string bytes = rows;
        ObjectPtr parms;
        F::CCITTFaxEncode(bytes, parms, width, height, 1);
        // Our coder writes Group 4; the other K values make the decoder read it wrongly on purpose.
        out.Put("CCITTFax", name + "-k" + std::to_string(k + 1),
                FI::CcittPrefix(k, false, false, true, true, static_cast<int>(width), static_cast<int>(height)) +
                    bytes);
      }
      std::string bytes = rows;
      ObjectPtr jbig2Parms;
      F::JBIG2Encode(bytes, jbig2Parms, width, height, 1);
      out.Put("JBIG2", name, FI::Jbig2Prefix("") + bytes);
    } catch (const KOB::Errors& errors) {
      std::cerr << name << ": " << (errors.empty() ? std::string() : errors.back().GetCode()) << "\n";
    }
  }
}

// Tries the empty password, then one fixed password. Any error, not just a refused password, moves
// on to the next try, and null means both failed. The buffer is built on a pointer into bytes, so
// the caller must keep that string alive and unchanged while it uses the document.
MUZ::COS::Document::Ptr Open(const std::string& bytes) {
  for (const char* password : {"", "openpassword"}) {
    auto stream = std::make_shared<MUZ::IO::ConstMemBuffer>(bytes.data(), bytes.size());
    try {
      auto handler = std::make_shared<MUZ::COS::StandardSecurityHandler>(std::string(password));
      return std::make_shared<MUZ::COS::Document>(stream, false, handler, 0, MUZ::COS::Options(), nullptr);
    } catch (const KOB::Errors&) {
    }
  }
  return nullptr;
}

// An FDF file holding a root with a field list and the file's small objects
// (references to objects it does not hold are dropped when it is read).
void FdfSeed(Output& out, const std::vector<ObjectPtr>& objects, const std::string& name) {
  std::string bytes;
  try {
    MUZ::COS::Forms::Format format;
    // The choice follows the length of the name, which is the file's number: 1 to 9 give false, 10
    // to 99 give true.
    format.crossReference = name.size() % 2 == 0;
    MUZ::COS::Forms forms(std::make_shared<MUZ::IO::StringBuffer>(bytes), false, format, MUZ::COS::Compression(),
                          MUZ::COS::ObjID());
    Object root;
    root.MakeDictionary();
    ObjectPtr fdf = FI::NewDictionary();
    ObjectPtr fields = std::make_shared<Object>();
    fields->MakeArray();
    for (const ObjectPtr& object : objects) {
      const MUZ::COS::ObjID id = forms.CreateIndirectObject();
      // Encoding changes the object, so it is done on a copy and the caller's list stays as it
      // was.
      Object copy = *object;
      if (copy.type == Object::Type::Stream && !copy.dictionary.Get("Filter"))
        forms.EncodeIndirectObject(copy, nullptr);
      forms.WriteIndirectObject(id, copy);
      // The field list holds a reference to each object, which makes all of them reachable from
      // the root.
      fields->array.PushBack(std::make_shared<Object>(id));
    }
    fdf->dictionary.Set("Fields", fields);
    root.dictionary.Set("FDF", fdf);
    // Written after the loop because the field list is complete only then. Finalize must come
    // last, before bytes is used as the seed.
    forms.WriteIndirectObject(forms.GetRootObjID(), root);
    forms.Finalize(nullptr);
  } catch (const KOB::Errors& errors) {
    std::cerr << name << ": no FDF seed: " << (errors.empty() ? std::string() : errors.back().GetCode()) << "\n";
    return;
  }
  out.Put("Fdf", name, bytes);
}

void SeedsOf(Output& out, const fs::path& file, int number) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string base = std::to_string(number);
  // Put before the file is opened, so a PDF that Open refuses can still serve as a Document seed.
  out.Put("Document", base, bytes);
  MUZ::COS::Document::Ptr document = Open(bytes);
  if (!document) {
    std::cerr << file << ": does not open\n";
    return;
  }
  std::vector<MUZ::COS::ObjID> ids;
  document->GetExistingIndirectObjects(ids, 0, 0);
  std::vector<ObjectPtr> small;
  for (const MUZ::COS::ObjID& id : ids) {
    const std::string name = base + "-" + std::to_string(id.number);
    ObjectPtr object;
    try {
      object = document->GetObject(id);
    } catch (const KOB::Errors&) {
      continue;
    }
    if (!object)
      continue;
    if (object->type != Object::Type::Stream) {
      // Plain objects and small decoded streams share these 40 places, in the order of the
      // identifiers.
      if (small.size() < 40)
        small.push_back(object);
      continue;
    }
    StoredSeed(out, *document, *object, name);
    // Decoding works on a copy: EncodedSeeds below still reads the image entries from the original
    // object. A failed decode skips the rest, but the stored seed is already written.
    Object decoded = *object;
    try {
      document->DecodeIndirectObject(decoded);
    } catch (const KOB::Errors&) {
      continue;
    }
    out.Put("ContentReader", name, decoded.text.substr(0, 64 * 1024));
    EncodedSeeds(out, *document, *object, decoded.text, name);
    if (small.size() < 40 && decoded.text.size() < 4096)
      small.push_back(std::make_shared<Object>(decoded));
  }
  FdfSeed(out, small, base);
}

} // namespace FuzzSeedMaker
} // namespace Brevanteclor

int main(int argc, char** argv) {
  using namespace Brevanteclor;
  if (argc < 3) {
    std::cerr << "usage: FuzzSeeds OUTPUT FILE.pdf...\n";
    return 2;
  }
  // Comes before the first use of an encoder or a document.
  FuzzBodies::StartLibrary();
  FuzzSeedMaker::Output out(argv[1]);
  // Runs before the files, so its nine CCITTFax and three JBIG2 seeds cannot be shut out by a full
  // quota.
  FuzzSeedMaker::BilevelSeeds(out);
  for (int i = 2; i < argc; ++i)
    FuzzSeedMaker::SeedsOf(out, argv[i], i - 1);
  out.Report();
  // A PDF that did not open is reported on the error stream only and does not change the exit
  // code.
  return 0;
}
