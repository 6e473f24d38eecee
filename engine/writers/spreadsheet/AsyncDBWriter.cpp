/*
 * Runs one background thread that passes records from a locked queue to a sink. Write appends a
 * record and posts the semaphore, and the loop in operator() takes at most one record per wake-up.
 * Finish and Stop set the thread's interruption flag and post once more, so the extra wake-up
 * finds an empty queue and ends the loop. The mutex guards both the queue and the stored errors.
 */
#include "engine/writers/spreadsheet/AsyncDBWriter.h"

#include "engine/ProgressMonitor.h"
#include "engine/Raise.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

namespace Brevanteclor {
namespace WRT {

PDF2Spreadsheet::AsyncDBWriter::AsyncDBWriter(DBConversionSink* sink_, ProgressMonitor* monitor_)
    : sink(sink_), monitor(monitor_) {
  if (!sink)
    WRT_THROW(wrongParam);
  // The thread body uses the mutex and the semaphore at once, so both exist before the thread
  // starts.
  mutex.reset(new boost::mutex);
  if (sem_init(&semaphore, 1, 0) != 0)
    throw std::system_error(errno, std::generic_category(), "sem_init");
  try {
    thread.reset(new boost::thread([this] { (*this)(); }));
  } catch (...) {
    // A constructor that throws gets no destructor call, so the semaphore is released here.
    sem_destroy(&semaphore);
    throw;
  }
}

PDF2Spreadsheet::AsyncDBWriter::~AsyncDBWriter() {
  {
    boost::mutex::scoped_lock lock(*mutex);
    queue.clear();
  }
  try {
    Stop();
  } catch (...) {
    // The destructor reports nothing.
  }
  sem_destroy(&semaphore);
}

void PDF2Spreadsheet::AsyncDBWriter::Stop() {
  if (!thread)
    return;
  // sem_wait is no interruption point of the threading library: the flag alone would leave the
  // thread asleep, so a post follows.
  thread->interrupt();
  sem_post(&semaphore);
  if (thread->get_id() == boost::this_thread::get_id()) {
    thread->detach();
    thread.reset();
    return;
  }
  thread->join();
  thread.reset();
}

void PDF2Spreadsheet::AsyncDBWriter::Write(const DBRecord& record) {
  if (record.fields.empty() ||
      std::all_of(record.fields.begin(), record.fields.end(), [](const auto& f) { return f.second.empty(); }))
    WRT_THROW(wrongParam);
  boost::mutex::scoped_lock lock(*mutex);
  if (!errors.empty())
    throw KOB::Errors(errors);
  queue.push_back(record);
  sem_post(&semaphore);
}

void PDF2Spreadsheet::AsyncDBWriter::Finish() {
  if (!thread)
    return;
  thread->interrupt();
  sem_post(&semaphore);
  // A join from the writer thread itself is the threading library's error.
  thread->join();
  thread.reset();
  boost::mutex::scoped_lock lock(*mutex);
  if (!errors.empty())
    throw KOB::Errors(errors);
}

void PDF2Spreadsheet::AsyncDBWriter::operator()() {
  auto store = [this](const KOB::Errors& failure) {
    boost::mutex::scoped_lock lock(*mutex);
    errors = failure;
  };
  try {
    for (;;) {
      while (sem_wait(&semaphore) != 0 && errno == EINTR) {
      }
      if (monitor && monitor->IsAborted())
        WRT_THROW(aborted);
      // With two records queued when Finish is called, three wake-ups are left: the first two
      // still deliver, the third finds the queue empty and returns.
      if (boost::this_thread::interruption_requested()) {
        boost::mutex::scoped_lock lock(*mutex);
        if (queue.empty())
          return;
      }
      DBRecord record;
      {
        boost::mutex::scoped_lock lock(*mutex);
        // A wake-up whose record the destructor dropped finds the queue empty.
        if (queue.empty())
          continue;
        record = queue.front();
        queue.pop_front();
      }
      KOB::Errors result = sink->WriteRecord(record);
      if (!result.empty()) {
        store(result);
        return;
      }
    }
  } catch (const KOB::Errors& failure) {
    store(failure);
  } catch (const std::exception& e) {
    store(KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__));
  } catch (...) {
    store(WRT_ERRORS(unknown));
  }
}

} // namespace WRT
} // namespace Brevanteclor
