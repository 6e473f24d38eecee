#pragma once

namespace Brevanteclor {
namespace KOB {

// Codes of the common library; their texts ("KOB::wrongParam", ...) never change.
enum ErrorCodes : int {
  wrongParam = 0,
  system = 1,
  notEnoughResources = 2,
  fileSystem = 3,
  notEnoughMemory = 4,
  wrongFormat = 5,
  itemNotFound = 6,
  itemAlreadyExists = 7,
  externalResourceNotFound = 8,
  inconsistency = 9,
  unknown = 10,
  notInitialized = 11,
  operationNotAvailable = 12,
  aborted = 13,
  javaScriptEngineFailure = 14
};

// Empty text (never null) outside 0..14.
const char* GetErrorName(int code);
const char* GetErrorName(ErrorCodes code);

// POSIX name of a system error number ("ENOENT"), or null when it has none.
const char* GetSystemErrorName(int errorNumber);

} // namespace KOB
} // namespace Brevanteclor
