#pragma once
// What the conversion engine says about itself: its version and the
// library-information text the application logs and shows in its about box.
#include <string>

namespace Brevanteclor {
namespace WRT {

void GetVersion(int& major, int& minor, int& patch);
std::string GetLibraryInfo();

} // namespace WRT
} // namespace Brevanteclor
