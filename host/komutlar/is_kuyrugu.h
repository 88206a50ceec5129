// A fixed set of threads taking jobs from one FIFO queue. With one thread it runs jobs strictly in
// submission order, which is what the synchronous commands need.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tomril {

class IsKuyrugu {
 public:
  explicit IsKuyrugu(size_t is_parcacigi_sayisi);
  ~IsKuyrugu();  // finishes the queued jobs, then joins
  IsKuyrugu(const IsKuyrugu&) = delete;
  IsKuyrugu& operator=(const IsKuyrugu&) = delete;

  void ekle(std::function<void()> is);

 private:
  void calis();

  std::mutex kilit_;
  std::condition_variable uyandir_;
  std::deque<std::function<void()>> isler_;
  bool bitiyor_ = false;
  std::vector<std::thread> parcaciklar_;
};

}  // namespace tomril
