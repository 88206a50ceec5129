/*
 * Writes log entries to one size-capped file through spdlog, keeping one named logger per target,
 * all sharing a single file sink. When the sink cannot be made, dosya_ stays null and every write
 * is dropped.
 */
#include "tani/gunluk.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>

namespace tomril {

Gunluk::Gunluk(const std::string& dosya_yolu) {
  // An empty path leaves dosya_ null, so yaz returns at once for every entry.
  if (dosya_yolu.empty()) return;
  try {
    // Zero kept files: at the limit the one file is truncated and written anew.
    auto dosya = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(dosya_yolu, kEnBuyukBoyut, 0);
    dosya->set_formatter(std::make_unique<spdlog::pattern_formatter>(
        "%Y-%m-%d %H:%M:%S.%e [%n] [%l] %v", spdlog::pattern_time_type::local));
    dosya->set_level(spdlog::level::trace);
    dosya_ = std::move(dosya);
  } catch (const std::exception&) {
    // Any failure to open or set up the file leaves the log without a sink rather than
    // propagating.
    dosya_.reset();
  }
}

Gunluk::~Gunluk() = default;

std::shared_ptr<spdlog::logger> Gunluk::kaydedici(const std::string& hedef) {
  std::lock_guard<std::mutex> k(kilit_);
  // operator[] inserts an empty pointer the first time a target is seen; the mutex keeps
  // concurrent writers from racing on the map.
  auto& kayit = kaydediciler_[hedef];
  if (!kayit) {
    kayit = std::make_shared<spdlog::logger>(hedef, dosya_);
    kayit->set_level(spdlog::level::trace);
    // Flushing at trace level means every entry reaches the file as soon as it is logged.
    kayit->flush_on(spdlog::level::trace);
  }
  return kayit;
}

void Gunluk::yaz(const std::string& hedef, Duzey duzey, const std::string& mesaj) {
  // Checked before kaydedici, so no logger is ever built around a null sink.
  if (!dosya_) return;
  auto duzeyi = duzey == Duzey::Hata    ? spdlog::level::err
                : duzey == Duzey::Uyari ? spdlog::level::warn
                                        : spdlog::level::info;
  try {
    kaydedici(hedef)->log(duzeyi, "{}", mesaj);
  } catch (const std::exception&) {
    // A failed write is ignored by design.
  }
}

}  // namespace tomril
