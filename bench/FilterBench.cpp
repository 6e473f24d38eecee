// Decoding throughput of the two filters that carry most of a document's
// bytes, each side by side with the raw library on the same data in one run.
//
// Flate: our FlateDecode (through the shared scratch buffer, copied once into
// the caller's string) against a plain zlib inflate loop, zpipe style, that
// inflates the same stream into a string in 256 KiB steps. The data is every
// stream of the sample corpus, decoded and joined, repeated to 64 MiB and
// compressed at zlib's default level.
//
// DCT: our DCTDecode of a 4096 x 3072 RGB photograph-like JPEG (quality 90,
// 4:2:0, written here with libjpeg) against libjpeg's own decompress loop in
// this process, and against libjpeg-turbo's `djpeg` program decoding the same
// file to /dev/null (a new process per iteration, so it also pays for start-up
// and writing its PPM; the image is large enough for that to be small).
//
// At the end the ratios ours / library are printed as times (1.0 means as fast
// as the library itself; the aim is below 1.1). MB/s count decoded bytes.
#include "common/Errors.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/io/ConstStringBuffer.h"
#include "tests/pdf/cos/ContentCorpus.h"
#include "tests/pdf/cos/file/StreamProbe.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace Brevanteclor {
namespace MUZ {
namespace FilterBenchNs {

struct Sample {
  std::string plain;
  std::string zipped;
};

Sample& Data() {
  static Sample sample;
  return sample;
}

bool MakeData() {
  Sample& sample = Data();
  const std::string folder = std::string(TOVI_CORPUS_DIR) + "/sample-files";
  for (const std::string& name : ContentCorpus::ListPdfs(folder)) {
    try {
      const DocumentProbe::Opened opened =
          DocumentProbe::Open(folder + "/" + name, ContentCorpus::PasswordFor(name), false);
      StreamProbe::ForEachStream(*opened.document,
                                 [&](const StreamProbe::Entry&, const std::string& data) { sample.plain += data; });
    } catch (const KOB::Errors&) {
      // a file we cannot open adds nothing
    }
  }
  if (sample.plain.empty())
    return false;
  const std::string once = sample.plain;
  while (sample.plain.size() < (size_t(64) << 20))
    sample.plain += once;
  sample.zipped = sample.plain;
  COS::Filter::FlateEncode(sample.zipped);
  return true;
}

// The plain zlib loop: inflate into a fixed step of the output string until
// the end marker, growing the string as zpipe writes chunk after chunk.
std::string ZlibInflate(const std::string& zipped) {
  const size_t step = 256 * 1024;
  std::string out;
  z_stream zs = z_stream();
  if (inflateInit(&zs) != Z_OK)
    return out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zipped.data()));
  zs.avail_in = static_cast<uInt>(zipped.size());
  int result = Z_OK;
  size_t used = 0;
  while (result != Z_STREAM_END) {
    out.resize(used + step);
    zs.next_out = reinterpret_cast<Bytef*>(&out[used]);
    zs.avail_out = static_cast<uInt>(step);
    result = inflate(&zs, Z_NO_FLUSH);
    used += step - zs.avail_out;
    if (result != Z_OK && result != Z_STREAM_END)
      break;
  }
  inflateEnd(&zs);
  out.resize(used);
  return out;
}

void BM_FlateDecodeOurs(benchmark::State& state) {
  for (auto _ : state) {
    std::string data = Data().zipped;
    COS::Filter::FlateDecode(data);
    if (data.size() != Data().plain.size())
      state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().plain.size()));
}

void BM_FlateDecodeZlibLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::string copy = Data().zipped; // the same input copy ours pays for
    std::string data = ZlibInflate(copy);
    if (data.size() != Data().plain.size())
      state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().plain.size()));
}

// ---- DCT ----

const int kJpegWidth = 4096;
const int kJpegHeight = 3072;

struct JpegSample {
  std::string jpeg;
  std::string path; // the same bytes in a file, for djpeg
  COS::Object stream;
  size_t decodedSize = 0;
  bool djpegFound = false;
};

JpegSample& Jpeg() {
  static JpegSample sample;
  return sample;
}

// Smooth shading with some texture and hard edges, so the entropy data look
// like a photograph's rather than a flat field's.
std::string PhotoLikeRgb(int width, int height) {
  std::string rgb(size_t(width) * size_t(height) * 3, '\0');
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int grain = int((noise >> 16) & 15) - 8;
      const double fx = double(x) / width, fy = double(y) / height;
      const bool edge = ((x / 97) + (y / 61)) % 5 == 0;
      const int r = int(128 + 100 * std::sin(fx * 9.0) * std::cos(fy * 5.0)) + grain + (edge ? 40 : 0);
      const int g = int(120 + 90 * std::cos(fx * 4.0 + fy * 7.0)) + grain;
      const int b = int(110 + 80 * std::sin((fx + fy) * 11.0)) + grain - (edge ? 40 : 0);
      unsigned char* px = reinterpret_cast<unsigned char*>(&rgb[(size_t(y) * width + x) * 3]);
      px[0] = static_cast<unsigned char>(r < 0 ? 0 : r > 255 ? 255 : r);
      px[1] = static_cast<unsigned char>(g < 0 ? 0 : g > 255 ? 255 : g);
      px[2] = static_cast<unsigned char>(b < 0 ? 0 : b > 255 ? 255 : b);
    }
  }
  return rgb;
}

std::string CompressJpeg(const std::string& rgb, int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char*>(&rgb[size_t(info.next_scanline) * width * 3]));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string jpeg(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return jpeg;
}

