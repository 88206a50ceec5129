// Host -> page delivery of the desktop window: host events and channel messages, in order, once the
// page has said it is ready. Free of the toolkit so its ordering and session rules can be tested; the
// window supplies how to post work to the main thread and how to hand messages to the page.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "komutlar/komut.h"

namespace tomril {

class MasaustuTasima : public std::enable_shared_from_this<MasaustuTasima> {
 public:
  // Runs a job on the main thread later (never inline).
  using AnaIs = std::function<void(std::function<void()>)>;
  // Hands messages (JSON texts, in order) to the ready page; called on the main thread only.
  using Teslimci = std::function<void(const std::vector<std::string>& iletiler)>;

  MasaustuTasima(AnaIs ana_is, Teslimci teslimci);

  // Any thread.
  void olay(const std::string& ad, const json& yuk);
  // The live channel for a token "kanal:{oturum}:{n}" chosen by the page; nullptr when malformed.
  std::shared_ptr<Kanal> kanal(const std::string& belirtec);

  // Main thread. The page announced itself: deliver what waited for it.
  void hazir(const std::string& oturum);
  // Main thread. A new document started loading: the old page's session is over.
  void sayfa_degisti();
  // Main thread. The view is gone: nothing is handed over any more.
  void kapat();

 private:
  struct Ileti {
    std::string oturum;  // empty for host events, which go to whichever page is ready
    std::string metin;
  };
  void ekle(Ileti ileti);
  void bosalt();

  AnaIs ana_is_;
  Teslimci teslimci_;

  std::mutex kilit_;
  std::deque<Ileti> kuyruk_;
  std::string oturum_;                // the ready page's session; empty while none is ready
  std::set<std::string> bitenler_;    // sessions of pages that are gone
  bool bosaltma_bekliyor_ = false;
  bool kapali_ = false;
};

}  // namespace tomril
