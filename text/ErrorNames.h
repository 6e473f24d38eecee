#pragma once

namespace Brevanteclor {
namespace JYV {

// Codes of the text library; their texts ("JYV::unknown", ...) never change.
enum ErrorCode : unsigned {
  unknown = 0,
  notEnoughMemory = 1,
  inconsistency = 2,
  wrongParam = 3,
  operationNotAvailable = 4,
  cannotMapCharacter = 5,
  notInitialized = 6,
  notEnoughResources = 7,
  wrongFormat = 8,
  fileIO = 9
};

// Static text; empty (never null) outside 0..9.
const char* GetErrorName(unsigned code);
// For KOB::Errors::IsLastError(JYV::fileIO).
const char* GetErrorName(ErrorCode code);

} // namespace JYV
} // namespace Brevanteclor
