#pragma once
// The database conversion's writer thread: rows queued by the conversion are
// handed to the caller's sink one at a time, in order, outside the lock, so
// that extraction goes on while the sink stores. The first failure on the
// writer thread ends it and is thrown on the conversion's thread by the next
// Write or by Finish.
#include "engine/DBConversionSink.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <semaphore.h>

#include <list>
#include <memory>

namespace boost {
class thread;
class mutex;
} // namespace boost

namespace Brevanteclor {
namespace WRT {

class ProgressMonitor;

class PDF2Spreadsheet::AsyncDBWriter {
public:
  // A null sink: "WRT::wrongParam", no thread started.
  AsyncDBWriter(DBConversionSink* sink, ProgressMonitor* monitor);
  // Drops what is still queued, stops and joins the thread; reports nothing.
  ~AsyncDBWriter();
  AsyncDBWriter(const AsyncDBWriter&) = delete;
  AsyncDBWriter& operator=(const AsyncDBWriter&) = delete;

  // A record without fields or with only empty values: "WRT::wrongParam".
  void Write(const DBRecord& record);
  // Delivers every queued record, joins the thread and throws its failure.
  void Finish();
  // The writer thread's body.
  void operator()();

private:
  // Asks the thread to end, wakes it and joins it (unless called on it).
  void Stop();

  // Null once joined.
  std::unique_ptr<boost::thread> thread;
  DBConversionSink* sink;
  ProgressMonitor* monitor;
  std::list<DBRecord> queue;
  std::unique_ptr<boost::mutex> mutex;
  KOB::Errors errors;
  sem_t semaphore;
};

} // namespace WRT
} // namespace Brevanteclor
