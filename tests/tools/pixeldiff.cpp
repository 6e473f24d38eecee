// pixeldiff A B: prints the pixel distance of two Netpbm images of one page
// as one JSON line {"sameSize":..,"page":%,"ink":%,...}. Exit status 0 when
// both were read, 2 otherwise.
#include "tests/tools/PixelDistance.h"

#include <algorithm>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << "usage: pixeldiff A.pnm B.pnm\n"
                 "\n"
                 "The pixel distance of two Netpbm images (PGM, PPM or PAM) of one page, as one JSON line:\n"
                 "whether their sizes match, the share of the page and the share of the ink that differ.\n"
                 "Exit status: 0 both read, 2 otherwise.\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << "usage: pixeldiff A.pnm B.pnm\n";
    return 2;
  }
  Brevanteclor::PixelDistance::Image a, b;
  if (!Brevanteclor::PixelDistance::Read(argv[1], a) || !Brevanteclor::PixelDistance::Read(argv[2], b)) {
    std::cerr << "pixeldiff: cannot read the images\n";
    return 2;
  }
  std::cout << Brevanteclor::PixelDistance::ToJson(Brevanteclor::PixelDistance::Compare(a, b)) << std::endl;
  return 0;
}
