// The swap rule of the typed document: at most 500 loaded bulky objects and
// at most a byte bound of them, least recently used first, pinned ones kept;
// changed objects go to the swap store and come back unchanged. The large
// walk over 5,000 images measures the resident memory it needs.
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <chrono>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace SwappingTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::ObjID;

// Image samples of stream number n: a gradient that differs per image, so
// that a stream served for the wrong object is noticed.
std::string Samples(COS::ObjNo n, size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i)
    data[i] = static_cast<char>((i / 97 + n * 31 + (i % 7) * (n % 5)) & 0xFF);
  return data;
}

// Catalog 1, page tree 2, then count gray images (objects 3 ..) of side x
// side samples, Flate-encoded unless plain; the last object is a dictionary.
void BuildImagesFile(std::ostream& out, size_t count, size_t side, bool plain, size_t* dictionaryNumber = nullptr) {
  std::vector<int64_t> offsets;
  std::string header = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  out << header;
  int64_t pos = static_cast<int64_t>(header.size());
  auto emit = [&](const std::string& text) {
    offsets.push_back(pos);
    out << text;
    pos += static_cast<int64_t>(text.size());
  };
  emit("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  emit("2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n");
  const std::string dims = "/Width " + std::to_string(side) + " /Height " + std::to_string(side);
  for (size_t i = 0; i < count; ++i) {
    const COS::ObjNo n = 3 + i;
    const std::string samples = Samples(n, side * side);
    const std::string data = plain ? samples : Deflate(samples);
    emit(std::to_string(n) + " 0 obj\n<< /Type /XObject /Subtype /Image " + dims +
         " /ColorSpace /DeviceGray /BitsPerComponent 8" + (plain ? "" : " /Filter /FlateDecode") + " /Length " +
         std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\n");
  }
  const COS::ObjNo last = 3 + count;
  if (dictionaryNumber)
    *dictionaryNumber = last;
  emit(std::to_string(last) + " 0 obj\n<< /Plain true >>\nendobj\n");
  const int64_t xref = pos;
  out << "xref\n0 " << offsets.size() + 1 << "\n" << PdfBuilder::Entry(0, 65535, 'f');
  for (int64_t offset : offsets)
    out << PdfBuilder::Entry(offset, 0, 'n');
  out << "trailer\n<< /Size " << offsets.size() + 1 << " /Root 1 0 R >>\nstartxref\n" << xref << "\n%%EOF\n";
}

std::string ImagesFile(size_t count, size_t side, bool plain, size_t* dictionaryNumber = nullptr) {
  std::ostringstream out;
  BuildImagesFile(out, count, side, plain, dictionaryNumber);
  return out.str();
}

ADP::StreamPtr StreamOf(Document& doc, COS::ObjNo n) { return ADP::StreamPtr(doc.GetObjectPtr(ObjID(n, 0))); }

class SwappingTest : public ::testing::Test {};

TEST_F(SwappingTest, FiveHundredLoadedStreamsAreKeptAndTheOldestLeavesFirst) {
  std::unique_ptr<Document> doc = OpenTyped(ImagesFile(503, 4, true));
  std::vector<ADP::StreamPtr> streams;
  for (COS::ObjNo n = 3; n < 3 + 501; ++n) {
    streams.push_back(StreamOf(*doc, n));
    streams.back()->IsDecoded(); // a load
  }
  // The rule runs before each stream load: 500 loaded then, 501 after.
  EXPECT_EQ(501u, doc->GetLoadedBulkyCount());
  for (const ADP::StreamPtr& s : streams) {
    EXPECT_TRUE(s.IsLoaded());
  }

  // One more: the least recently used (the first) leaves, then it loads.
  ADP::StreamPtr extra = StreamOf(*doc, 3 + 501);
  EXPECT_EQ(Samples(3 + 501, 16), extra->GetData());
  EXPECT_EQ(501u, doc->GetLoadedBulkyCount());
  EXPECT_FALSE(streams[0].IsLoaded());
  EXPECT_TRUE(streams[1].IsLoaded());

  // A use makes an object recent: touching the second keeps it; the third goes.
  streams[1]->IsDecoded();
  ADP::StreamPtr again = StreamOf(*doc, 3);
  EXPECT_EQ(Samples(3, 16), again->GetData()); // back from the file, unchanged
  EXPECT_TRUE(streams[1].IsLoaded());
  EXPECT_FALSE(streams[2].IsLoaded());
  EXPECT_EQ(501u, doc->GetLoadedBulkyCount());
}

TEST_F(SwappingTest, PinnedObjectsStayAboveTheLimit) {
  std::unique_ptr<Document> doc = OpenTyped(ImagesFile(503, 4, true));
  std::vector<ADP::StreamPtr> streams;
  std::vector<std::unique_ptr<ADP::Memory::AutoLockPtr>> pins;
  for (COS::ObjNo n = 3; n < 3 + 501; ++n) {
    streams.push_back(StreamOf(*doc, n));
    streams.back()->IsDecoded();
    pins.push_back(std::make_unique<ADP::Memory::AutoLockPtr>(streams.back()));
  }
  ADP::StreamPtr extra = StreamOf(*doc, 3 + 501);
  extra->IsDecoded();
  EXPECT_EQ(502u, doc->GetLoadedBulkyCount());
  for (const ADP::StreamPtr& s : streams) {
    EXPECT_TRUE(s.IsLoaded());
  }
  // Unpinned again, the next stream load brings the count back.
  pins.clear();
  StreamOf(*doc, 3 + 502)->IsDecoded();
  EXPECT_EQ(501u, doc->GetLoadedBulkyCount());
}

TEST_F(SwappingTest, EqualStampsSwapTheEntryNearerTheFront) {
  std::unique_ptr<Document> doc = OpenTyped(ImagesFile(503, 4, true));
  std::vector<ADP::StreamPtr> streams;
  for (COS::ObjNo n = 3; n < 3 + 501; ++n) {
    streams.push_back(StreamOf(*doc, n));
    streams.back()->IsDecoded();
  }
  // Two records with the same, oldest stamp: objects 20 and 10.
  streams[20 - 3].GetRef()->TimeStamp = 0;
  streams[10 - 3].GetRef()->TimeStamp = 0;
  StreamOf(*doc, 3 + 501)->IsDecoded();
  EXPECT_FALSE(streams[10 - 3].IsLoaded());
  EXPECT_TRUE(streams[20 - 3].IsLoaded());
  EXPECT_TRUE(streams[0].IsLoaded());
}

TEST_F(SwappingTest, OnlyStreamLoadsSwapButOtherBulkyObjectsCount) {
  size_t dictionary = 0;
  std::unique_ptr<Document> doc = OpenTyped(ImagesFile(502, 4, true, &dictionary));
  std::vector<ADP::StreamPtr> streams;
  for (COS::ObjNo n = 3; n < 3 + 501; ++n) {
    streams.push_back(StreamOf(*doc, n));
    streams.back()->IsDecoded();
  }
  // A stub is bulky: it counts, but loading a dictionary never swaps.
  ADP::StubPtr stub(doc->GetObjectPtr(ObjID(dictionary, 0)));
  stub->SaveSerialize();
  EXPECT_EQ(502u, doc->GetLoadedBulkyCount());
  // Typed dictionaries (priority 1) are not counted at all.
  doc->GetRoot()->SaveSerialize();
  EXPECT_EQ(502u, doc->GetLoadedBulkyCount());
  StreamOf(*doc, 3 + 501)->IsDecoded();
  EXPECT_EQ(501u, doc->GetLoadedBulkyCount());
}

TEST_F(SwappingTest, ByteBoundLimitsWhatLoadedStreamsHold) {
  const size_t side = 64; // 4,096 bytes per image
  std::unique_ptr<Document> doc = OpenTyped(ImagesFile(60, side, false));
  const uint64_t bound = 10 * side * side;
  doc->SetBulkyByteBound(bound);
  std::vector<ADP::StreamPtr> streams;
  for (COS::ObjNo n = 3; n < 3 + 60; ++n) {
    streams.push_back(StreamOf(*doc, n));
    ASSERT_EQ(Samples(n, side * side), streams.back()->GetData()) << n;
    // Checked before each load, the incoming stored bytes included: all but
    // what the newest object decoded since stays within the bound.
    EXPECT_LE(doc->GetLoadedBulkyBytes() - streams.back()->GetMemoryFootprint(), bound) << n;
  }
  EXPECT_LT(doc->GetLoadedBulkyCount(), 12u);
  // Everything comes back unchanged.
  for (COS::ObjNo n = 3; n < 3 + 60; n += 7) {
    EXPECT_EQ(Samples(n, side * side), StreamOf(*doc, n)->GetData()) << n;
  }
}

TEST_F(SwappingTest, ChangedObjectsTravelThroughTheSwapStoreUnchanged) {
  std::unique_ptr<Document> doc = OpenTyped(ImagesFile(40, 16, false));
  doc->SetBulkyByteBound(4 * 256);
  doc->TakeSnapshot();
  for (COS::ObjNo n = 3; n < 43; n += 3) {
    ADP::StreamPtr s = StreamOf(*doc, n);
    s.MarkModified();
    s->SetData("changed " + std::to_string(n));
  }
  // Walk everything twice: changed objects leave for the store and return.
  for (int pass = 0; pass < 2; ++pass)
    for (COS::ObjNo n = 3; n < 43; ++n) {
      const std::string expected = (n - 3) % 3 == 0 ? "changed " + std::to_string(n) : Samples(n, 256);
      ADP::StreamPtr s = StreamOf(*doc, n);
      EXPECT_EQ(expected, s->GetData()) << n;
      EXPECT_EQ((n - 3) % 3 == 0, s.GetRef()->Dirty) << n;
    }
  // A changed object out of memory is in the store; its unchanged keys too.
  for (COS::ObjNo n = 3; n < 43; n += 3) {
    ADP::StreamPtr s = StreamOf(*doc, n);
    if (!s.IsLoaded()) {
      EXPECT_TRUE(doc->IsInSwapStore(ObjID(n, 0))) << n;
      const COS::ObjectPtr form = doc->GetCOSObject(ObjID(n, 0), true);
      EXPECT_EQ("changed " + std::to_string(n), form->text);
      EXPECT_EQ("Image", form->dictionary.Get("Subtype")->text);
    }
  }
}

// A stream whose state cannot be written (as when the swap store's disk is full).
struct Unwritable : ADP::Stream {
  Unwritable(Document& d, const COS::ConstObjectPtr& o) : Stream(d, o) {}
  COS::ObjectPtr SaveSerialize() const override { MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES); }
};

TEST_F(SwappingTest, ChangedObjectThatCannotBeStoredStaysInMemory) {
  std::unique_ptr<Document> doc = OpenTyped(ImagesFile(10, 4, true));
  ADP::Memory::SwapablePtr<Unwritable> stuck(doc->GetObjectPtr(ObjID(3, 0)));
  stuck->SetData("the only copy");
  stuck.GetRef()->Dirty = true;
  for (COS::ObjNo n = 4; n < 10; ++n)
    StreamOf(*doc, n)->IsDecoded();
  doc->SetBulkyByteBound(0);
  // The least recently used is the one that cannot leave: the error ends
  // the rule, and the change stays where it is.
  EXPECT_EQ(Code(ERR_NOT_ENOUGH_RESOURCES), CodeOf([&] { doc->SwapOne(); }));
  EXPECT_TRUE(stuck.IsLoaded());
  EXPECT_EQ(7u, doc->GetLoadedBulkyCount());
  EXPECT_FALSE(doc->IsInSwapStore(ObjID(3, 0)));
  // A stream load reports it and leaves its own record unloaded.
  ADP::StreamPtr next = StreamOf(*doc, 12);
  EXPECT_EQ(Code(ERR_NOT_ENOUGH_RESOURCES), CodeOf([&] { next->GetData(); }));
  EXPECT_FALSE(next.IsLoaded());
  EXPECT_EQ("the only copy", stuck->GetData());
}

TEST_F(SwappingTest, WalkOfFiveThousandImagesStaysWithinItsMemoryBound) {
  // 5,000 images of 256 x 256 gray samples: 320 MiB decoded in all, about 40
  // times what the count bound lets stay loaded (500 x 64 KiB = 32 MiB).
  const size_t count = 5000, side = 256, size = side * side;
  const std::string path = WorkDir("swap5000") + "/images.pdf";
  {
    std::ofstream out(path, std::ios::binary);
    BuildImagesFile(out, count, side, false);
    ASSERT_TRUE(static_cast<bool>(out));
  }
  // The bound stated for the walk: what 500 loaded images hold (decoded and
  // stored bytes) with room for the allocator and the COS layer's caches.
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed blocks back in its quarantine (256 MiB by
  // default) before reusing them: the swapped-out images stay resident there.
  const uint64_t bound = (96ull << 20) + (256ull << 20);
#else
  const uint64_t bound = 96ull << 20;
#endif

  const auto started = std::chrono::steady_clock::now();
  std::unique_ptr<Document> doc = OpenTypedFile(path, 10, nullptr, true);
  const uint64_t baseline = CurrentRSS();
  const uint64_t peakBefore = PeakRSS();
  uint64_t peak = baseline;
  size_t mostLoaded = 0;
  for (COS::ObjNo n = 3; n < 3 + count; ++n) {
    ADP::StreamPtr s = StreamOf(*doc, n);
    const std::string& data = s->GetData();
    ASSERT_EQ(size, data.size()) << n;
    if (n % 97 == 0) {
      ASSERT_EQ(Samples(n, size), data) << n;
    }
    mostLoaded = std::max(mostLoaded, doc->GetLoadedBulkyCount());
    if (n % 100 == 0)
      peak = std::max(peak, CurrentRSS());
  }
  peak = std::max(peak, CurrentRSS());
  // Objects that left memory come back from the file unchanged.
  for (COS::ObjNo n = 3; n < 3 + count; n += 250) {
    EXPECT_EQ(Samples(n, size), StreamOf(*doc, n)->GetData()) << n;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  EXPECT_LE(mostLoaded, Document::MaxLoadedBulkyObjects + 1);
  EXPECT_LE(doc->GetLoadedBulkyBytes(), Document::MaxLoadedBulkyBytes);
  std::cout << "[ swap walk ] 5000 images, " << (count * size >> 20) << " MiB decoded; resident growth "
            << ((peak - baseline) >> 20) << " MiB (bound " << (bound >> 20) << " MiB), process peak RSS "
            << (PeakRSS() >> 20) << " MiB, " << seconds << " s" << std::endl;
  RecordProperty("ResidentGrowthMiB", static_cast<int>((peak - baseline) >> 20));
  if (baseline != 0) {
    EXPECT_LT(peak - baseline, bound);
    // The process's own peak (getrusage): the walk raised it at most to its
    // start plus the bound.
    EXPECT_LE(PeakRSS(), std::max(peakBefore, baseline + bound));
  }
}

} // namespace SwappingTestDetail
} // namespace MUZ
} // namespace Brevanteclor
