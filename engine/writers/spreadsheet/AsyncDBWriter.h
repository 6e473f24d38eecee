#pragma once
// The database conversion's writer thread: rows queued by the conversion are
// handed to the caller's sink one at a time, in order, outside the lock, so
// that extraction goes on while the sink stores. The first failure on the
// writer thread ends it and is thrown on the conversion's thread by the next
// Write or by Finish.
#include "engine/DBConversionSink.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <semaphore.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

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
  void Stop();

  std::thread m_thread;
  DBConversionSink* m_sink;
  ProgressMonitor* m_monitor;
  std::list<DBRecord> m_queue;
  std::mutex m_mutex;
  KOB::Errors m_errors;
  sem_t m_semaphore;
  std::atomic<bool> m_ending{false};
};

} // namespace WRT
} // namespace Brevanteclor