bool MakeJpegData() {
  JpegSample& sample = Jpeg();
  sample.jpeg = CompressJpeg(PhotoLikeRgb(kJpegWidth, kJpegHeight), kJpegWidth, kJpegHeight);
  sample.decodedSize = size_t(kJpegWidth) * kJpegHeight * 3;
  const std::string dictionary = "<< /Width " + std::to_string(kJpegWidth) + " /Height " + std::to_string(kJpegHeight) +
                                 " /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /DCTDecode >>";
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(dictionary), nullptr, PDF_1_7, false);
  sample.stream = *reader.Read(false, true);
  sample.stream.type = COS::Object::Type::Stream;
  char folder[] = "/tmp/tovi-filterbench-XXXXXX";
  if (!mkdtemp(folder))
    return false;
  sample.path = std::string(folder) + "/photo.jpg";
  std::ofstream file(sample.path, std::ios::binary);
  file.write(sample.jpeg.data(), std::streamsize(sample.jpeg.size()));
  file.close();
  if (!file)
    return false;
  sample.djpegFound = access("/usr/bin/djpeg", X_OK) == 0;
  return true;
}

void RemoveJpegData() {
  const std::string& path = Jpeg().path;
  if (path.empty())
    return;
  std::remove(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

void BM_DCTDecodeOurs(benchmark::State& state) {
  for (auto _ : state) {
    std::string data = Jpeg().jpeg;
    COS::Filter::DCTDecode(data, Jpeg().stream, nullptr, nullptr);
    if (data.size() != Jpeg().decodedSize)
      state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Jpeg().decodedSize));
}

// libjpeg's decompress loop as djpeg runs it: one scan line per call into a
// string sized for the whole image.
void BM_DCTDecodeLibjpegLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::string copy = Jpeg().jpeg; // the same input copy ours pays for
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(copy.data()), copy.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t rowBytes = size_t(info.output_width) * size_t(info.output_components);
    std::string out(rowBytes * info.output_height, '\0');
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = reinterpret_cast<JSAMPROW>(&out[size_t(info.output_scanline) * rowBytes]);
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (out.size() != Jpeg().decodedSize)
      state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Jpeg().decodedSize));
}

// djpeg -outfile /dev/null FILE, one process per iteration.
void BM_DCTDecodeDjpeg(benchmark::State& state) {
  if (!Jpeg().djpegFound) {
    state.SkipWithError("/usr/bin/djpeg missing (package libjpeg-turbo-progs)");
    return;
  }
  std::string program = "/usr/bin/djpeg", option = "-outfile", sink = "/dev/null", input = Jpeg().path;
  char* argv[] = {&program[0], &option[0], &sink[0], &input[0], nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start djpeg");
      return;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("djpeg failed");
      return;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Jpeg().decodedSize));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> seconds; // real time per iteration
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace FilterBenchNs
} // namespace MUZ
} // namespace Brevanteclor

BENCHMARK(Brevanteclor::MUZ::FilterBenchNs::BM_FlateDecodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FilterBenchNs::BM_FlateDecodeZlibLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FilterBenchNs::BM_DCTDecodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FilterBenchNs::BM_DCTDecodeLibjpegLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FilterBenchNs::BM_DCTDecodeDjpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  namespace FB = Brevanteclor::MUZ::FilterBenchNs;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  int result = 0;
  try {
    Brevanteclor::MUZ::DocumentProbe::ToolLibrary library;
    if (!FB::MakeData() || !FB::MakeJpegData()) {
      std::cerr << "no sample data\n";
      result = 1;
    } else {
      std::printf("Flate: %zu bytes decoded from %zu compressed\n", FB::Data().plain.size(), FB::Data().zipped.size());
      std::printf("DCT: %zu bytes decoded from %zu of JPEG\n", FB::Jpeg().decodedSize, FB::Jpeg().jpeg.size());
      FB::RatioReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      const auto seconds = [&](const char* name) {
        for (const auto& item : reporter.seconds)
          if (item.first.find(name) != std::string::npos)
            return item.second;
        return 0.0;
      };
      const double flateOurs = seconds("FlateDecodeOurs"), zlib = seconds("FlateDecodeZlibLoop");
      const double flateMb = double(FB::Data().plain.size()) / 1e6;
      if (flateOurs > 0 && zlib > 0)
        std::printf("\nFlate decode: ours %.0f MB/s, zlib loop %.0f MB/s, ratio ours/zlib time %.3f\n",
                    flateMb / flateOurs, flateMb / zlib, flateOurs / zlib);
      const double dctOurs = seconds("DCTDecodeOurs"), libjpeg = seconds("DCTDecodeLibjpegLoop"),
                   djpeg = seconds("DCTDecodeDjpeg");
      const double dctMb = double(FB::Jpeg().decodedSize) / 1e6;
      if (dctOurs > 0 && libjpeg > 0)
        std::printf("DCT decode: ours %.0f MB/s, libjpeg loop %.0f MB/s, ratio ours/libjpeg time %.3f\n",
                    dctMb / dctOurs, dctMb / libjpeg, dctOurs / libjpeg);
      if (dctOurs > 0 && djpeg > 0)
        std::printf("DCT decode: ours %.0f MB/s, djpeg %.0f MB/s, ratio ours/djpeg time %.3f\n", dctMb / dctOurs,
                    dctMb / djpeg, dctOurs / djpeg);
    }
    FB::RemoveJpegData();
  } catch (const Brevanteclor::KOB::Errors& errors) {
    std::cerr << "cannot start the object layer: " << errors.size() << " errors\n";
    result = 1;
  }
  benchmark::Shutdown();
  return result;
}
