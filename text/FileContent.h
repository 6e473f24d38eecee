#pragma once
// Whole-file reading into one block of exactly the file's size.
#include <cstdint>
#include <boost/scoped_array.hpp>
#include <string>

namespace Brevanteclor {
namespace JYV {

// Reads the whole regular file at path into a new block held by buffer and returns
// its size. limit: the largest size accepted, 0 for none (the result is 32-bit, so
// a file of 4 GiB or more is refused either way) - an oversized file is refused
// before any memory is taken.
// Raises (KOB::Errors of one record without data): "JYV::wrongParam" for
// an empty path (buffer untouched); "JYV::fileIO" when the file cannot be opened,
// is not a regular file, or cannot be positioned, measured, read or closed;
// "JYV::wrongFormat" for an empty file; "JYV::notEnoughResources" for a file over
// the limit. std::bad_alloc passes through. After a failure the buffer is empty,
// except after a short read, when it holds the block read in part (zero after
// the part read).
uint32_t FileGetContent(const std::wstring& path, uint32_t limit, boost::scoped_array<unsigned char>& buffer);

} // namespace JYV
} // namespace Brevanteclor
