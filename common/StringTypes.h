#pragma once
// The narrow string types of the code base. UTF-8 text gets a character type of
// its own so that it cannot be mixed up with raw bytes or locale text unnoticed.
#include <string>

namespace Brevanteclor {
namespace KOB {

typedef std::basic_string<unsigned char> U8String;
// UTF-8 handed to system and library interfaces (file names, XML parser).
typedef std::string U8StringSys;

} // namespace KOB
} // namespace Brevanteclor
