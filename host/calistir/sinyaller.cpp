#include "calistir/sinyaller.h"

#include <signal.h>

#include <thread>

namespace tomril {
namespace {

sigset_t sonlandirma_kumesi() {
  sigset_t kume;
  sigemptyset(&kume);
  sigaddset(&kume, SIGTERM);
  sigaddset(&kume, SIGINT);
  return kume;
}

}  // namespace

void sonlandirma_sinyallerini_engelle() {
  sigset_t kume = sonlandirma_kumesi();
  pthread_sigmask(SIG_BLOCK, &kume, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void sonlandirmada(std::function<void()> durdur) {
  std::thread([durdur = std::move(durdur)] {
    sigset_t kume = sonlandirma_kumesi();
    int sinyal = 0;
    sigwait(&kume, &sinyal);
    durdur();
  }).detach();
}

}  // namespace tomril
