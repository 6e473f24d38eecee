// cosprobe: prints the operators of a decoded content stream, one per line in
// content syntax (inline-image data summarised by its size), or the error that
// ends the parse. With --objects it prints the objects the object parser
// reads instead; with --rewrite it writes the stream back in our own syntax.
//   cosprobe [--objects | --rewrite] [--strict] [--version 0..7] FILE|-
// Exit status: 0 parsed whole, 1 parse error, 2 usage or I/O error.
#include "common/Errors.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

std::string Narrow(const std::wstring &text) {
  std::string out;
  for (wchar_t c : text)
    out += (c >= 32 && c < 127) || c == '\n' ? static_cast<char>(c) : '?';
  return out;
}

// One object in PDF syntax, without the closing blank.
std::string Syntax(const COS::Object &object, PDFVersion version) {
  std::string out;
  COS::Writer writer(std::make_shared<IO::StringBuffer>(out), version);
  writer.Write(object, nullptr);
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

// Prints each operator as it arrives, so that the output up to an error shows
// where the parse stopped.
struct Printer : COS::Content::Consumer {
  explicit Printer(PDFVersion v) : version(v) {}
  bool Consume(const COS::Content::Operator &op) override {
    std::string line;
    if (op.name == "BI ID EI" && op.operands.size() == 2) {
      line = "BI " + Syntax(*op.operands[0], version) + " ID <" + std::to_string(op.operands[1]->text.size()) +
             " bytes> EI";
    } else {
      for (const COS::ObjectPtr &operand : op.operands)
        line += (operand ? Syntax(*operand, version) : std::string("<empty>")) + " ";
      line += op.name.empty() ? std::string("<no operator>") : op.name;
    }
    std::cout << line << "\n";
    ++count;
    return true;
  }
  PDFVersion version;
  size_t count = 0;
};

int Main(int argc, char **argv) {
  enum { Operators, Objects, Rewrite } mode = Operators;
  bool strict = false;
  PDFVersion version = PDF_1_7;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--objects")
      mode = Objects;
    else if (arg == "--rewrite")
      mode = Rewrite;
    else if (arg == "--strict")
      strict = true;
    else if (arg == "--version" && i + 1 < argc && std::strlen(argv[i + 1]) == 1 && argv[i + 1][0] >= '0' &&
             argv[i + 1][0] <= '7')
      version = static_cast<PDFVersion>(argv[++i][0] - '0');
    else if (path.empty() && (arg == "-" || arg[0] != '-'))
      path = arg;
    else {
      std::cerr << "usage: cosprobe [--objects | --rewrite] [--strict] [--version 0..7] FILE|-\n";
      return 2;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: cosprobe [--objects | --rewrite] [--strict] [--version 0..7] FILE|-\n";
    return 2;
  }
  std::string data;
  if (path == "-") {
    data.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "cosprobe: cannot read " << path << "\n";
      return 2;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto stream = std::make_shared<IO::ConstStringBuffer>(data);
  Printer printer(version);
  try {
    if (mode == Objects) {
      COS::Reader reader(stream, nullptr, version, strict);
      size_t count = 0;
      while (true) {
        const int64_t at = reader.GetStreamPos();
        COS::ObjectPtr object = reader.TryRead(false, false);
        if (!object)
          break;
        std::cout << at << ": " << Syntax(*object, version) << "\n";
        ++count;
      }
      std::cerr << count << " objects\n";
    } else if (mode == Rewrite) {
      COS::Content::Reader reader(stream, version, strict);
      COS::Content::Operators list;
      reader.Enumerate(list);
      std::string out;
      COS::Content::Writer writer(std::make_shared<IO::StringBuffer>(out), version);
      list.Enumerate(writer);
      std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
      std::cerr << list.size() << " operators\n";
    } else {
      COS::Content::Reader reader(stream, version, strict);
      reader.Enumerate(printer);
      std::cerr << printer.count << " operators\n";
    }
  } catch (const KOB::Errors &errors) {
    std::cout.flush();
    std::cerr << "error after " << printer.count << " operators: " << Narrow(errors.ToString(true)) << "\n";
    return 1;
  }
  return 0;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor

int main(int argc, char **argv) { return Brevanteclor::MUZ::CosProbe::Main(argc, argv); }
