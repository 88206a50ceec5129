/*
 * Each thread loops in `calis`, taking jobs from the shared deque under `kilit_`; `ekle` pushes a
 * job and wakes one thread, and the destructor sets `bitiyor_`, wakes all and joins.
 */
#include "komutlar/is_kuyrugu.h"

namespace tomril {

IsKuyrugu::IsKuyrugu(size_t is_parcacigi_sayisi) {
  for (size_t i = 0; i < is_parcacigi_sayisi; ++i) parcaciklar_.emplace_back([this] { calis(); });
}

IsKuyrugu::~IsKuyrugu() {
  {
    std::lock_guard<std::mutex> k(kilit_);
    bitiyor_ = true;
  }
  uyandir_.notify_all();
  for (auto& p : parcaciklar_) p.join();
}

void IsKuyrugu::ekle(std::function<void()> is) {
  {
    std::lock_guard<std::mutex> k(kilit_);
    isler_.push_back(std::move(is));
  }
  uyandir_.notify_one();
}

void IsKuyrugu::calis() {
  for (;;) {
    std::function<void()> is;
    {
      std::unique_lock<std::mutex> k(kilit_);
      uyandir_.wait(k, [this] { return bitiyor_ || !isler_.empty(); });
      // With `bitiyor_` set, a thread exits only once the queue is empty, so queued jobs still run
      // before the join.
      if (isler_.empty()) return;
      is = std::move(isler_.front());
      isler_.pop_front();
    }
    is();
  }
}

}  // namespace tomril
